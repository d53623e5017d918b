#include "accesscontrol/InterlockChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACUInterlockConfigRelation.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"

namespace sarvik::client {

void addInterlockChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes)
{
    manager.addEntityChangesToDataSet<db::InterlockConfig>(changes);
    manager.addRelationChangesToDataSet<db::InterlockConfigDoorsRelation>(changes);
    manager.addRelationChangesToDataSet<db::ACUInterlockConfigRelation>(changes);
}

} // namespace sarvik::client
