/*
 * Gathers what calendar entries, requests and guesses say about one user's day, for the work-shift
 * table to turn into text, picture and colours.
 */
#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace sarvik::db {
class CalendarDayOffEntry;
class CalendarExtraWorkDayEntry;
class CalendarShiftEntry;
class DayType;
class Delegacy;
class OvertimeSchedule;
class WorktimeProfile;
class WorktimeShift;
class WorktimeShiftDeletionRequest;
class WorktimeShiftRequest;
} // namespace sarvik::db

namespace sarvik::client {

// What one cell of the work-shift table shows.
struct WorkShiftCellData
{
    // The shift in effect: from a calendar entry, assigned automatically or taken over from a
    // guess.
    std::shared_ptr<db::WorktimeShift> shift;
    std::shared_ptr<db::WorktimeProfile> worktimeProfile;
    std::shared_ptr<db::CalendarDayOffEntry> dayOffEntry;
    std::shared_ptr<db::DayType> dayType;
    std::shared_ptr<db::CalendarShiftEntry> shiftEntry;
    std::shared_ptr<db::CalendarExtraWorkDayEntry> extraWorkDayEntry;
    std::shared_ptr<db::WorktimeShiftRequest> shiftRequest;
    std::shared_ptr<db::WorktimeShiftDeletionRequest> shiftDeletionRequest;
    std::shared_ptr<db::Delegacy> delegacy;
    // Declined schedules are kept here too; readers filter them.
    QList<std::shared_ptr<db::OvertimeSchedule>> overtimeSchedules;
    bool locked = false;
    QString guessedShiftCode;
    // Counts while the day is a workday; guessedOnRestDay is the counterpart.
    bool guessedOnWorkday = false;
    bool guessedOnRestDay = false;
};

} // namespace sarvik::client
