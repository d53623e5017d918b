/*
 * Builds one report row per user and day from shifts, calendars, overtime schedules, passages and
 * corrections. The constructor loads all but the passages in bulk into members that dayOf later
 * reads. days fetches the passages and walks each user's dates in ascending order, since dayOf
 * hands on through counted the moment up to which passages are used up. Within a day the shift
 * fixes the window, the window yields the passage times, and WorktimeCorrectionRules turns these
 * into worked time, overtime and balance. Shift times, timelines and default shifts are cached on
 * first use.
 */
#include "sarvik/backend/attendance/private/WorktimeReportEngine.h"

#include "sarvik/backend/attendance/private/AttendancePassages.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/attendance/private/WorktimeCorrectionRules.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarShiftAssignmentRelation.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleAffectedUserRelation.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using common::WorktimeHelper;
using Problem = db::WorktimeProblems;
using Day = WorktimeReportEngine::Day;

namespace {

// Monday to Friday, while the setting is not stored.
constexpr int DefaultWorkdays = 31;

// The cast is unchecked, so type must be the entity type that belongs to T.
template <typename T>
QList<std::shared_ptr<T>> storedOf(StoreEntityService& store, db::EntityType type)
{
    QList<std::shared_ptr<T>> list;
    for (const auto& entity : store.getAll(type, EntityQueryMethod::Current))
        list << std::static_pointer_cast<T>(entity);
    return list;
}

int companyWorkdays(StoreEntityService& store)
{
    const auto row = std::dynamic_pointer_cast<db::SettingsData>(store.getOne(
        db::EntityType::SettingsData,
        common::Predicate(common::Predicate::Equal, db::SettingsData::Key, int(db::SettingsDataKey::WorkingDays)),
        EntityQueryMethod::Current));
    const QVariant value =
        row ? SettingsValueStore::decode(db::SettingsDataKey::WorkingDays, row->getValue()) : QVariant();
    // The default steps in only if the row is missing or gives no valid value; a stored 0 is valid
    // and is kept.
    return value.isValid() ? value.toInt() : DefaultWorkdays;
}

// Cuts off part minutes towards zero: 90 seconds give 1, and 30 seconds before a time give 0, not
// -1. countPassages therefore adds up milliseconds and converts the sum, so that short stays do
// not each lose their seconds.
int minutes(qint64 msecs)
{
    return int(msecs / 60000);
}

QList<int> idsOf(const QList<std::shared_ptr<db::User>>& users)
{
    QList<int> ids;
    for (const auto& user : users)
        ids << user->getId();
    return ids;
}

// The minutes an overtime schedule allows.
int scheduledMinutes(const db::OvertimeSchedule& schedule)
{
    // Only a schedule placed by start and end is measured by the clock. For the others the
    // duration counts, a negative one as 0, which keeps the day's sum fit as the upper bound of
    // std::clamp in WorktimeCorrectionRules::figures.
    if (schedule.getRelativePlacement() != db::OvertimeScheduleRelativePlacement::StartAndEnd)
        return std::max(0, schedule.getDuration());
    const int from = schedule.getStart().msecsSinceStartOfDay() / 60000;
    const int to = schedule.getEnd().msecsSinceStartOfDay() / 60000;
    // An end that is not after the start lies on the next day: 22:00 to 02:00 is 120 + 1440 - 1320
    // = 240 minutes. Equal times make 1440.
    return to > from ? to - from : to + 24 * 60 - from;
}

void add(int& problems, Problem problem)
{
    problems |= int(problem);
}

// Ranges that do not meet give a negative difference, which becomes 0. A stay from 08:00 to 12:15
// shares 15 minutes with a break from 12:00 to 12:30.
qint64 overlap(qint64 from, qint64 to, qint64 start, qint64 end)
{
    return std::max<qint64>(0, std::min(to, end) - std::max(from, start));
}

// The status of a day off: its request's, assigned without one.
int dayOffStatusOf(const std::shared_ptr<db::UserCalendarEntryAbstract>& entry)
{
    // An entry of another type also comes out as assigned, so the callers make sure of a day off
    // entry first.
    const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry);
    const auto request = dayOff ? dayOff->getDayOffRequest() : nullptr;
    return request ? int(request->getStatus()) : WorktimeReportEngine::AssignedDayOff;
}

