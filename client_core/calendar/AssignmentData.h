#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/ShiftDetectionMethods.h"

#include <QList>

#include <memory>

namespace sarvik::db {
class CalendarDayOffEntry;
class CalendarExtraWorkDayEntry;
class OvertimeSchedule;
class UserCalendarEntryAbstract;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::client {

// What is assigned to one user on one day. The default value is what a
// provider without data for the day answers.
struct PORVANE_CLIENT_CORE_EXPORT AssignmentData
{
    bool isRestDay = false;
    std::shared_ptr<db::CalendarDayOffEntry> dayOffEntry;
    // Parallel to shifts: the calendar entry behind each shift, null for a
    // derived one.
    QList<std::shared_ptr<db::UserCalendarEntryAbstract>> shiftEntries;
    // May hold null elements; readers skip them.
    QList<std::shared_ptr<db::WorktimeShift>> shifts;
    std::shared_ptr<db::CalendarExtraWorkDayEntry> extraWorkDayEntry;
    QList<std::shared_ptr<db::OvertimeSchedule>> overtimeSchedules;
    // How a shift without an entry was found.
    db::ShiftDetectionMethods shiftDetectionMethod = db::ShiftDetectionMethods::AssignedInCalendar;
};

} // namespace sarvik::client
