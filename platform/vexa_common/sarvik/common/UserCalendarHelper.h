#pragma once

#include "vexa_common_export.h"

#include <memory>

namespace sarvik::db {
class OvertimeSchedule;
}

namespace sarvik::common {

// Questions about the entries of a user's calendar.
class VEXA_COMMON_EXPORT UserCalendarHelper
{
public:
    // True when the schedule's request was declined or withdrawn; a schedule
    // without a request was ordered and stands.
    static bool isOvertimeScheduleDeclined(const std::shared_ptr<db::OvertimeSchedule>& schedule);
};

} // namespace sarvik::common
