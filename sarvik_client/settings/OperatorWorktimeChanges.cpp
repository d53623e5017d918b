/*
 * Builds the data set of a save in two steps: the manager's own persist set comes first, then the
 * changes of the department-administrators relation are added to it.
 */
#include "settings/OperatorWorktimeChanges.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"

namespace sarvik::client {

std::shared_ptr<common::DataSet> OperatorWorktimeChanges::gather(EntityManager& manager)
{
    auto changes = manager.getDataSetForPersist();
    manager.addRelationChangesToDataSet<db::DepartmentAdministratorsRelation>(changes);
    return changes;
}

} // namespace sarvik::client
