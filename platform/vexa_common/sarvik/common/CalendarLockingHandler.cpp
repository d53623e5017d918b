/*
 * Finds the locks that touch a day or a range of days by walking the locks held by the calendar
 * itself. The other queries lead to the calendar overload of getLocksOnInterval(), which compares
 * the range with the month that lockedInterval() derives for each lock. A missing user or calendar
 * simply yields no locks, so its days count as unlocked.
 */
#include "sarvik/common/CalendarLockingHandler.h"

#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarLocking.h"

#include <algorithm>

namespace sarvik::common {

// The service owns the store the calendars and their locks live in.
CalendarLockingHandler::CalendarLockingHandler(std::shared_ptr<IEntityService> service) : service(std::move(service)) {}

bool CalendarLockingHandler::isLocked(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date,
                                      bool includeUnsaved) const
{
    return date.isValid() && !getLocksOnInterval(calendar, date, date, includeUnsaved).isEmpty();
}

bool CalendarLockingHandler::isLocked(const std::shared_ptr<db::User>& user, const QDate& date,
                                      bool includeUnsaved) const
{
    return isLocked(user ? user->getCalendar() : nullptr, date, includeUnsaved);
}

QList<CalendarLockingHandler::LockPtr> CalendarLockingHandler::getLocksOnInterval(const std::shared_ptr<db::User>& user,
                                                                                  const QDate& first, const QDate& last,
                                                                                  bool includeUnsaved) const
{
    return getLocksOnInterval(user ? user->getCalendar() : nullptr, first, last, includeUnsaved);
}

QList<CalendarLockingHandler::LockPtr>
CalendarLockingHandler::getLocksOnInterval(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& first,
                                           const QDate& last, bool includeUnsaved) const
{
    QList<LockPtr> locks;
    if (!calendar || !first.isValid())
        return locks;
    // A last day before the first is raised to it: 10 May to 3 May asks about 10 May alone.
    const QDate end = last.isValid() ? std::max(first, last) : first;
    for (const auto& lock : calendar->getLockings()) {
        // includeUnsaved does not bring back removed locks; it only admits those that are not
        // persistent yet.
        if (!lock || lock->isRemoved() || (!includeUnsaved && !lock->isPersistent()))
            continue;
        const auto covered = lockedInterval(lock);
        // Two ranges meet when each starts no later than the other ends. A lock from 15 March
        // covers 1 to 31 March, so it meets 31 March to 2 April but not 1 to 2 April.
        if (covered.first.isValid() && covered.first <= end && covered.second >= first)
            locks.append(lock);
    }
    // The comparison may dereference both locks, as null ones were skipped above. Locks with the
    // same FromDate keep the calendar's order.
    std::stable_sort(locks.begin(), locks.end(),
                     [](const LockPtr& a, const LockPtr& b) { return a->getFromDate() < b->getFromDate(); });
    return locks;
}

// A FromDate of 10 February 2024 gives 1 to 29 February; the day within the month does not matter.
QPair<QDate, QDate> CalendarLockingHandler::lockedInterval(const LockPtr& lock)
{
    const QDate from = lock ? lock->getFromDate() : QDate();
    if (!from.isValid())
        return {QDate(), QDate()};
    return {QDate(from.year(), from.month(), 1), QDate(from.year(), from.month(), from.daysInMonth())};
}

} // namespace sarvik::common
