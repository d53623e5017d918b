#pragma once

#include <QMetaType>

namespace sarvik::common {

// Diagnostic output of the report pipeline.
enum class ReportDebugLevel : int {
    None = 0,
    AtFinalization = 1,
    StepByStep = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportDebugLevel)