// Pending or declined: kept apart; a withdrawn request is no day off.
bool isRequested(int status)
{
    return status == int(db::AttendanceRequestStatus::Pending) || status == int(db::AttendanceRequestStatus::Declined);
}

// First in, last out, time inside, breaks and the passage problems of a
// window; the time inside within the break from breakStart to breakEnd is
// the fixed break.
void countPassages(Day& day, const WorkShiftMatcher::Passages& passages, qint64 from, qint64 to, qint64 breakStart,
                   qint64 breakEnd)
{
    // The binary search needs the passages sorted by time. The start of the window is included and
    // its end is not, so a passage on the border of two windows counts once.
    const auto begin = std::lower_bound(passages.cbegin(), passages.cend(), from,
                                        [](const auto& passage, qint64 time) { return passage.msecs < time; });
    qint64 open = -1;
    qint64 left = -1; // the last out
    qint64 inside = 0, breaks = 0, fixed = 0;
    for (auto it = begin; it != passages.cend() && it->msecs < to; ++it) {
        if (it->in) {
            if (day.firstIn == Day::None)
                day.firstIn = it->msecs;
            // A break is the gap between an out and the next in of the same window. In at 08:00,
            // out at 12:00, in at 12:30 and out at 16:30 give 480 minutes inside and 30 of breaks.
            if (open < 0 && left >= 0)
                breaks += it->msecs - left;
            // A second in without an out between them keeps the earlier start, so the stay runs
            // from the first in.
            if (open < 0)
                open = it->msecs;
            continue;
        }
        day.lastOut = left = it->msecs;
        // An out without an open stay adds no time inside, yet it still moves the last out, so the
        // next in counts a break from it.
        if (open < 0) {
            add(day.problems, Problem::NoValidArrival);
        } else {
            inside += it->msecs - open;
            fixed += overlap(open, it->msecs, breakStart, breakEnd);
        }
        open = -1;
    }
    // Only an out closes and counts a stay, so one still open at the end of the window adds no
    // minutes, just the problem.
    if (open >= 0)
        add(day.problems, Problem::NoValidLeave);
    day.inside = minutes(inside);
    day.breaks = minutes(breaks);
    day.fixedBreak = minutes(fixed);
}

} // namespace

WorktimeReportEngine::WorktimeReportEngine(StoreEntityService& store, const QList<int>& userIds, const QDate& first,
                                           const QDate& last)
    : _store(store), _first(first), _last(last), _companyWorkdays(companyWorkdays(store)),
      _exceptions(storedOf<db::CalendarException>(store, db::EntityType::CalendarException)),
      _holidays(storedOf<db::RecurringHoliday>(store, db::EntityType::RecurringHoliday))
{
    QHash<int, std::shared_ptr<db::User>> found;
    for (const auto& entity : store.getManyById(db::EntityType::User, userIds, EntityQueryMethod::Current))
        found.insert(entity->getId(), std::static_pointer_cast<db::User>(entity));
    // Keeps the order of userIds. take removes the user from the hash, so an id given twice is
    // reported once, and an id the store does not return is dropped.
    for (const int id : userIds) {
        if (const auto user = found.take(id))
            _users << user;
    }
    const QList<int> ids = idsOf(_users);
    const auto links = store.getRelationsOf(db::UserWorktimeProfileRelation::WorktimeProfilesHandle, ids,
                                            RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = links.begin(); it != links.end(); ++it) {
        for (const auto& [profile, relation] : it.value())
            _assignments[it.key()] << WorktimeHelper::ProfileRelation{
                std::static_pointer_cast<db::WorktimeProfile>(profile),
                std::static_pointer_cast<db::UserWorktimeProfileRelation>(relation)};
    }
    loadCalendars(ids);
    loadSchedules(ids);
    _corrections = std::make_unique<WorktimeCorrectionRules>(store, ids, first, last);
    // Starts a day early because days also runs dayOf for the day before the period. Each date
    // keeps its plain weekday and the one that exceptions and holidays make of it; this pair
    // stands for the date in the cache keys of defaultShift and workTimeline.
    for (QDate date = _first.addDays(-1); date.isValid() && date <= _last; date = date.addDays(1))
        _dates.insert(date,
                      {holidayOn(date),
                       {common::DateTimeHelper::effectiveWeekday(date, {}, {}),
                        common::DateTimeHelper::effectiveWeekday(date, _exceptions, _holidays)}});
}

