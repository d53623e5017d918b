#include "maps/AlertCircle.h"

#include "maps/DoorMapObject.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/Map.h"

#include <QPainter>

namespace sarvik::client {

AlertCircle::AlertCircle(std::shared_ptr<db::Map> map, MapObject* owner, std::shared_ptr<common::EventProjection> alert,
                         int radius)
    : MapObject(std::move(map), 0, 0), ringRadius(radius), ringOwner(owner), ringAlert(std::move(alert))
{
    if (auto* door = qobject_cast<DoorMapObject*>(owner))
        door->addAlertCircle(this);
}

AlertCircle::~AlertCircle() = default;

void AlertCircle::paint(QPainter& painter)
{
    const QPoint centre = position() + (ringOwner ? ringOwner->position() : QPoint());
    const int r = drawnRadius();
    painter.setPen(QPen(QColor(192, 64, 64, 255)));
    painter.setBrush(QBrush(QColor(255, 64, 64, 128), Qt::SolidPattern));
    painter.drawEllipse(centre, r, r);
}

bool AlertCircle::writeToMap(std::shared_ptr<db::Map>)
{
    return true;
}

MapObject* AlertCircle::owner() const
{
    return ringOwner;
}

std::shared_ptr<common::EventProjection> AlertCircle::alert() const
{
    return ringAlert;
}

int AlertCircle::radius() const
{
    return ringRadius;
}

void AlertCircle::setRadius(int radius)
{
    ringRadius = radius;
}

int AlertCircle::ownerEntityId() const
{
    const auto* entity = qobject_cast<const MapEntity*>(ringOwner);
    return entity ? entity->entityId() : 0;
}

int AlertCircle::drawnRadius() const
{
    return int(ringRadius * sizeFactor(sizeStep));
}

} // namespace sarvik::client
