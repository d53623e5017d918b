#include "sarvik/backend/WorktimeReadScope.h"

#include "sarvik/backend/APIDataSanitizer.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"

#include <QSet>

namespace sarvik::backend {

using common::EntityQueryMethod;
using db::RelationType;

namespace {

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
QSet<int> readableUsers(StoreEntityService& store, const common::DepartmentAdministratorAccess& access)
{
    QList<std::shared_ptr<db::User>> users;
    for (const auto& entity : store.getAll(db::EntityType::User, EntityQueryMethod::Current))
        users << std::static_pointer_cast<db::User>(entity);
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
    if (!access || access->allDepartments_)
        return;
    QSet<int> kept;
    const QSet<int> users = access->departments_.isEmpty() ? QSet<int>() : readableUsers(store, *access);
    for (const auto& link :
         store.getRelationRecords(RelationType::UserCalendarUserRelation, EntityQueryMethod::Current)) {
        if (users.contains(link.secondId))
            kept << link.firstId;
    }
    for (const auto& link :
         store.getRelationRecords(RelationType::UserCalendarDepartmentRelation, EntityQueryMethod::Current)) {
        if (access->accessTo(link.secondId) >= db::DepartmentAdministratorsRelationAccessLevel::Read)
            kept << link.firstId;
    }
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
        if (const auto entry = data.get<db::UserCalendarEntryAbstract>(link.secondId))
            dropped << entry;
    }
    data.removeRelations(links);
    data.removeEntities(dropped);
}

} // namespace sarvik::backend