// Defaulted here, where WorktimeCorrectionRules is a complete type, as destroying it through a
// std::unique_ptr needs.
WorktimeReportEngine::~WorktimeReportEngine() = default;

// Collects the entries of all users first and then asks for their shifts and day off types
// together, so four getRelationsOf calls serve however many users and entries there are.
void WorktimeReportEngine::loadCalendars(const QList<int>& userIds)
{
    QHash<int, int> userOfCalendar;
    const auto calendars = _store.getRelationsOf(db::UserCalendarUserRelation::CalendarHandle, userIds,
                                                 RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = calendars.begin(); it != calendars.end(); ++it) {
        for (const auto& link : it.value())
            userOfCalendar.insert(link.first->getId(), it.key());
    }
    QHash<int, std::pair<int, std::shared_ptr<db::UserCalendarEntryAbstract>>> entries; // by id: user, entry
    const auto byCalendar =
        _store.getRelationsOf(db::UserCalendarEntriesRelation::CalendarEntriesHandle, userOfCalendar.keys(),
                              RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = byCalendar.begin(); it != byCalendar.end(); ++it) {
        for (const auto& link : it.value()) {
            const auto entry = std::dynamic_pointer_cast<db::UserCalendarEntryAbstract>(link.first);
            if (!entry)
                continue;
            // The day before: its shift's window may reach into the period.
            const bool dayBefore = entry->getDate() == _first.addDays(-1);
            if (!inPeriod(entry->getDate()) && !dayBefore)
                continue;
            // Requests of the day before are left out because that day is not reported; of its
            // entries only the active ones matter, as they decide its shift and so its window.
            const bool requested = !dayBefore && entry->getType() == db::EntityType::CalendarDayOffEntry
                && isRequested(dayOffStatusOf(entry));
            if (requested || common::UserCalendarHelper::isEntryActive(entry))
                entries.insert(entry->getId(), {userOfCalendar.value(it.key()), entry});
        }
    }
    const QList<int> entryIds = entries.keys();
    const auto shifts = _store.getRelationsOf(db::CalendarShiftAssignmentRelation::WorktimeShiftHandle, entryIds,
                                              RelationQueryMethod::Current, EntityQueryMethod::Current);
    const auto types = _store.getRelationsOf(db::CalendarDayOffTypeRelation::DayOffTypeHandle, entryIds,
                                             RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const auto& [user, entry] = it.value();
        const auto shift = shifts.value(it.key());
        const auto type = types.value(it.key());
        // An inactive entry got in only as a pending or declined day off, which is why noteRequest
        // can cast it without a check. It goes to _requested and leaves the figures of its day
        // alone.
        if (!common::UserCalendarHelper::isEntryActive(entry)) {
            noteRequest(user, entry,
                        type.isEmpty() ? nullptr : std::static_pointer_cast<db::DayOffType>(type.first().first));
            continue;
        }
        noteEntry(_calendars[user][entry->getDate()], entry,
                  shift.isEmpty() ? nullptr : std::static_pointer_cast<db::WorktimeShift>(shift.first().first),
                  type.isEmpty() ? nullptr : std::static_pointer_cast<db::DayOffType>(type.first().first));
    }
}

