/*
 * Fills the caller's data set in place and returns nothing; with withMemberships false, edited
 * group memberships are left out and only the Administrator changes are added.
 */
#include "settings/OperatorChangeSet.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::client {

void addOperatorChanges(EntityManager& entityManager, const std::shared_ptr<common::DataSet>& dataSet,
                        bool withMemberships)
{
    entityManager.addEntityChangesToDataSet<db::Administrator>(dataSet);
    if (withMemberships)
        entityManager.addRelationChangesToDataSet<db::AdminGroupRelation>(dataSet);
}

} // namespace sarvik::client
