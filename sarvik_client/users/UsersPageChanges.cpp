/*
 * Collects what the entity manager holds as changed and the users page may save. One private step
 * names the entity and relation types, and both the save and the check for unsaved work run it, so
 * the two cannot disagree about what counts as a change.
 */
#include "users/UsersPageChanges.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

std::shared_ptr<common::DataSet> UsersPageChanges::gather(EntityManager& manager)
{
    auto changes = manager.getDataSetForPersist();
    addTo(manager, changes);
    return changes;
}

// A data set of its own: the manager keeps those it hands out for saving.
bool UsersPageChanges::any(EntityManager& manager)
{
    const auto changes = std::make_shared<common::DataSet>();
    addTo(manager, changes);
    // Moving a user between departments may change relations alone, so either list being filled is
    // enough.
    return !changes->getEntities().isEmpty() || !changes->getRelations().isEmpty();
}

// A type left out here is neither saved nor reported as a change.
void UsersPageChanges::addTo(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes)
{
    manager.addEntityChangesToDataSet<db::User>(changes);
    manager.addEntityChangesToDataSet<db::Department>(changes);
    manager.addRelationChangesToDataSet<db::DepartmentParentRelation>(changes);
    manager.addRelationChangesToDataSet<db::DepartmentSubDepartmentsRelation>(changes);
    manager.addRelationChangesToDataSet<db::DepartmentUserRelation>(changes);
    manager.addRelationChangesToDataSet<db::DepartmentResponsibleUserRelation>(changes);
}

} // namespace sarvik::client
