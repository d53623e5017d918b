#include "sarvik/common/UserCalendarHelper.h"

#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleRequest.h"

namespace sarvik::common {

bool UserCalendarHelper::isOvertimeScheduleDeclined(const std::shared_ptr<db::OvertimeSchedule>& schedule)
{
    const auto request = schedule ? schedule->getScheduleRequest() : nullptr;
    if (!request)
        return false;
    const auto status = request->getStatus();
    return status == db::AttendanceRequestStatus::Declined || status == db::AttendanceRequestStatus::Withdrawn;
}

} // namespace sarvik::common
