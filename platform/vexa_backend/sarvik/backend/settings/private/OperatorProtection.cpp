/*
 * Gathers the current groups, their privileges and their members into one snapshot, and answers
 * two questions that guard changes to operators. The snapshot is built from separate queries
 * joined by id, with links to unknown groups dropped. The two checks work on what they are given
 * and never query the store, and they take their special cases from OperatorRoster so that both
 * classes follow the same rules.
 */
#include "sarvik/backend/settings/private/OperatorProtection.h"

#include "sarvik/backend/settings/private/OperatorRoster.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

OperatorProtection::Groups OperatorProtection::read(StoreEntityService& store)
{
    Groups read;
    for (const auto& entity : store.getAll(db::EntityType::AdminGroup, common::EntityQueryMethod::Current)) {
        const auto group = std::static_pointer_cast<db::AdminGroup>(entity);
        read.groups.insert(group->getId(), group);
        // Gives each group an entry even when it has no privilege records, and does so before the
        // links below add to it.
        read.privileges[group->getId()].hasAllPrivileges_ = group->getHasAllPrivileges();
    }
    QHash<int, std::shared_ptr<db::AdminPrivilege>> records;
    for (const auto& entity : store.getAll(db::EntityType::AdminPrivilege, common::EntityQueryMethod::Current))
        records.insert(entity->getId(), std::static_pointer_cast<db::AdminPrivilege>(entity));
    for (const auto& link : store.getRelationRecords(db::RelationType::AdminGroupsPrivilegesRelation,
                                                     common::EntityQueryMethod::Current)) {
        // In these links the first id is the privilege record and the second the group; a link
        // missing either end grants nothing.
        const auto record = records.value(link.firstId);
        if (record && read.groups.contains(link.secondId))
            common::grantPrivilege(read.privileges[link.secondId], record->getPrivilege(), record->getAccessLevel());
    }
    for (const auto& link :
         store.getRelationRecords(db::RelationType::AdminGroupRelation, common::EntityQueryMethod::Current)) {
        if (read.groups.contains(link.secondId))
            read.groupOf.insert(link.firstId, link.secondId);
    }
    return read;
}

bool OperatorProtection::isMainAdministrator(const db::Administrator& admin)
{
    return OperatorRoster::isMainAdmin(admin.getId(), admin.getUsername());
}

bool OperatorProtection::holdsNoMoreThan(const common::PrivilegeSet& group, const common::PrivilegeSet& holder)
{
    if (holder.hasAllPrivileges_)
        return true;
    if (group.hasAllPrivileges_)
        return false;
    // A key the holder lacks counts as the lowest level. A group with level 2 where the holder has
    // 1 fails, but level 2 on IHelpPage passes for any holder.
    for (auto it = group.levels_.begin(); it != group.levels_.end(); ++it) {
        if (it.value() > holder.levels_.value(it.key()) && !OperatorRoster::isHeldByEveryone(it.key()))
            return false;
    }
    return true;
}

} // namespace sarvik::backend
