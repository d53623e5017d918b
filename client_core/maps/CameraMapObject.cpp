#include "maps/CameraMapObject.h"

#include "sarvik/db/Camera.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapCameraRelation.h"

#include <QMouseEvent>

namespace sarvik::client {

CameraMapObject::CameraMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const CameraAndRelation& camera,
                                 int x, int y)
    : MapEntity(widget, std::move(map), QPixmap(QStringLiteral(":/images/doors/camera.png")), x, y),
      cameraEntity(camera.first),
      cameraRelation(std::make_shared<db::MapCameraRelation>(camera.second ? *camera.second : db::MapCameraRelation()))
{
}

CameraMapObject::~CameraMapObject() = default;

bool CameraMapObject::writeToMap(std::shared_ptr<db::Map>)
{
    return true;
}

void CameraMapObject::setPosition(int x, int y)
{
    MapEntity::setPosition(x, y);
}

int CameraMapObject::entityId() const
{
    return cameraEntity ? cameraEntity->getId() : -1;
}

void CameraMapObject::paint(QPainter& painter)
{
    MapEntity::paint(painter);
}

bool CameraMapObject::mousePressed(QMouseEvent*)
{
    return false;
}

bool CameraMapObject::mouseReleased(QMouseEvent*)
{
    return false;
}

bool CameraMapObject::mouseMoved(QMouseEvent*)
{
    return false;
}

void CameraMapObject::showContextMenu(MapWidget*, const QPoint&) {}

void CameraMapObject::storeColorization(int) {}

int CameraMapObject::entityType() const
{
    return 117;
}

void CameraMapObject::reloadFromRelation() {}

std::shared_ptr<db::Camera> CameraMapObject::camera() const
{
    return cameraEntity;
}

db::MapCameraRelation CameraMapObject::relation() const
{
    return *cameraRelation;
}

QPoint CameraMapObject::handlePoint() const
{
    return position();
}

bool CameraMapObject::isOnHandle(const QPoint&) const
{
    return false;
}

QPoint CameraMapObject::toImagePoint(const QPoint& widgetPoint) const
{
    return widgetPoint;
}

bool CameraMapObject::isRotating() const
{
    return rotating;
}

bool CameraMapObject::editing() const
{
    return false;
}

void CameraMapObject::showCursor(Qt::CursorShape) {}

void CameraMapObject::releaseCursor() {}

void CameraMapObject::openView() {}

} // namespace sarvik::client
