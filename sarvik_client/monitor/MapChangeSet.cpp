#include "monitor/MapChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"

namespace sarvik::client {

void addMapChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes)
{
    manager.addEntityChangesToDataSet<db::Map>(changes);
    manager.addRelationChangesToDataSet<db::MapDoorRelation>(changes);
    manager.addRelationChangesToDataSet<db::MapACURelation>(changes);
    manager.addRelationChangesToDataSet<db::MapCameraRelation>(changes);
}

void clearMapObjects(db::Map& map)
{
    // Each link with its relation: an entity alone matches none of them.
    map.clearDoors();
    map.clearAcus();
    map.clearCameras();
}

} // namespace sarvik::client
