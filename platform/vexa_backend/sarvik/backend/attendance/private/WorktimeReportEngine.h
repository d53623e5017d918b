#pragma once

#include "sarvik/backend/attendance/private/WorkShiftMatcher.h"
#include "sarvik/common/WorktimeHelper.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <tuple>

namespace sarvik::db {
class DayOffType;
class User;
class UserCalendarEntryAbstract;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;
class WorktimeCorrectionRules;

// The figures of each user-day of a worktime report, computed from the
// store. Every report reads them; the rules, in minutes:
//
// | Figure          | Rule                                                                          |
// |-----------------|-------------------------------------------------------------------------------|
// | Profile         | the user's profile assignment valid on the day                                |
// | Rest day        | the day's active rest-day or extra-work-day entry makes it one, a work-day     |
// |                 | entry a work day; else the profile's rule (company working days setting,      |
// |                 | its own days or periodic), calendar exceptions and holidays counted           |
// | Holiday         | the name of the calendar exception or recurring holiday falling on the day    |
// | Shift           | the shift of the day's active shift entry; without one on a work day the      |
// |                 | profile's first shift (by order) with a work timeline on the day's weekday    |
// | Window          | the shift's day (its closing time to the same time a day later, from the day  |
// |                 | before when it starts on the previous day); without a shift the calendar day; |
// |                 | a passage the day before counted (the period's eve too) is not counted again  |
// | First in        | the first passage in within the window (reader direction; readers and zones   |
// | / last out      | that are attendance exceptions do not count); the last passage out            |
// | Time inside     | the sum of the spans from an in to the next out within the window             |
// | Breaks          | the spans from an out to the next in within the window                        |
// | Fixed break     | the time inside within the shift's break timeline of the day: not worked      |
// | Expected        | the length of the shift's work timeline on a work day, less its part in the   |
// |                 | break timeline; else 0                                                        |
// | Day off         | the day's active day-off entry: its type, status (assigned or accepted) and   |
// |                 | credit (its accounted time, else the day's expected time); the credit counts  |
// |                 | toward the balance, and the day has no late arrival, early leave nor absence; |
// |                 | entries requested and pending or declined are kept apart, counting nothing    |
// | Worked          | time inside less fixed breaks, then the corrections' rules                    |
// | Late arrival    | minutes from the timeline's start to the first in, past its tolerance         |
// | Early leave     | minutes from the last out to the timeline's end                               |
// | Overtime        | with an overtime schedule of the day (not one requested and pending or        |
// |                 | declined): worked beyond expected, up to the scheduled minutes (its duration, |
// |                 | or from its start to its end)                                                 |
// | Balance         | worked + day-off credit + balance corrections - expected - overtime, then the |
// |                 | corrections' rules (WorktimeCorrectionRules)                                  |
// | Problems        | Absent: expected time, no day off, no passage; No valid arrival: an out with  |
// |                 | no in before it; No valid leave: an in with no out after it; Late arrival;    |
// |                 | Early leave; Unauthorized rest day work: time inside on a rest day without a  |
// |                 | schedule; No worktime profile; No shift: a work day with a profile but none   |
class WorktimeReportEngine
{
public:
    struct Day
    {
        static constexpr qint64 None = -1;
        int userId = 0;
        QDate date;
        int profileId = 0;
        QString profile;
        QString shift;
        QString holiday;
        QString dayOffType;
        int dayOffTypeId = 0;
        int dayOffStatus = 0; // AssignedDayOff or the request's status
        bool restDay = false;
        bool dayOff = false;
        qint64 firstIn = None; // msecs since the epoch
        qint64 lastOut = None;
        int inside = 0;
        int breaks = 0;
        int fixedBreak = 0;
        int expected = 0;
        int worked = 0;
        int dayOffCredit = 0;
        int late = 0;
        int earlyLeave = 0;
        int overtime = 0;
        int balance = 0;
        int problems = 0; // db::WorktimeProblems bits
    };

