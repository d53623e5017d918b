/*
 * Reads an operator and the privileges that follow from the operator's groups and departments.
 * readOperator finds the administrator by name, merges the privileges of the groups and then adds
 * the access level for each administered department. One getAdmin overload asks the cache, while
 * the other goes through readOperator and keeps only the administrator. The saved filter function
 * stands apart and needs no service.
 */
#include "sarvik/common/AuthorizationHelper.h"

#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/SavedFilterFilterType.h"

namespace sarvik::common {

namespace {

using db::HandleType;

QList<IEntityService::EntityRelationPair> related(IEntityService& entityService, HandleType handle,
                                                  const std::shared_ptr<db::Entity>& owner)
{
    // The group, privilege and department reads all pass through here and so share the same query
    // methods.
    return entityService.getAllRelation(handle, owner, RelationQueryMethod::Current, EntityQueryMethod::Current);
}

// Of several groups the highest level of each privilege counts.
PrivilegeSet privilegesOfGroups(IEntityService& entityService, const std::shared_ptr<db::Administrator>& admin)
{
    PrivilegeSet privileges;
    for (const auto& groupPair : related(entityService, HandleType::AdminGroupRelation_AdminGroupsHandle, admin)) {
        const auto group = std::dynamic_pointer_cast<db::AdminGroup>(groupPair.first);
        if (!group)
            continue;
        // One group with all privileges is enough, and a later group cannot take that away.
        privileges.hasAllPrivileges_ = privileges.hasAllPrivileges_ || group->getHasAllPrivileges();
        for (const auto& recordPair :
             related(entityService, HandleType::AdminGroupsPrivilegesRelation_PrivilegesHandle, group)) {
            if (const auto record = std::dynamic_pointer_cast<db::AdminPrivilege>(recordPair.first))
                grantPrivilege(privileges, record->getPrivilege(), record->getAccessLevel());
        }
    }
    return privileges;
}

} // namespace

std::optional<AuthorizationHelper::Operator> AuthorizationHelper::readOperator(IEntityService& entityService,
                                                                               const QString& userName)
{
    // An empty name is answered without a query.
    if (userName.isEmpty())
        return std::nullopt;
    const auto admin = std::dynamic_pointer_cast<db::Administrator>(entityService.getOne(
        db::EntityType::Administrator, Predicate(Predicate::Equal, db::Administrator::Username, userName),
        EntityQueryMethod::Current));
    if (!admin)
        return std::nullopt;
    PrivilegeSet privileges = privilegesOfGroups(entityService, admin);
    for (const auto& link :
         related(entityService, HandleType::DepartmentAdministratorsRelation_AdministeredDepartmentsHandle, admin)) {
        // The pair's first part is the department, which supplies the key, and the second is the
        // relation, which carries the access level; a link lacking either adds nothing.
        const auto relation = std::dynamic_pointer_cast<db::DepartmentAdministratorsRelation>(link.second);
        if (link.first && relation)
            privileges.departments_.insert(link.first->getId(), int(relation->getAccessLevel()));
    }
    // The operator is handed out as a clone, not as the object the entity service returned.
    return Operator{admin->cloneConcrete(), privileges};
}

std::shared_ptr<db::Administrator>
AuthorizationHelper::getAdmin(const std::shared_ptr<EntityCacheService>& entityCacheService, const QString& userName)
{
    return entityCacheService ? entityCacheService->getAdministrator(userName) : nullptr;
}

std::shared_ptr<db::Administrator> AuthorizationHelper::getAdmin(const std::shared_ptr<IEntityService>& entityService,
                                                                 const QString& userName)
{
    if (!entityService)
        return nullptr;
    // This also reads the groups, their privileges and the departments, so it costs more queries
    // than the administrator alone would need.
    const auto found = readOperator(*entityService, userName);
    return found ? found->administrator : nullptr;
}

QList<db::SavedFilterFilterType> AuthorizationHelper::getReportSavedFilterTypes()
{
    // Report filters are recognised by number alone: a type numbered 49 is left out, and a new
    // type numbered 50 or above joins the list without a change here.
    constexpr int firstReportFilter = 50;
    QList<db::SavedFilterFilterType> types;
    for (const auto type : db::getAllSavedFilterFilterTypeValues()) {
        if (static_cast<int>(type) >= firstReportFilter)
            types.append(type);
    }
    return types;
}

} // namespace sarvik::common
