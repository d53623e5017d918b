#include "maps/DoorMapObject.h"

#include "maps/AlertCircle.h"

#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapDoorRelation.h"

namespace sarvik::client {

DoorMapObject::DoorMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const DoorAndRelation& door,
                             QPixmap picture, int x, int y)
    : MapEntity(widget, std::move(map), std::move(picture), x, y), doorEntity(door.first),
      doorRelation(std::make_shared<db::MapDoorRelation>(door.second ? *door.second : db::MapDoorRelation())),
      doorStatus(std::make_shared<db::DoorStatus>())
{
}

DoorMapObject::~DoorMapObject() = default;

bool DoorMapObject::writeToMap(std::shared_ptr<db::Map>)
{
    return true;
}

void DoorMapObject::setPosition(int x, int y)
{
    MapEntity::setPosition(x, y);
}

int DoorMapObject::entityId() const
{
    return doorEntity ? doorEntity->getId() : -1;
}

void DoorMapObject::showContextMenu(MapWidget*, const QPoint&) {}

void DoorMapObject::storeColorization(int) {}

int DoorMapObject::entityType() const
{
    return 24;
}

void DoorMapObject::refreshImage() {}

std::shared_ptr<db::Door> DoorMapObject::door() const
{
    return doorEntity;
}

db::MapDoorRelation DoorMapObject::relation() const
{
    return *doorRelation;
}

std::shared_ptr<db::DoorStatus> DoorMapObject::status() const
{
    return doorStatus;
}

void DoorMapObject::setStatus(const db::DoorStatus&) {}

void DoorMapObject::addAlertCircle(MapObject*) {}

bool DoorMapObject::removeAlertCircle(MapObject*)
{
    return false;
}

bool DoorMapObject::hasAlertCircle() const
{
    return false;
}

QList<AlertCircle*> DoorMapObject::alertCircles() const
{
    return {};
}

void DoorMapObject::deleteFromMap(MapWidget*) {}

void DoorMapObject::viewCameras(std::shared_ptr<db::Door>) {}

} // namespace sarvik::client
