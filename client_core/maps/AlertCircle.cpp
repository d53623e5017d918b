#include "maps/AlertCircle.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/Map.h"

namespace sarvik::client {

AlertCircle::AlertCircle(std::shared_ptr<db::Map> map, MapObject* owner, std::shared_ptr<common::EventProjection> alert,
                         int radius)
    : MapObject(std::move(map), 0, 0), ringRadius(radius), ringOwner(owner), ringAlert(std::move(alert))
{
}

AlertCircle::~AlertCircle() = default;

void AlertCircle::paint(QPainter&) {}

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
    return 0;
}

int AlertCircle::drawnRadius() const
{
    return int(ringRadius * sizeFactor(sizeStep));
}

} // namespace sarvik::client
