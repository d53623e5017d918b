#pragma once

#include "sarvik/common/dto/WorktimeReportParamsBase.h"

#include "vexa_common_export.h"

#include <QList>
#include <QMetaType>

#include <tuple>

namespace sarvik::db {
enum class WorktimeProblems : int;
}

namespace sarvik::common {

// Report parameters with their behaviour; the behaviour arrives with the report helpers.
struct VEXA_COMMON_EXPORT WorktimeReportParams : WorktimeReportParamsBase
{
    // The problems a report can be narrowed to, lowest value first: every
    // problem a day can have except "No problems" and a pending request,
    // which are states of the day rather than violations.
    static QList<db::WorktimeProblems> getViolationFilterProblems();
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorktimeReportParams)
