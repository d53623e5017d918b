/*
 * Gathers the pending changes of access privileges and of seven kinds of links to them from one
 * entity manager into the caller's data set. It keeps no state and returns nothing: the result is
 * what the eight calls add to that set, in a fixed order.
 */
#include "accesscontrol/PrivilegeChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/Truck_TruckPrivilegesRelation.h"
#include "sarvik/db/Truck_VehicleGroupPrivilegesRelation.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

namespace sarvik::client {

void addPrivilegeChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes)
{
    manager.addEntityChangesToDataSet<db::AccessPrivilege>(changes);
    // The links refer to privileges, so they follow them: whoever reads the set in order meets a
    // new privilege before a link that names it.
    manager.addRelationChangesToDataSet<db::AccessGroupPrivilegesRelation>(changes);
    manager.addRelationChangesToDataSet<db::UserPrivilegesRelation>(changes);
    manager.addRelationChangesToDataSet<db::Truck_TruckPrivilegesRelation>(changes);
    manager.addRelationChangesToDataSet<db::Truck_VehicleGroupPrivilegesRelation>(changes);
    manager.addRelationChangesToDataSet<db::ZonePrivilegesRelation>(changes);
    manager.addRelationChangesToDataSet<db::ReaderPrivilegesRelation>(changes);
    manager.addRelationChangesToDataSet<db::PrivilegesTimeProfileRelation>(changes);
}

} // namespace sarvik::client
