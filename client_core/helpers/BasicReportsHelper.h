#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <memory>

namespace sarvik::db {
class OvertimeSchedule;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::client {

// Texts of worktime reports and calendars.
class PORVANE_CLIENT_CORE_EXPORT BasicReportsHelper
{
public:
    // One line describing a scheduled overtime: when it lies, whether it
    // conflicts with the shift's closing time (when a shift is given), its
    // type, message and pending requests. Empty without a schedule.
    static QString getOvertimeScheduleInfo(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                           const std::shared_ptr<db::WorktimeShift>& shift);
};

} // namespace sarvik::client