    // The status of a day off no request asked for.
    static constexpr int AssignedDayOff = -1;
    // A day off requested and not (or not yet) granted.
    struct RequestedDayOff
    {
        int userId = 0;
        QDate date;
        QString type;
        int typeId = 0;
        int accounted = 0;
        int status = 0; // db::AttendanceRequestStatus
    };

    // Users in the order given, each once; ids of no user are left out.
    WorktimeReportEngine(StoreEntityService& store, const QList<int>& userIds, const QDate& first, const QDate& last);
    ~WorktimeReportEngine();

    const QList<std::shared_ptr<db::User>>& users() const { return _users; }
    // By user, then by day, every day of the period.
    QList<Day> days();
    // By user, then by day.
    const QList<RequestedDayOff>& requestedDaysOff() const { return _requested; }

private:
    // What a user's calendar says of a day.
    struct CalendarDay
    {
        std::optional<bool> restDay;
        std::shared_ptr<db::WorktimeShift> shift;
        bool dayOff = false;
        QString dayOffType;
        int dayOffTypeId = 0;
        int dayOffStatus = 0;
        int accounted = 0;
    };
    using Timeline = std::shared_ptr<db::WorkTimeline>;
    // A shift's times on a day, in msecs since the epoch; without a shift
    // the window is the calendar day.
    struct ShiftDay
    {
        qint64 windowStart = 0, windowEnd = 0;
        qint64 workStart = 0, workEnd = 0;
        qint64 breakStart = 0, breakEnd = 0; // empty without a break timeline
        Timeline timeline;
    };
    struct DateInfo
    {
        QString holiday;
        QPair<int, int> weekdays; // counted as, without and with the calendar's exceptions
    };

    void loadCalendars(const QList<int>& userIds);
    static void noteEntry(CalendarDay& day, const std::shared_ptr<db::UserCalendarEntryAbstract>& entry,
                          const std::shared_ptr<db::WorktimeShift>& shift, const std::shared_ptr<db::DayOffType>& type);
    bool inPeriod(const QDate& date) const { return date >= _first && date <= _last; }
    void loadSchedules(const QList<int>& userIds);
    // Passages before counted belong to the day before; counted moves to
    // the end of this day's window.
    Day dayOf(const std::shared_ptr<db::User>& user, const QDate& date, const WorkShiftMatcher::Passages& passages,
              qint64& counted);
    std::shared_ptr<db::WorktimeShift> defaultShift(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                    const QDate& date);
    Timeline workTimeline(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date);
    void noteRequest(int userId, const std::shared_ptr<db::UserCalendarEntryAbstract>& entry,
                     const std::shared_ptr<db::DayOffType>& type);
    // Local times are converted once per shift and day: the same for every user.
    const ShiftDay& shiftDayOf(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date);
    QString holidayOn(const QDate& date) const;

    StoreEntityService& _store;
    QDate _first;
    QDate _last;
    int _companyWorkdays = 0;
    QList<std::shared_ptr<db::User>> _users;
    common::WorktimeHelper::ExceptionList _exceptions;
    common::WorktimeHelper::HolidayList _holidays;
    QHash<int, QList<common::WorktimeHelper::ProfileRelation>> _assignments;
    QHash<int, QHash<QDate, CalendarDay>> _calendars; // by user and day
    QHash<int, QHash<QDate, int>> _scheduled; // overtime minutes by user and day
    std::unique_ptr<WorktimeCorrectionRules> _corrections;
    QList<RequestedDayOff> _requested;
    QMap<std::tuple<int, int, int>, std::shared_ptr<db::WorktimeShift>> _defaultShifts;
    QMap<std::tuple<int, int, int>, Timeline> _timelines;
    QHash<QPair<int, QDate>, ShiftDay> _shiftDays; // by shift id (0: none) and day
    QHash<QDate, DateInfo> _dates;
};

} // namespace sarvik::backend
