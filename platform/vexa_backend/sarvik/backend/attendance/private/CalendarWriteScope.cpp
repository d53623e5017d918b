/*
 * Checks a set of calendar changes against the store and throws at the first one the saver may not
 * make. CalendarChangeDays breaks the set into records with their dates, users, departments and
 * calendars; each record then passes the department check, unless the saver has all departments,
 * and after it the lock check. Locks are looked up once per calendar and remembered for the rest
 * of the call. Nothing is written here, so a return without an exception is the only sign of
 * consent.
 */
#include "sarvik/backend/attendance/private/CalendarWriteScope.h"

#include "sarvik/backend/attendance/private/CalendarChangeDays.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarLocking.h"

#include <QHash>

namespace sarvik::backend {

using common::APIException;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

QString nameOf(const std::shared_ptr<db::User>& user, int id)
{
    return user ? user->getDisplayName() : QStringLiteral("user %1").arg(id);
}

// Finds a name for the refusal message: a linked administrator first, by full name or else by
// username, then a linked user, then a fixed phrase. Ids that no longer load are passed over, so a
// missing owner changes the wording but does not lift the lock.
QString lockOwner(StoreEntityService& store, int lockId)
{
    const QSet<int> ids{lockId};
    const QSet<int> admins =
        CalendarChangeDays::linkedTo(store, nullptr, RelationType::UserCalendarLockingAdminRelation, true, ids)
            .value(lockId);
    for (const int id : admins) {
        if (const auto admin = std::static_pointer_cast<db::Administrator>(
                store.getById(EntityType::Administrator, id, EntityQueryMethod::Current)))
            return admin->getFullName().isEmpty() ? admin->getUsername() : admin->getFullName();
    }
    const QSet<int> users =
        CalendarChangeDays::linkedTo(store, nullptr, RelationType::UserCalendarLockingUserRelation, true, ids)
            .value(lockId);
    for (const int id : users) {
        if (const auto user =
                std::static_pointer_cast<db::User>(store.getById(EntityType::User, id, EntityQueryMethod::Current)))
            return user->getDisplayName();
    }
    return QStringLiteral("an unknown operator");
}

// Locks held by someone else than the saver, by calendar: (first day of the month, owner's name).
class Locks
{
public:
    Locks(StoreEntityService& store, const db::Administrator& saver) : _store(store), _saver(saver) {}

    // Throws on the first date of the record that falls in a locked month of one of its calendars.
    // The name passed in serves only the message.
    void require(const CalendarChangeDays::Record& record, const QString& whose)
    {
        for (const int calendar : record.calendars) {
            // The reference points into the cache, which the next look-up may rearrange, so it is
            // used only within this turn of the loop.
            const auto& months = of(calendar);
            for (const QDate& day : record.dates) {
                // Locks are keyed by the first day of their month, so the day is brought to the
                // same form: a lock from 15 March is kept under 1 March, and a change on 28 March
                // finds it there.
                const auto owner = months.constFind(QDate(day.year(), day.month(), 1));
                if (owner != months.constEnd())
                    throw APIException(APIException::InvalidOperation,
                                       QStringLiteral("The calendar of %1 is locked on %2 by %3.")
                                           .arg(whose, day.toString(DayFormat), owner.value()));
            }
        }
    }

private:
    // Gives the locked months of a calendar, reading the store only on the first request. A
    // calendar without foreign locks is cached as an empty map, so it is not read again either.
    const QHash<QDate, QString>& of(int calendar)
    {
        auto found = _byCalendar.find(calendar);
        if (found != _byCalendar.end())
            return found.value();
        QHash<QDate, QString> months;
        // The null change set limits the search to links in the store; links carried by the set
        // being saved do not count. The relation is followed from its second side, from calendar
        // to locks.
        const QSet<int> lockIds =
            CalendarChangeDays::linkedTo(_store, nullptr, RelationType::UserCalendarLockingCalendarRelation, false,
                                         {calendar})
                .value(calendar);
        for (const int id : lockIds) {
            // Skips only this lock. Another one on the same month that the saver does not hold
            // still blocks the change.
            if (heldBySaver(id))
                continue;
            const auto lock = std::static_pointer_cast<db::UserCalendarLocking>(
                _store.getById(EntityType::UserCalendarLocking, id, EntityQueryMethod::Current));
            if (lock && lock->getFromDate().isValid()) {
                const QDate from = lock->getFromDate();
                months.insert(QDate(from.year(), from.month(), 1), lockOwner(_store, id));
            }
        }
        return _byCalendar.insert(calendar, months).value();
    }

    bool heldBySaver(int lockId)
    {
        return CalendarChangeDays::linkedTo(_store, nullptr, RelationType::UserCalendarLockingAdminRelation, true,
                                            {lockId})
            .value(lockId)
            .contains(_saver.getId());
    }

    StoreEntityService& _store;
    const db::Administrator& _saver;
    QHash<int, QHash<QDate, QString>> _byCalendar;
};

void requireDepartments(StoreEntityService& store, const common::DepartmentAdministratorAccess& access,
                        const CalendarChangeDays::Record& record)
{
    // Without this test both loops below would have nothing to check and the record would pass
    // unexamined.
    if (record.users.isEmpty() && record.departments.isEmpty())
        throw APIException(APIException::InvalidOperation,
                           QStringLiteral("A calendar record that belongs to nobody can be changed only by an "
                                          "operator of every department."));
    for (const int department : record.departments) {
        // A department's own calendar needs Modify exactly; the dates of the record play no part,
        // unlike for users.
        if (access.accessTo(department) != Level::Modify)
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("The calendar of a department you do not administer cannot be "
                                              "changed."));
    }
    for (const int id : record.users) {
        const auto user =
            std::static_pointer_cast<db::User>(store.getById(EntityType::User, id, EntityQueryMethod::Current));
        // Access is asked for one day at a time, as both ends of the range, so that the refusal
        // can name the exact day.
        for (const QDate& day : record.dates) {
            if (!access.canModifyUser(user, day, day, common::AdminAccessLevelFlag::CalendarPage, false))
                throw APIException(APIException::InvalidOperation,
                                   QStringLiteral("The calendar of %1 on %2 is not in a department you may change.")
                                       .arg(nameOf(user, id), day.toString(DayFormat)));
        }
    }
}

QString whoseCalendar(StoreEntityService& store, const CalendarChangeDays::Record& record)
{
    // Returns in the first turn: one user is enough to name the calendar. Only a record without
    // users gets the general phrase.
    for (const int id : record.users)
        return nameOf(
            std::static_pointer_cast<db::User>(store.getById(EntityType::User, id, EntityQueryMethod::Current)), id);
    return QStringLiteral("a department");
}

} // namespace

void CalendarWriteScope::requireChangeable(StoreEntityService& store, const db::Administrator& saver,
                                           const common::DepartmentAdministratorAccess& access,
                                           const common::DataSet& changes)
{
    // Shared by all records of the call, so that several changes to one calendar read its locks
    // once.
    Locks locks(store, saver);
    for (const auto& record : CalendarChangeDays::of(store, changes)) {
        // Having every department waives only this check; the lock check below applies to such an
        // operator as well.
        if (!access.allDepartments_)
            requireDepartments(store, access, record);
        if (!record.calendars.isEmpty() && !record.dates.isEmpty())
            locks.require(record, whoseCalendar(store, record));
    }
}

} // namespace sarvik::backend
