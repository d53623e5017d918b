#pragma once

#include "sarvik/common/dto/WorktimeReportParamsBase.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Report parameters with their behaviour; the behaviour arrives with the report helpers.
struct WorktimeReportParams : WorktimeReportParamsBase
{
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorktimeReportParams)
