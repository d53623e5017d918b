/*
 * Guesses shifts by measuring, for each day and each shift on offer, how much of the user's
 * presence falls into the shift's work time. loadUsers must run before guess, which takes the
 * assignments from memory. The profile valid on a day leads to that day's windows, and these are
 * built from the profile's shifts and timelines. Both results are cached in the matcher, so users
 * who share a profile share the work, and the calendar is read once, on construction.
 */
#include "sarvik/backend/attendance/private/WorkShiftMatcher.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::WorktimeHelper;

namespace {

// The cast is unchecked, so T has to be the class that belongs to the entity type.
template <typename T>
QList<std::shared_ptr<T>> storedOf(StoreEntityService& store, db::EntityType type)
{
    QList<std::shared_ptr<T>> list;
    for (const auto& entity : store.getAll(type, EntityQueryMethod::Current))
        list << std::static_pointer_cast<T>(entity);
    return list;
}

qint64 msecs(const QDateTime& time)
{
    return time.toMSecsSinceEpoch();
}

bool earlier(const WorkShiftMatcher::Passage& passage, qint64 time)
{
    return passage.msecs < time;
}

// The overlap of the span from the first passage in to the last passage out
// of [from, to) with [start, end).
qint64 overlap(const WorkShiftMatcher::Passages& passages, qint64 from, qint64 to, qint64 start, qint64 end)
{
    // Both bounds are binary searches, which is why the passages must be sorted. A passage exactly
    // at the end of the shift's day belongs to the next one.
    const auto begin = std::lower_bound(passages.cbegin(), passages.cend(), from, earlier);
    const auto stop = std::lower_bound(begin, passages.cend(), to, earlier);
    const auto in = std::find_if(begin, stop, [](const auto& passage) { return passage.in; });
    // Searches backwards and stops at the first entry, so an exit before it is never taken. With
    // in 8:00, out 12:00, in 13:00 and out 17:00 the span is 8:00 to 17:00; against work from 9:00
    // to 16:00 that makes 7 hours, the break included.
    const auto out = std::find_if(std::make_reverse_iterator(stop), std::make_reverse_iterator(in),
                                  [](const auto& passage) { return !passage.in; });
    if (in == stop || out == std::make_reverse_iterator(in))
        return 0;
    // A span that lies wholly before or after the work time gives a negative difference, which
    // counts as no overlap.
    return std::max<qint64>(0, std::min(out->msecs, end) - std::max(in->msecs, start));
}

} // namespace

WorkShiftMatcher::WorkShiftMatcher(StoreEntityService& store, const QDate& first, const QDate& last)
    : _store(store), _first(first), _last(last),
      _exceptions(storedOf<db::CalendarException>(store, db::EntityType::CalendarException)),
      _holidays(storedOf<db::RecurringHoliday>(store, db::EntityType::RecurringHoliday))
{
}

WorkShiftMatcher::~WorkShiftMatcher() = default;

// For 3 to 5 May this is 2 May 0:00 to 7 May 0:00, so the whole of 6 May is still covered.
QPair<QDateTime, QDateTime> WorkShiftMatcher::passageSpan() const
{
    // A shift's day may start the day before and ends a day after it starts.
    return {QDateTime(_first.addDays(-1), QTime(0, 0)), QDateTime(_last.addDays(2), QTime(0, 0))};
}

// Adds to the assignments already held and does not replace them.
void WorkShiftMatcher::loadUsers(const QList<int>& userIds)
{
    const auto links = _store.getRelationsOf(db::UserWorktimeProfileRelation::WorktimeProfilesHandle, userIds,
                                             common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = links.begin(); it != links.end(); ++it) {
        auto& assignments = _assignments[it.key()];
        for (const auto& [profile, relation] : it.value())
            assignments << WorktimeHelper::ProfileRelation{
                std::static_pointer_cast<db::WorktimeProfile>(profile),
                std::static_pointer_cast<db::UserWorktimeProfileRelation>(relation)};
    }
}

QMap<QDate, int> WorkShiftMatcher::guess(int userId, const Passages& passages)
{
    QMap<QDate, int> guesses;
    if (passages.isEmpty())
        return guesses;
    // A user who was not loaded gets an empty list here, the same as one without assignments.
    const auto& assignments = _assignments[userId];
    for (QDate date = _first; date <= _last; date = date.addDays(1)) {
        const auto profile = WorktimeHelper::getWorktimeProfileRelationAmong(assignments, date).first;
        qint64 best = 0;
        for (const Window& window : windowsOn(profile, date)) {
            const qint64 covered = overlap(passages, window.dayStart, window.dayEnd, window.workStart, window.workEnd);
            // Strictly greater, from a start of zero: no overlap gives no guess, and on a tie the
            // earlier window stays. Presence from 9:00 to 17:00 covers 7 hours of both an 8:00 to
            // 16:00 and a 10:00 to 18:00 shift, so the one listed first wins. A better window
            // replaces the day's guess.
            if (covered > best) {
                best = covered;
                guesses.insert(date, window.shiftId);
            }
        }
    }
    return guesses;
}

// The reference points into the cache, and a later insertion may move its content, so use it up
// before asking for another day.
const QList<WorkShiftMatcher::Window>& WorkShiftMatcher::windowsOn(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                                   const QDate& date)
{
    // Static because the result is returned by reference; it stands for a day without a profile.
    static const QList<Window> none;
    if (!profile)
        return none;
    const QPair<int, QDate> key{profile->getId(), date};
    auto found = _windows.find(key);
    if (found != _windows.end())
        return found.value();
    QList<Window> windows;
    for (const auto& [shift, timeline] : shiftsOn(profile, date)) {
        // The shift's own bounds limit which passages count, the timeline's bounds are what the
        // presence is measured against.
        windows << Window{shift->getId(), msecs(WorktimeHelper::getShiftStart(shift, date)),
                          msecs(WorktimeHelper::getShiftEnd(shift, date)),
                          msecs(WorktimeHelper::getTimelineStart(timeline, date, shift)),
                          msecs(WorktimeHelper::getTimelineEnd(timeline, date, shift))};
    }
    return _windows.insert(key, windows).value();
}

const QList<WorkShiftMatcher::ShiftTimeline>&
WorkShiftMatcher::shiftsOn(const std::shared_ptr<db::WorktimeProfile>& profile, const QDate& date)
{
    // The date itself is not in the key. A Wednesday changed by the calendar gets a key apart from
    // the plain Wednesdays, which all share one list.
    const auto key = std::make_tuple(profile->getId(), common::DateTimeHelper::effectiveWeekday(date, {}, {}),
                                     common::DateTimeHelper::effectiveWeekday(date, _exceptions, _holidays));
    auto found = _shifts.find(key);
    if (found != _shifts.end())
        return found.value();
    QList<ShiftTimeline> shifts;
    for (const auto& shift :
         WorktimeHelper::getAvailableWorktimeShiftsOfProfile(profile, date, _exceptions, _holidays)) {
        if (!shift->getCanBeAssignedAutomatically())
            continue;
        // A shift without a work timeline on that day has nothing to measure against and is left
        // out, so it is never guessed.
        if (const auto timeline = WorktimeHelper::getWorktimeline(shift, int(db::WorkTimelineTimelineType::Work), date,
                                                                  _exceptions, _holidays))
            shifts << ShiftTimeline{shift, timeline};
    }
    // An empty list is stored too, which spares asking again for a profile that offers nothing on
    // such days.
    return _shifts.insert(key, shifts).value();
}

} // namespace sarvik::backend