// Several entries may fall on one day, and they arrive in the unspecified order of a QHash, so
// each kind fills its own part of the day.
void WorktimeReportEngine::noteEntry(CalendarDay& day, const std::shared_ptr<db::UserCalendarEntryAbstract>& entry,
                                     const std::shared_ptr<db::WorktimeShift>& shift,
                                     const std::shared_ptr<db::DayOffType>& type)
{
    switch (entry->getType()) {
    case db::EntityType::CalendarRestDayEntry:
    case db::EntityType::CalendarExtraWorkDayEntry:
        day.restDay = true;
        break;
    case db::EntityType::CalendarWorkDayEntry:
        // A rest day wins over a work day in either order: value_or keeps a true that is already
        // set, and a later rest entry overwrites the false. With neither entry restDay stays empty
        // and dayOf goes by the profile assignment.
        day.restDay = day.restDay.value_or(false);
        break;
    case db::EntityType::CalendarShiftEntry:
        day.shift = shift;
        break;
    case db::EntityType::CalendarDayOffEntry:
        day.dayOff = true;
        day.accounted = std::static_pointer_cast<db::CalendarDayOffEntry>(entry)->getAccountedTime();
        day.dayOffType = type ? type->getName() : QString();
        day.dayOffTypeId = type ? type->getId() : 0;
        day.dayOffStatus = dayOffStatusOf(entry);
        break;
    default:
        break;
    }
}

void WorktimeReportEngine::noteRequest(int userId, const std::shared_ptr<db::UserCalendarEntryAbstract>& entry,
                                       const std::shared_ptr<db::DayOffType>& type)
{
    _requested << RequestedDayOff{userId,
                                  entry->getDate(),
                                  type ? type->getName() : QString(),
                                  type ? type->getId() : 0,
                                  std::static_pointer_cast<db::CalendarDayOffEntry>(entry)->getAccountedTime(),
                                  dayOffStatusOf(entry)};
}

// Schedules of one day add up, so 60 and 30 minutes allow 90. A day without a schedule gets no
// key, which dayOf tells apart from 0: a schedule of 0 minutes caps the overtime at 0, while a
// missing one leaves the decision to the acceptance.
void WorktimeReportEngine::loadSchedules(const QList<int>& userIds)
{
    const auto schedules = _store.getRelationsOf(db::OvertimeScheduleAffectedUserRelation::OvertimeSchedulesHandle,
                                                 userIds, RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = schedules.begin(); it != schedules.end(); ++it) {
        for (const auto& link : it.value()) {
            const auto schedule = std::static_pointer_cast<db::OvertimeSchedule>(link.first);
            // A requested schedule holds once accepted.
            if (inPeriod(schedule->getDate()) && !common::UserCalendarHelper::isOvertimeScheduleDeclined(schedule)
                && !common::UserCalendarHelper::isOvertimeSchedulePending(schedule))
                _scheduled[it.key()][schedule->getDate()] += scheduledMinutes(*schedule);
        }
    }
}

QList<Day> WorktimeReportEngine::days()
{
    QList<Day> days;
    // An invalid or reversed period gives an empty list before passages are read.
    if (!_first.isValid() || !_last.isValid() || _last < _first)
        return days;
    // A shift's day may start the day before and ends a day after it starts.
    const auto passages = AttendancePassages::read(_store, idsOf(_users), QDateTime(_first.addDays(-1), QTime(0, 0)),
                                                   QDateTime(_last.addDays(2), QTime(0, 0)));
    for (const auto& user : _users) {
        const auto& own = passages.value(user->getId());
        // The day before is counted, not reported: what its shift took
        // stays its own.
        qint64 counted = std::numeric_limits<qint64>::min();
        // Run only for its effect on counted. If the day before had a shift from 22:00, its window
        // lasts until 22:00 on the first day, so the out at 06:00 belongs to that night and a
        // first day without a shift counts from 22:00 to midnight.
        dayOf(user, _first.addDays(-1), own, counted);
        for (QDate date = _first; date <= _last; date = date.addDays(1))
            days << dayOf(user, date, own, counted);
    }
    return days;
}

