#pragma once

#include "vexa_common_export.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <memory>

namespace sarvik::db {
class User;
class UserCalendar;
class UserCalendarLocking;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Locked months of users' calendars. A lock covers the whole month of its
// FromDate; a removed lock covers nothing. Locks not yet saved count only
// when includeUnsaved is set, so that a grid can show a lock just made while
// the messages name only the locks that hold in the store.
class VEXA_COMMON_EXPORT CalendarLockingHandler
{
public:
    using LockPtr = std::shared_ptr<db::UserCalendarLocking>;

    explicit CalendarLockingHandler(std::shared_ptr<IEntityService> service);

    bool isLocked(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date, bool includeUnsaved) const;
    bool isLocked(const std::shared_ptr<db::User>& user, const QDate& date, bool includeUnsaved) const;
    // The user's locks whose month meets the days from first to last, in
    // month order; an invalid last is the first day.
    QList<LockPtr> getLocksOnInterval(const std::shared_ptr<db::User>& user, const QDate& first, const QDate& last,
                                      bool includeUnsaved) const;
    QList<LockPtr> getLocksOnInterval(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& first,
                                      const QDate& last, bool includeUnsaved) const;

    // First and last day the lock covers; invalid dates for a lock without
    // a valid FromDate.
    static QPair<QDate, QDate> lockedInterval(const LockPtr& lock);

private:
    std::shared_ptr<IEntityService> service;
};

} // namespace sarvik::common
