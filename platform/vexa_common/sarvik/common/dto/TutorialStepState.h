#pragma once

#include <QMetaType>

namespace sarvik::common {

// Progress of one tutorial step.
enum class TutorialStepState : int {
    NotDone = 0,
    Done = 1,
    Current = 2,
    Skipped = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TutorialStepState)
