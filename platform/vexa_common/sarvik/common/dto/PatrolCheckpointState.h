#pragma once

#include <QMetaType>

namespace sarvik::common {

// State of one checkpoint of a patrol traversal.
enum class PatrolCheckpointState : int {
    NotYet = 0,
    Checked = 1,
    Late = 2,
    Missed = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PatrolCheckpointState)
