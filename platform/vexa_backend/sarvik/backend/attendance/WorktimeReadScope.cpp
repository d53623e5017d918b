/*
 * Cuts a data set down in place to what an operator's department access allows. Each limit starts
 * from the access that APIDataSanitizer reports for the operator and leaves early when that sets
 * no bound. Otherwise the readable users are worked out from the store's current records, and what
 * is not covered is first collected and then removed together with its links. The calendar and
 * user limits share this pattern but differ in what earns a place: calendars by a user or
 * department link, departments also by a readable descendant.
 */
#include "sarvik/backend/attendance/WorktimeReadScope.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"

#include <QHash>
#include <QSet>

#include <tuple>

namespace sarvik::backend {

using common::EntityQueryMethod;
using db::RelationType;

namespace {

// Null when the store has no caller name or no current operator bears it. The callers here pass
// the null on to worktimeDepartmentsOf, which decides what it means.
std::shared_ptr<db::Administrator> callerOf(StoreEntityService& store)
{
    const auto name = store.callerName();
    if (!name)
        return nullptr;
    return std::dynamic_pointer_cast<db::Administrator>(store.getOne(
        db::EntityType::Administrator, common::Predicate(common::Predicate::Equal, db::Administrator::Username, *name),
        EntityQueryMethod::Current));
}

// The users in a department the operator reads today.
QSet<int> usersReadBy(StoreEntityService& store, const common::DepartmentAdministratorAccess& access)
{
    QList<std::shared_ptr<db::User>> users;
    for (const auto& entity : store.getAll(db::EntityType::User, EntityQueryMethod::Current))
        users << std::static_pointer_cast<db::User>(entity);
    // The store's own date, used as both ends of the range, so that access is judged for this one
    // day.
    const QDate today = store.now().date();
    QSet<int> ids;
    for (const auto& user : access.getUsersWithReadAccess(users, today, today, common::allAdminAccessLevels, false))
        ids << user->getId();
    return ids;
}

} // namespace

void WorktimeReadScope::limitCalendars(StoreEntityService& store, common::DataSet& data)
{
    const auto access = APIDataSanitizer::worktimeDepartmentsOf(callerOf(store));
    // No access object and all departments both mean that there is no limit, so the data stays as
    // it is.
    if (!access || access->allDepartments_)
        return;
    QSet<int> kept;
    // Without departments no user can be readable, which saves loading all users.
    const QSet<int> users = access->departments_.isEmpty() ? QSet<int>() : usersReadBy(store, *access);
    // The links come from the store and not from the data set, so a calendar is judged rightly
    // even if the set was read without them.
    for (const auto& link :
         store.getRelationRecords(RelationType::UserCalendarUserRelation, EntityQueryMethod::Current)) {
        if (users.contains(link.secondId))
            kept << link.firstId;
    }
    // Adds to the same set: one readable user or one readable department is enough, and a calendar
    // with neither link is dropped.
    for (const auto& link :
         store.getRelationRecords(RelationType::UserCalendarDepartmentRelation, EntityQueryMethod::Current)) {
        if (access->accessTo(link.secondId) >= db::DepartmentAdministratorsRelationAccessLevel::Read)
            kept << link.firstId;
    }
    keepCalendars(data, kept);
}

// With calendars 4 and 7 in the set and only 4 kept, 7 goes with its entry links and entries. An
// empty kept set drops every calendar.
void WorktimeReadScope::keepCalendars(common::DataSet& data, const QSet<int>& kept)
{
    common::DataSet::EntitySet dropped;
    QSet<int> droppedIds;
    for (const auto& calendar : data.getEntities().value(db::EntityType::UserCalendar)) {
        if (!kept.contains(calendar->getId())) {
            dropped << calendar;
            droppedIds << calendar->getId();
        }
    }
    common::DataSet::RelationSet links;
    for (const auto& link : data.getRelations().value(RelationType::UserCalendarEntriesRelation)) {
        if (!droppedIds.contains(link.firstId))
            continue;
        links << link;
        // The entry may be absent from the set; its link is removed all the same.
        if (const auto entry = data.get<db::UserCalendarEntryAbstract>(link.secondId))
            dropped << entry;
    }
    data.removeRelations(links);
    data.removeEntities(dropped);
}

std::optional<QSet<int>> WorktimeReadScope::readableUsers(StoreEntityService& store)
{
    return readableUsersOf(store, callerOf(store));
}

// No value and an empty set are opposites: the first means no limit, the second that no user may
// be read. A caller has to tell them apart.
std::optional<QSet<int>> WorktimeReadScope::readableUsersOf(StoreEntityService& store,
                                                            const std::shared_ptr<db::Administrator>& admin)
{
    const auto access = APIDataSanitizer::worktimeDepartmentsOf(admin);
    if (!access || access->allDepartments_)
        return std::nullopt;
    return access->departments_.isEmpty() ? QSet<int>() : usersReadBy(store, *access);
}

void WorktimeReadScope::limitUsers(StoreEntityService& store, common::DataSet& data)
{
    const auto access = APIDataSanitizer::worktimeDepartmentsOf(callerOf(store));
    if (!access || access->allDepartments_)
        return;
    const QSet<int> users = access->departments_.isEmpty() ? QSet<int>() : usersReadBy(store, *access);
    // Child to parent, as found in the data set. A department without a parent is not in the map,
    // and value then gives 0, which ends the walk below.
    QHash<int, int> parentOf;
    for (const auto& link : data.getRelations().value(RelationType::DepartmentParentRelation))
        parentOf.insert(link.firstId, link.secondId);
    QSet<int> departments;
    for (const auto& department : data.getEntities().value(db::EntityType::Department)) {
        if (access->accessTo(department->getId()) < db::DepartmentAdministratorsRelationAccessLevel::Read)
            continue;
        // Walks up from a readable department. If 9 lies under 5 and 5 under 1, reading 9 keeps 9,
        // 5 and 1; a readable 6 under 5 then adds itself and stops at 5, whose ancestors are
        // already in. The same test ends the walk should the links form a circle.
        for (int id = department->getId(); id != 0 && !departments.contains(id); id = parentOf.value(id))
            departments << id;
    }
    common::DataSet::EntitySet dropped;
    for (const auto& user : data.getEntities().value(db::EntityType::User)) {
        if (!users.contains(user->getId()))
            dropped << user;
    }
    for (const auto& department : data.getEntities().value(db::EntityType::Department)) {
        if (!departments.contains(department->getId()))
            dropped << department;
    }
    // Each relation with the ids kept at its first and at its second end (none: any).
    const QList<std::tuple<RelationType, const QSet<int>*, const QSet<int>*>> ends{
        {RelationType::DepartmentUserRelation, &users, &departments},
        {RelationType::DepartmentParentRelation, &departments, &departments},
        {RelationType::UserWorktimeProfileRelation, nullptr, &users}};
    common::DataSet::RelationSet links;
    for (const auto& [type, firsts, seconds] : ends) {
        for (const auto& link : data.getRelations().value(type)) {
            // Both ends must be kept. A readable user 12 in departments 3 and 8, of which only 3
            // is kept, stays in the set but loses the link to 8.
            if ((firsts && !firsts->contains(link.firstId)) || (seconds && !seconds->contains(link.secondId)))
                links << link;
        }
    }
    data.removeRelations(links);
    data.removeEntities(dropped);
}

} // namespace sarvik::backend