// counted goes in as the end of the windows already used and comes out moved on by this day's
// window. One user's days must therefore be passed in ascending order with the same variable, and
// each user needs a fresh one.
Day WorktimeReportEngine::dayOf(const std::shared_ptr<db::User>& user, const QDate& date,
                                const WorkShiftMatcher::Passages& passages, qint64& counted)
{
    Day day;
    day.userId = user->getId();
    day.date = date;
    day.holiday = _dates.value(date).holiday;
    const auto assignment = WorktimeHelper::getWorktimeProfileRelationAmong(_assignments.value(day.userId), date);
    const auto& profile = assignment.first;
    const CalendarDay calendar = _calendars.value(day.userId).value(date);
    day.restDay = calendar.restDay.value_or(
        WorktimeHelper::isRestDayByAssignment(date, assignment, _companyWorkdays, _exceptions, _holidays));
    // A shift from the calendar holds even on a rest day; the profile's default is taken for
    // working days only.
    auto shift = calendar.shift;
    if (!shift && !day.restDay)
        shift = defaultShift(profile, date);
    if (profile) {
        day.profileId = profile->getId();
        day.profile = profile->getName();
    } else {
        add(day.problems, Problem::NoWorktimeProfile);
    }
    if (shift)
        day.shift = shift->getName();
    else if (profile && !day.restDay)
        add(day.problems, Problem::NoShift);

    // The reference points into _shiftDays, where a later insert may move the values, so
    // shiftDayOf must not be called again while times is in use.
    const ShiftDay& times = shiftDayOf(shift, date);
    countPassages(day, passages, std::max(counted, times.windowStart), times.windowEnd, times.breakStart,
                  times.breakEnd);
    // Never moves back, even if this window ends before the one of an earlier day.
    counted = std::max(counted, times.windowEnd);
    // The break costs only what lies within the working time: 08:00 to 16:30 with a break from
    // 12:00 to 12:30 is 510 - 30 = 480. A rest day or a shift without a work timeline plans
    // nothing.
    const int planned = times.timeline && !day.restDay
        ? minutes(times.workEnd - times.workStart
                  - overlap(times.workStart, times.workEnd, times.breakStart, times.breakEnd))
        : 0;

    day.dayOff = calendar.dayOff;
    day.dayOffType = calendar.dayOffType;
    day.dayOffTypeId = calendar.dayOffTypeId;
    day.dayOffStatus = calendar.dayOffStatus;
    day.expected = planned;
    // The expected time stays on a day off and the credit offsets it: 480 planned without an
    // accounted time give a credit of 480 and, with no work, a balance of 0. An accounted time of
    // 240 leaves -240.
    if (day.dayOff)
        day.dayOffCredit = calendar.accounted > 0 ? calendar.accounted : planned;
    // Expected time above 0 means that there is a work timeline, so the checks below can use its
    // start, end and tolerance without testing the pointer.
    const bool atWork = day.expected > 0 && !day.dayOff;
    if (atWork && day.firstIn != Day::None) {
        // The tolerance decides whether the arrival is late but is not taken off: with a tolerance
        // of 5, arriving 6 minutes late reports 6, and 5 minutes 59 seconds still pass as 5. An
        // early arrival gives 0 or less and never counts.
        const int late = minutes(day.firstIn - times.workStart);
        if (late > std::max(0, times.timeline->getLateArrivalTolerance())) {
            day.late = late;
            add(day.problems, Problem::LateArrival);
        }
    }
    // Leaving early has no tolerance, unlike arriving late; an out exactly at the end of work is
    // not early.
    if (atWork && day.lastOut != Day::None && day.lastOut < times.workEnd) {
        day.earlyLeave = minutes(times.workEnd - day.lastOut);
        add(day.problems, Problem::EarlyLeave);
    }
    // A single passage is enough not to be absent; a lone in or out has already been noted as a
    // missing leave or arrival.
    if (atWork && day.firstIn == Day::None && day.lastOut == Day::None)
        add(day.problems, Problem::Absent);

    // The fixed break is the part of the break spent inside, so taking it off cannot go below 0:
    // 480 inside with 30 of them in the break give 450. Break time spent outside is not in inside
    // to begin with.
    WorktimeCorrectionRules::Base base{day.inside - day.fixedBreak, day.expected, day.dayOffCredit, {}, day.restDay};
    const auto& scheduled = _scheduled.value(day.userId);
    if (const auto found = scheduled.constFind(date); found != scheduled.constEnd())
        base.scheduled = found.value();
    const auto figures = WorktimeCorrectionRules::figures(base, _corrections->of(day.userId, date));
    day.worked = figures.worked;
    day.overtime = figures.overtime;
    day.balance = figures.balance;
    // Clearing comes last, so a correction also removes problems that the passages or the shift
    // raised above.
    day.problems = (day.problems | figures.problemsAdded) & ~figures.problemsCleared;
    return day;
}

