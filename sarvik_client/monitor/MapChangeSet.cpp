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
    for (const auto& door : map.getDoors())
        map.removeDoor(door);
    for (const auto& acu : map.getAcus())
        map.removeAcu(acu);
    for (const auto& camera : map.getCameras())
        map.removeCamera(camera);
}

} // namespace sarvik::client
