#include "maps/MapObject.h"

#include "sarvik/db/Map.h"

#include <QMouseEvent>

namespace sarvik::client {

MapObject::MapObject(std::shared_ptr<db::Map> map, int x, int y) : mapEntity(std::move(map)), x(x), y(y) {}

MapObject::~MapObject() = default;

QPoint MapObject::position() const
{
    return {x, y};
}

void MapObject::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}

double MapObject::scale() const
{
    return sizeStep;
}

void MapObject::setScale(double scale)
{
    sizeStep = scale;
}

QRect MapObject::boundingRect() const
{
    return {x, y, objectWidth, objectHeight};
}

int MapObject::entityId() const
{
    return -1;
}

bool MapObject::contains(const QPoint& point) const
{
    return point == position();
}

bool MapObject::isSelectable() const
{
    return false;
}

void MapObject::showContextMenu(MapWidget*, const QPoint&)
{
    emit contextMenuExecuted(this);
}

QPoint MapObject::topLeft() const
{
    return {int(x - objectWidth * 0.5), int(y - objectHeight * 0.5)};
}

bool MapObject::mousePressed(QMouseEvent*)
{
    return false;
}

bool MapObject::mouseReleased(QMouseEvent*)
{
    return false;
}

bool MapObject::mouseMoved(QMouseEvent*)
{
    return false;
}

std::shared_ptr<db::Map> MapObject::map() const
{
    return mapEntity;
}

void MapObject::setMap(std::shared_ptr<db::Map> map)
{
    mapEntity = std::move(map);
}

bool MapObject::isSelected() const
{
    return selected;
}

void MapObject::setSelected(bool value)
{
    selected = value;
}

int MapObject::width() const
{
    return objectWidth;
}

int MapObject::height() const
{
    return objectHeight;
}

double MapObject::sizeFactor(double step)
{
    return step * 0.25 + 1;
}

} // namespace sarvik::client