// Without a shift the window is the calendar day from midnight, cached under the id 0. With one,
// it runs for a day from the shift's start, and work and break times are filled in if there is a
// work timeline.
const WorktimeReportEngine::ShiftDay& WorktimeReportEngine::shiftDayOf(const std::shared_ptr<db::WorktimeShift>& shift,
                                                                       const QDate& date)
{
    const QPair<int, QDate> key{shift ? shift->getId() : 0, date};
    auto found = _shiftDays.find(key);
    if (found != _shiftDays.end())
        return found.value();
    ShiftDay times;
    const QDateTime start = shift ? WorktimeHelper::getShiftStart(shift, date) : QDateTime(date, QTime(0, 0));
    times.windowStart = start.toMSecsSinceEpoch();
    // For a local time addDays keeps the time of day, so the window still ends where the next
    // day's begins when the clocks change and the day has 23 or 25 hours.
    times.windowEnd = start.addDays(1).toMSecsSinceEpoch();
    times.timeline = shift ? workTimeline(shift, date) : nullptr;
    if (times.timeline) {
        times.workStart = WorktimeHelper::getTimelineStart(times.timeline, date, shift).toMSecsSinceEpoch();
        times.workEnd = WorktimeHelper::getTimelineEnd(times.timeline, date, shift).toMSecsSinceEpoch();
        if (const auto pause = WorktimeHelper::getWorktimeline(shift, int(db::WorkTimelineTimelineType::Break), date,
                                                               _exceptions, _holidays)) {
            times.breakStart = WorktimeHelper::getTimelineStart(pause, date, shift).toMSecsSinceEpoch();
            times.breakEnd = WorktimeHelper::getTimelineEnd(pause, date, shift).toMSecsSinceEpoch();
        }
    }
    return _shiftDays.insert(key, times).value();
}

// Takes the first available shift of the profile that has a work timeline on the date; one without
// would leave the day with no expected time.
std::shared_ptr<db::WorktimeShift>
WorktimeReportEngine::defaultShift(const std::shared_ptr<db::WorktimeProfile>& profile, const QDate& date)
{
    if (!profile)
        return nullptr;
    const auto [plain, effective] = _dates.value(date).weekdays;
    // Weekdays stand in for the date, so ordinary Mondays share one search. This relies on the
    // result depending on the date through these two values alone.
    const auto key = std::make_tuple(profile->getId(), plain, effective);
    auto found = _defaultShifts.find(key);
    if (found == _defaultShifts.end()) {
        std::shared_ptr<db::WorktimeShift> first;
        for (const auto& shift :
             WorktimeHelper::getAvailableWorktimeShiftsOfProfile(profile, date, _exceptions, _holidays)) {
            if (workTimeline(shift, date)) {
                first = shift;
                break;
            }
        }
        // An empty result is stored too, so a profile without a usable shift is searched only once
        // for each key.
        found = _defaultShifts.insert(key, first);
    }
    return found.value();
}

// The shift must not be null, as its id is part of the key. A shift without a work timeline is
// remembered as null and not looked up again.
WorktimeReportEngine::Timeline WorktimeReportEngine::workTimeline(const std::shared_ptr<db::WorktimeShift>& shift,
                                                                  const QDate& date)
{
    const auto [plain, effective] = _dates.value(date).weekdays;
    const auto key = std::make_tuple(shift->getId(), plain, effective);
    auto found = _timelines.find(key);
    if (found == _timelines.end())
        found = _timelines.insert(key,
                                  WorktimeHelper::getWorktimeline(shift, int(db::WorkTimelineTimelineType::Work), date,
                                                                  _exceptions, _holidays));
    return found.value();
}

// A calendar exception goes before a recurring holiday on the same date; with neither the name is
// empty.
QString WorktimeReportEngine::holidayOn(const QDate& date) const
{
    for (const auto& exception : _exceptions) {
        if (exception->getDate() == date)
            return exception->getName();
    }
    const auto holiday = common::DateTimeHelper::matchRecurringHolidays(date, _holidays);
    return holiday ? holiday->getName() : QString();
}

} // namespace sarvik::backend
