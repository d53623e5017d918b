#include "maps/MapWidget.h"

#include "injection/InjectorHelper.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"

#include <QScrollArea>

namespace sarvik::client {

MapWidget::MapWidget(QScrollArea* scrollArea, std::shared_ptr<db::Map> map, int hPos, int vPos,
                     std::shared_ptr<EntityManager> entityManager, std::shared_ptr<core::IAlertsManager> alertsManager)
    : QWidget(scrollArea), qorb::common::TaskManager<qorb::common::CancellableOnly>(
                               InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()),
      scrollArea(scrollArea), uploadFileService(InjectorHelper::getInstance()->get<common::IUploadFileService>()),
      entityManager(std::move(entityManager)), alertsManager(std::move(alertsManager)), shownMap(std::move(map)),
      hPosition(hPos), vPosition(vPos)
{
}

MapWidget::~MapWidget() = default;

void MapWidget::loadMapImage() {}
bool MapWidget::isMapImageReady() const
{
    return mapImageReady;
}
const QPixmap& MapWidget::mapImage() const
{
    return picture;
}
void MapWidget::applyZoomLevel(double, bool) {}
double MapWidget::zoomLevel() const
{
    return shownMap ? shownMap->getZoomLevel() : 1.0;
}
void MapWidget::setObjectScale(double value, bool)
{
    scale = value;
}
double MapWidget::objectScale() const
{
    return scale;
}
void MapWidget::updateSize(bool) {}
void MapWidget::setEditable(bool value)
{
    editable = value;
}
bool MapWidget::isEditable() const
{
    return editable;
}
std::shared_ptr<db::Map> MapWidget::map() const
{
    return shownMap;
}
void MapWidget::setHPos(int value)
{
    hPosition = value;
}
void MapWidget::setVPos(int value)
{
    vPosition = value;
}
int MapWidget::hPos() const
{
    return hPosition;
}
int MapWidget::vPos() const
{
    return vPosition;
}
void MapWidget::centerOnObject(MapObject*, bool) {}
MapObject* MapWidget::focusObject() const
{
    return focused;
}
void MapWidget::setFocusObject(MapObject* object)
{
    focused = object;
}
void MapWidget::selectObject(db::EntityType, int) {}
void MapWidget::deselectAll() {}
MapEntity* MapWidget::findMapObject(db::EntityType, int) const
{
    return nullptr;
}
std::shared_ptr<db::Door> MapWidget::doorAt(const QPoint&) const
{
    return nullptr;
}
const QList<MapObject*>& MapWidget::mapObjects() const
{
    return objects;
}
bool MapWidget::writeObjectsToMap()
{
    return true;
}
void MapWidget::refreshObjectImages() {}
void MapWidget::applyDefaultColorization() {}
void MapWidget::removeMapObject(MapObject*) {}
MapEntity* MapWidget::addDoorObject(const DoorPair&, bool)
{
    return nullptr;
}
MapEntity* MapWidget::addControllerObject(const ControllerPair&, bool)
{
    return nullptr;
}
MapEntity* MapWidget::addCameraObject(const CameraPair&, bool)
{
    return nullptr;
}
void MapWidget::addAlertCircleIfNeeded(DoorMapObject*) {}
void MapWidget::setAlertsManager(std::shared_ptr<core::IAlertsManager> manager)
{
    alertsManager = std::move(manager);
}
MapWidget::AlertPtr MapWidget::findAlertForDoor(const std::shared_ptr<db::Door>&) const
{
    return nullptr;
}
void MapWidget::eventHandler_doorStatusChanged(int, std::shared_ptr<db::DoorStatus>) {}
void MapWidget::eventHandler_acuChanged(int) {}
void MapWidget::eventHandler_doorsStatusChanged(QMap<int, std::shared_ptr<db::DoorStatus>>) {}
void MapWidget::eventHandler_acusChanged(QList<int>) {}
void MapWidget::eventHandler_alertReceived(int, int) {}
bool MapWidget::onEntityDropped(std::shared_ptr<db::Entity>, QDropEvent*)
{
    return false;
}
void MapWidget::refreshAlertCircles() {}
void MapWidget::onDoorEventReceived(int) {}
void MapWidget::onDoorsEventReceived(QList<int>) {}
void MapWidget::onAlertReceived() {}
void MapWidget::paintEvent(QPaintEvent*) {}
void MapWidget::mousePressEvent(QMouseEvent*) {}
void MapWidget::mouseReleaseEvent(QMouseEvent*) {}
void MapWidget::mouseMoveEvent(QMouseEvent*) {}
void MapWidget::wheelEvent(QWheelEvent*) {}
void MapWidget::keyPressEvent(QKeyEvent*) {}
void MapWidget::keyReleaseEvent(QKeyEvent*) {}
void MapWidget::dragEnterEvent(QDragEnterEvent*) {}
void MapWidget::dragMoveEvent(QDragMoveEvent*) {}
void MapWidget::dropEvent(QDropEvent*) {}
void MapWidget::setMapImage(const QPixmap&) {}
void MapWidget::addObjectsOfMap() {}
DoorMapObject* MapWidget::doorObject(int) const
{
    return nullptr;
}
QPoint MapWidget::toImagePoint(const QPoint& point) const
{
    return point;
}
bool MapWidget::canMoveObjects() const
{
    return false;
}
void MapWidget::writeScrollPositions() const {}

} // namespace sarvik::client
