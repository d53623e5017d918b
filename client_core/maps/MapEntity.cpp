#include "maps/MapEntity.h"

#include "sarvik/db/Map.h"

#include <QPainter>

namespace sarvik::client {

MapEntity::MapEntity(MapWidget* widget, std::shared_ptr<db::Map> map, QPixmap picture, int x, int y)
    : MapObject(std::move(map), x, y), entityPicture(std::move(picture)), widget(widget)
{
    setColorization(0);
}

MapEntity::~MapEntity() = default;

void MapEntity::setScale(double scale)
{
    MapObject::setScale(scale);
    updateSize();
}

void MapEntity::updateSize()
{
    const double factor = sizeFactor(sizeStep);
    objectWidth = int(entityPicture.width() * factor);
    objectHeight = int(entityPicture.height() * factor);
}

QRect MapEntity::boundingRect() const
{
    return {topLeft(), QSize(objectWidth, objectHeight)};
}

void MapEntity::paint(QPainter&) {}

bool MapEntity::contains(const QPoint& point) const
{
    return boundingRect().contains(point);
}

bool MapEntity::isSelectable() const
{
    return true;
}

void MapEntity::showContextMenu(MapWidget*, const QPoint&) {}

void MapEntity::storeColorization(int) {}

void MapEntity::paintLabel(QPainter&, QString) {}

void MapEntity::paintSelection(QPainter&) {}

void MapEntity::refreshImage() {}

void MapEntity::setLabel(const QString& label)
{
    labelText = label;
}

QString MapEntity::label() const
{
    return labelText;
}

void MapEntity::setMask(const QImage& mask)
{
    maskImage = mask;
}

void MapEntity::setColorization(unsigned int) {}

void MapEntity::reapplyColorization() {}

void MapEntity::pickColor(const QString&) {}

QPixmap MapEntity::picture() const
{
    return entityPicture;
}

QPixmap MapEntity::colouredMask() const
{
    return tintedMask;
}

QColor MapEntity::colour() const
{
    return tint;
}

bool MapEntity::usesDefaultColor() const
{
    return followsDefault;
}

MapWidget* MapEntity::mapWidget() const
{
    return widget;
}

void MapEntity::setMapWidget(MapWidget* value)
{
    widget = value;
}

void MapEntity::setPicture(const QPixmap& picture)
{
    entityPicture = picture;
    updateSize();
}

void MapEntity::announceUnsaved() {}

void MapEntity::recolorMask() {}

} // namespace sarvik::client
