#include "maps/ACUMapObject.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"

namespace sarvik::client {

ACUMapObject::ACUMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const ACUAndRelation& acu, QPixmap picture,
                           int x, int y)
    : MapEntity(widget, std::move(map), std::move(picture), x, y), acuEntity(acu.first),
      acuRelation(std::make_shared<db::MapACURelation>(acu.second ? *acu.second : db::MapACURelation()))
{
}

ACUMapObject::~ACUMapObject() = default;

bool ACUMapObject::writeToMap(std::shared_ptr<db::Map>)
{
    return true;
}

void ACUMapObject::setPosition(int x, int y)
{
    MapEntity::setPosition(x, y);
}

int ACUMapObject::entityId() const
{
    return acuEntity ? acuEntity->getId() : -1;
}

void ACUMapObject::showContextMenu(MapWidget*, const QPoint&) {}

void ACUMapObject::storeColorization(int) {}

int ACUMapObject::entityType() const
{
    return 0;
}

std::shared_ptr<db::ACU> ACUMapObject::acu() const
{
    return acuEntity;
}

db::MapACURelation ACUMapObject::relation() const
{
    return *acuRelation;
}

} // namespace sarvik::client
