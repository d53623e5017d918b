/*
 * Shows a zoomable floor map with doors, controllers, cameras and alert rings, and lets them be
 * selected, moved and dropped onto it. The constructor starts loading the picture, builds the
 * objects from the map's relations and then connects the alerts; a stored picture arrives later,
 * and painting and drops wait for it. Door statuses and alerts refresh object pictures, add or
 * remove rings and repaint. The object list ties this together: it is painted from front to back
 * of the list, and a press picks the first object hit. writeObjectsToMap() rebuilds the map's
 * relations from that list.
 */
#include "maps/MapWidget.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "maps/ACUMapObject.h"
#include "maps/AlertCircle.h"
#include "maps/CameraMapObject.h"
#include "maps/DoorMapObject.h"
#include "maps/MapPictureCache.h"
#include "maps/MapPictureReader.h"
#include "models/EntityModelMimeData.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"
#include "sarvik/db/Reader.h"

#include <QDebug>
#include <QDropEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QUuid>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace sarvik::client {

namespace {

const QString resourcePrefix = QStringLiteral(":/");
constexpr int alertCircleRadius = 100;
// Orientation and field of view of a newly placed camera, sixteenths of a degree.
constexpr int newCameraOrientation = 960;
// In degrees: 1440 / 16 = 90 for the field of view, and 960 / 16 = 60 for the orientation above.
constexpr int newCameraFieldOfView = 1440;

// Rounds to the nearest pixel, halves away from zero: 101 at zoom 2 is 50.5 and gives 51. The zoom
// must not be 0.
int roundedDiv(int value, double zoom)
{
    return int(std::lround(value / zoom));
}

// Door pictures are a few resources, drawn again on every status change:
// decoded once.
QPixmap doorPicture(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door,
                    const std::shared_ptr<db::DoorStatus>& status)
{
    return MapPictureCache::pixmap(doorhelper::getDoorImageResource(alerts, door, status));
}

QPixmap doorPicture(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door)
{
    // Without a door there is no status to ask for, so a null one is passed on.
    return doorPicture(alerts, door, door ? door->getCurrentStatus(common::EntityQueryMethod::All) : nullptr);
}

// The stored picture, fetched and decoded on a worker; a picture that is
// too large is refused before it is decoded.
std::shared_ptr<qorb::common::AsyncFunction<QImage>> storedPicture(const QUuid& fileId,
                                                                   std::shared_ptr<common::IUploadFileService> service,
                                                                   qorb::common::AsyncTaskService& tasks)
{
    // The id and the service are captured by value, because the function runs after this call has
    // returned and must not depend on the caller's variables.
    return tasks.createFunction<QImage>([fileId, service = std::move(service)](auto task) {
        // Shared between the download's callback, which fills it, and the code after runSync(),
        // which reads it. If nothing arrives it stays empty, and the reader reports it as
        // unreadable.
        const auto bytes = std::make_shared<QByteArray>();
        const auto download = service->getFile(fileId);
        download->onFinished([bytes](QByteArray content) { *bytes = std::move(content); }, false);
        download->runSync(true);
        const auto read = MapPictureReader::readData(*bytes);
        if (!read.isOk())
            qCWarning(lcPorvaneCore) << "Map picture refused:" << fileId
                                     << (read.error == MapPictureReader::Error::TooLarge ? "too large" : "unreadable");
        // A refused picture is set as well, as a null image; setMapImage() then leaves
        // mapImageReady false.
        task->setResult(read.image);
    });
}

} // namespace

// Starts the picture load before the objects exist and connects the alerts after them. The
// assertion names the services this class cannot do without; the map, the entity manager and the
// alerts manager may be null and are checked where they are used.
MapWidget::MapWidget(const MapServices& services, QScrollArea* scrollArea, std::shared_ptr<db::Map> map, int hPos,
                     int vPos, std::shared_ptr<EntityManager> entityManager)
    : QWidget(scrollArea), qorb::common::TaskManager<qorb::common::CancellableOnly>(services.taskService),
      scrollArea(scrollArea), uploadFileService(services.uploadFileService), entityManager(std::move(entityManager)),
      shownMap(std::move(map)), hPosition(hPos), vPosition(vPos), mapServices(services)
{
    Q_ASSERT(services.taskService && services.uploadFileService && services.authContext);
    // Under the name the signal declares, for spies and queued connections.
    qRegisterMetaType<Helper::Status>("Helper::Status");
    // Focus comes by wheel, click or Tab. The widget needs it because zooming depends on the Ctrl
    // key events that reach it.
    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(false);
    // Without tracking, moves arrive only while a button is held, and the door tooltips would not
    // follow the pointer.
    setMouseTracking(true);
    loadMapImage();
    setObjectScale(shownMap ? shownMap->getDefaultDoorSize() : 0, false);
    addObjectsOfMap();
    // The doors were added while no manager was set, so they have no rings yet. This call walks
    // them again, adds the rings and refreshes their pictures.
    setAlertsManager(services.alertsManager);
    refreshAlertCircles();
}

MapWidget::~MapWidget()
{
    // Running tasks are cancelled first, since their callbacks work on this widget. The objects
    // are deleted next, while the members of the widget still exist.
    cancelAll();
    qDeleteAll(objects);
    objects.clear();
}

void MapWidget::addObjectsOfMap()
{
    if (!shownMap)
        return;
    // Doors, controllers and cameras enter the list in this order, which decides what is painted
    // over what and what a press finds first. A relation that is missing is replaced by a default
    // one, so the object is still created.
    for (const auto& [door, relation] : shownMap->getDoors<1>(Current))
        addDoorObject({door, relation ? *relation : db::MapDoorRelation()}, false);
    for (const auto& [controller, relation] : shownMap->getAcus<1>(Current))
        addControllerObject({controller, relation ? *relation : db::MapACURelation()}, false);
    for (const auto& [camera, relation] : shownMap->getCameras<1>(Current))
        addCameraObject({camera, relation ? *relation : db::MapCameraRelation()}, false);
}

void MapWidget::loadMapImage()
{
    const QString url = shownMap ? shownMap->getImageUrl() : QString();
    // Only the program's own resources are read by name: a path stored in
    // the database could name any file of this computer.
    if (url.startsWith(resourcePrefix)) {
        // A resource is loaded at once, so during construction imageLoaded is emitted before a
        // caller can connect to it; isMapImageReady() tells the state afterwards.
        setMapImage(QPixmap(url));
        return;
    }
    const QUuid fileId(url);
    // Text that is no UUID gives a null id. An empty address simply means a map without a picture
    // and is not logged.
    if (fileId.isNull()) {
        if (!url.isEmpty())
            qCWarning(lcPorvaneCore) << "Map picture is not a stored file:" << url;
        return;
    }
    const auto task = storedPicture(fileId, uploadFileService, *getTaskService());
    // The worker delivers a QImage, which may be made on any thread; the QPixmap is built here, in
    // the callback bound to this widget.
    task->onFinished(this, [this](QImage image) { setMapImage(QPixmap::fromImage(image)); });
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, tr("Please wait..."), false), false);
    task->runManaged(this);
}

void MapWidget::setMapImage(const QPixmap& image)
{
    picture = image;
    // For a null picture paintEvent() draws nothing, so the opaque attribute below has to be off
    // for Qt to fill the background.
    mapImageReady = !picture.isNull();
    // An opaque picture covers the whole widget: what lies behind need not
    // be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, mapImageReady && !picture.hasAlphaChannel());
    // The widget's size derives from the new picture, so it is set before painting, and without a
    // repaint of its own to avoid painting twice.
    updateSize(false);
    repaint();
    emit imageLoaded();
}

bool MapWidget::isMapImageReady() const
{
    return mapImageReady;
}

const QPixmap& MapWidget::mapImage() const
{
    return picture;
}

void MapWidget::applyZoomLevel(double zoom, bool repaint)
{
    // The zoom lives in the map, not in the widget. It has to be stored before updateSize(), which
    // reads it back through zoomLevel(); without a map the level stays 1.0.
    if (shownMap)
        shownMap->setZoomLevel(zoom);
    updateSize(repaint);
    emit scaleChanged(zoom);
}

double MapWidget::zoomLevel() const
{
    return shownMap ? shownMap->getZoomLevel() : 1.0;
}

void MapWidget::setObjectScale(double value, bool repaint)
{
    // This is a size step, not a factor: sizeFactor() makes 2 × 0.25 + 1 = 1.5 of step 2. The
    // value is kept here and passed to the objects when they are painted.
    scale = std::clamp(value, minimumObjectScale, maximumObjectScale);
    qCDebug(lcPorvaneCore).nospace() << "Set DOOR Scale: " << scale;
    if (repaint)
        this->repaint();
}

double MapWidget::objectScale() const
{
    return scale;
}

void MapWidget::updateSize(bool repaint)
{
    const double zoom = zoomLevel();
    // Fractions are cut off: a picture of 1000 × 801 at zoom 0.5 gives 500 × 400. Equal minimum
    // and maximum then fix the widget at that size, so that the scroll area scrolls instead of
    // stretching it.
    const QSize size(int(picture.width() * zoom), int(picture.height() * zoom));
    setMinimumSize(size);
    setMaximumSize(size);
    if (repaint)
        this->repaint();
}

void MapWidget::setEditable(bool value)
{
    // Two effects hang on this flag: drops are accepted or not at once, while moving an object
    // also needs the privilege checked in mayMoveObjects().
    editable = value;
    setAcceptDrops(value);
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
    // The position is recorded and stored, but the scroll bars are not moved from here.
    hPosition = value;
    writeScrollPositions();
}

void MapWidget::setVPos(int value)
{
    vPosition = value;
    writeScrollPositions();
}

int MapWidget::hPos() const
{
    return hPosition;
}

int MapWidget::vPos() const
{
    return vPosition;
}

void MapWidget::writeScrollPositions() const
{
    // The settings key contains the map's id, for instance maps/7/hPos for id 7, so a map that is
    // not persistent is left out.
    if (!shownMap || !shownMap->isPersistent())
        return;
    const QString prefix = QStringLiteral("maps/%1/").arg(shownMap->getId());
    QSettings settings;
    settings.setValue(prefix + QStringLiteral("hPos"), hPosition);
    settings.setValue(prefix + QStringLiteral("vPos"), vPosition);
}

void MapWidget::centerOnObject(MapObject* object, bool remember)
{
    if (!object)
        return;
    if (remember)
        focused = object;
    const double zoom = zoomLevel();
    // Object positions are image pixels, the scroll area wants widget pixels: x 400 at zoom 0.5
    // becomes 200.
    const QPoint at(int(object->position().x() * zoom), int(object->position().y() * zoom));
    const QWidget* view = parentWidget();
    // With margins of half the view on each side there is no slack left, so the point moves to the
    // middle as far as the scroll range allows.
    if (scrollArea && view)
        scrollArea->ensureVisible(at.x(), at.y(), view->width() / 2, view->height() / 2);
}

MapObject* MapWidget::focusObject() const
{
    return focused;
}

void MapWidget::setFocusObject(MapObject* object)
{
    focused = object;
}

void MapWidget::selectObject(db::EntityType entityType, int entityId)
{
    // The earlier selection is cleared even when nothing matches below; selectionChanged is
    // emitted only for an object that was found.
    deselectAll();
    if (MapEntity* object = findMapObject(entityType, entityId)) {
        object->setSelected(true);
        emit selectionChanged(object);
    }
    repaint();
}

void MapWidget::deselectAll()
{
    for (MapObject* object : qAsConst(objects))
        object->setSelected(false);
}

MapEntity* MapWidget::findMapObject(db::EntityType entityType, int entityId) const
{
    for (MapObject* object : objects) {
        auto* entity = qobject_cast<MapEntity*>(object);
        // An id counts only together with its type, since door 5 and camera 5 are different
        // entities. The first match in list order is returned.
        if (entity && entity->entityType() == int(entityType) && entity->entityId() == entityId)
            return entity;
    }
    return nullptr;
}

DoorMapObject* MapWidget::doorObject(int doorId) const
{
    // The unchecked cast holds as long as objects reporting the Door type are DoorMapObjects, as
    // addDoorObject() creates them. A failed search stays null through the cast.
    return static_cast<DoorMapObject*>(findMapObject(db::EntityType::Door, doorId));
}

std::shared_ptr<db::Door> MapWidget::doorAt(const QPoint& widgetPoint) const
{
    const QPoint point = toImagePoint(widgetPoint);
    const double factor = MapObject::sizeFactor(scale);
    for (auto it = doorRelations.cbegin(); it != doorRelations.cend(); ++it) {
        // Where the door is now: a moved door is found at its new place, a
        // removed one no more.
        const DoorMapObject* object = doorObject(it.key());
        // removeMapObject() leaves the entries in doorRelations and doorImages, so a relation
        // alone does not prove that the door is still shown.
        if (!object)
            continue;
        const QPixmap image = doorImages.value(it.key());
        // The stored picture is enlarged by the size step and centred on the position: 32 pixels
        // wide at factor 1.5 gives 48, which at x 100 covers 76 to 123.
        const int width = int(image.width() * factor);
        const int height = int(image.height() * factor);
        const QRect rect(int(object->position().x() - width * 0.5), int(object->position().y() - height * 0.5), width,
                         height);
        if (rect.contains(point))
            return it.value().first;
    }
    return nullptr;
}

const QList<MapObject*>& MapWidget::mapObjects() const
{
    return objects;
}

QPoint MapWidget::toImagePoint(const QPoint& widgetPoint) const
{
    const double zoom = zoomLevel();
    // Undoes the painter's scaling: widget x 300 at zoom 1.5 is image x 200.
    return {roundedDiv(widgetPoint.x(), zoom), roundedDiv(widgetPoint.y(), zoom)};
}

bool MapWidget::writeObjectsToMap()
{
    if (!shownMap)
        return true;
    // The relations present are removed first and the objects then write their own. An object
    // taken off the widget thereby disappears from the map too, and a moved one is not left at its
    // old place.
    for (const auto& [door, relation] : shownMap->getDoors<1>(Current))
        shownMap->removeDoor(door, relation);
    for (const auto& [controller, relation] : shownMap->getAcus<1>(Current))
        shownMap->removeAcu(controller, relation);
    for (const auto& [camera, relation] : shownMap->getCameras<1>(Current))
        shownMap->removeCamera(camera, relation);
    for (MapObject* object : qAsConst(objects))
        object->writeToMap(shownMap);
    return true;
}

void MapWidget::refreshObjectImages()
{
    for (MapObject* object : qAsConst(objects))
        if (auto* entity = qobject_cast<MapEntity*>(object))
            entity->refreshImage();
}

void MapWidget::applyDefaultColorization()
{
    for (MapObject* object : qAsConst(objects))
        if (auto* entity = qobject_cast<MapEntity*>(object))
            entity->reapplyColorization();
    // One repaint after the loop serves all objects together.
    repaint();
}

// Takes an object out in a fixed order: its rings, its map, the list, the remembered pointers, the
// signal and last the object itself. The pointer stays usable until control returns to the event
// loop, but callers should not keep it.
void MapWidget::removeMapObject(MapObject* object)
{
    if (!object)
        return;
    // A ring draws around its door: it must not outlive it.
    if (auto* door = qobject_cast<DoorMapObject*>(object))
        dropAlertCircles(door);
    object->setMap(nullptr);
    // The answer decides about the deletion below: an object that was not in the list is not this
    // widget's to delete.
    const bool listed = objects.removeOne(object);
    // The widget remembers plain pointers for focus and dragging. They would dangle once the
    // object is deleted, and the next mouse move would use them.
    if (focused == object)
        focused = nullptr;
    if (dragTarget == object) {
        dragTarget = nullptr;
        dragging = false;
    }
    // Emitted before the deletion is scheduled, so listeners can still read the entity's type and
    // id.
    if (auto* entity = qobject_cast<MapEntity*>(object))
        emit mapEntityChanged(entity, Helper::Status::Removed);
    // Deleted later rather than at once, so that a handler of the object that is still on the call
    // stack, such as its context menu, can finish.
    if (listed)
        object->deleteLater();
}

void MapWidget::dropAlertCircles(DoorMapObject* doorObject)
{
    for (AlertCircle* circle : doorObject->alertCircles()) {
        // The door forgets the ring before the ring is scheduled for deletion, so it keeps no
        // pointer to it.
        doorObject->removeAlertCircle(circle);
        circle->setMap(nullptr);
        if (objects.removeOne(circle))
            circle->deleteLater();
    }
}

MapEntity* MapWidget::addDoorObject(const DoorPair& door, bool repaint)
{
    if (!door.first)
        return nullptr;
    const int id = door.first->getId();
    // A door appears once on the widget. Adding it again replaces its object, for instance when it
    // is dropped a second time on the same map, and listeners then see Removed followed by Added.
    if (MapEntity* existing = findMapObject(db::EntityType::Door, id)) {
        qCDebug(lcPorvaneCore) << "entity map object exists!";
        removeMapObject(existing);
    } else {
        qCDebug(lcPorvaneCore) << "entity map object does not exist!";
    }
    const QPixmap image = doorPicture(alertsManager.get(), door.first);
    auto* object = new DoorMapObject(this, shownMap, door, image, 0, 0);
    objects.append(object);
    // The ring needs the door object as its owner and is appended after it, so it is painted later
    // than its door.
    addAlertCircleIfNeeded(object);
    doorRelations.insert(id, door);
    doorImages.insert(id, image);
    if (repaint)
        this->repaint();
    // Emitted last, when the list and both tables already know the door, so a listener can look it
    // up at once.
    emit mapEntityChanged(object, Helper::Status::Added);
    return object;
}

MapEntity* MapWidget::addControllerObject(const ControllerPair& controller, bool repaint)
{
    if (!controller.first)
        return nullptr;
    const int id = controller.first->getId();
    // The same replacement as for doors: the old object goes first, so that two objects never
    // share one controller id here.
    if (MapEntity* existing = findMapObject(db::EntityType::ACU, id)) {
        qCDebug(lcPorvaneCore) << "entity map object exists!";
        removeMapObject(existing);
    } else {
        qCDebug(lcPorvaneCore) << "entity map object not exists!";
    }
    const QPixmap image = QPixmap::fromImage(ACUHelper::getACUImage(controller.first));
    auto* object = new ACUMapObject(this, shownMap, controller, image, 0, 0);
    objects.append(object);
    controllerRelations.insert(id, controller);
    controllerImages.insert(id, image);
    if (repaint)
        this->repaint();
    emit mapEntityChanged(object, Helper::Status::Added);
    return object;
}

MapEntity* MapWidget::addCameraObject(const CameraPair& camera, bool repaint)
{
    if (!camera.first)
        return nullptr;
    // Cameras have no table of relations or pictures in this class; the object list alone tells
    // whether one is already placed.
    if (MapEntity* existing = findMapObject(db::EntityType::Camera, camera.first->getId()))
        removeMapObject(existing);
    auto* object = new CameraMapObject(this, shownMap, camera, 0, 0);
    object->setMapWidget(this);
    objects.append(object);
    if (repaint)
        this->repaint();
    emit mapEntityChanged(object, Helper::Status::Added);
    return object;
}

void MapWidget::addAlertCircleIfNeeded(DoorMapObject* doorObject)
{
    if (!doorObject || doorObject->hasAlertCircle())
        return;
    // The first alert that names the door gets the ring. Further alerts for it add none as long as
    // hasAlertCircle() holds.
    if (const AlertPtr alert = findAlertForDoor(doorObject->door()))
        objects.append(new AlertCircle(shownMap, doorObject, alert, alertCircleRadius));
}

void MapWidget::setAlertsManager(std::shared_ptr<core::IAlertsManager> manager)
{
    // A replaced manager may live on elsewhere, so its signals are cut off before the pointer is
    // exchanged.
    if (alertsManager)
        alertsManager->signalObject()->disconnect(this);
    alertsManager = std::move(manager);
    if (alertsManager) {
        const auto* meta = alertsManager->signalObject();
        connect(meta, &core::details::IAlertsManagerMeta::alertAdded, this, &MapWidget::onAlertReceived);
        connect(meta, &core::details::IAlertsManagerMeta::alertDismissed, this, &MapWidget::refreshAlertCircles);
    }
    // Alerts raised before the connection sent no signal to this widget, so the doors are brought
    // up to date by hand. With a null manager no rings are added, but the pictures are still
    // refreshed.
    onAlertReceived();
}

MapWidget::AlertPtr MapWidget::findAlertForDoor(const std::shared_ptr<db::Door>& door) const
{
    if (!alertsManager || !door)
        return nullptr;
    // An alert without a door id belongs to no door and is passed over.
    for (const AlertPtr& alert : alertsManager->getAllAlerts())
        if (alert && alert->doorId && *alert->doorId == door->getId())
            return alert;
    return nullptr;
}

// Live statuses and alarms.

QMultiHash<int, DoorMapObject*> MapWidget::doorObjectsById() const
{
    // Built once for a whole burst, so that each status costs a hash lookup instead of a walk
    // through all objects.
    QMultiHash<int, DoorMapObject*> doors;
    for (MapObject* object : objects)
        if (auto* door = qobject_cast<DoorMapObject*>(object))
            doors.insert(door->entityId(), door);
    return doors;
}

bool MapWidget::applyDoorStatus(int doorId, const std::shared_ptr<db::DoorStatus>& status,
                                const QMultiHash<int, DoorMapObject*>& doors, QRegion& changed)
{
    // A door that was not added to this widget is reported as unchanged, so statuses for other
    // maps cause no repaint.
    const auto entry = doorRelations.find(doorId);
    if (entry == doorRelations.end())
        return false;
    // The relation keeps its values and only the entity is exchanged, so tooltips and later
    // pictures use the entity manager's current door. If it finds none, the known one stays.
    if (entityManager)
        if (auto fresh =
                std::static_pointer_cast<db::Door>(entityManager->findEntity(int(db::EntityType::Door), doorId)))
            entry->first = fresh;
    // The objects get an empty status in place of a null one, so they need not expect null from
    // here.
    const auto given = status ? status : std::make_shared<db::DoorStatus>();
    const QList<DoorMapObject*> objectsOfDoor = doors.values(doorId);
    for (DoorMapObject* door : objectsOfDoor) {
        // The area is taken before the change and again after it: a new picture may cover less,
        // and what the old one covered has to be painted over too.
        changed += paintedArea(door);
        door->setStatus(given);
    }
    // The first one placed, as findMapObject would find it.
    if (objectsOfDoor.isEmpty()) {
        // No object shows this door now; only the stored picture is renewed, and the door still
        // counts as changed.
        doorImages.insert(doorId, doorPicture(alertsManager.get(), entry->first, status));
        return true;
    }
    // values() lists the latest insertion first: with A placed before B it gives B, A, so last()
    // is A.
    DoorMapObject* door = objectsOfDoor.last();
    door->refreshImage();
    // The door's picture for the new status, as the object just made it.
    doorImages.insert(doorId, door->picture());
    // paintEvent() would set the step only later, and the area measured on the next line has to
    // match the size that will be painted.
    door->setScale(scale);
    changed += paintedArea(door);
    return true;
}

void MapWidget::eventHandler_doorStatusChanged(int doorId, std::shared_ptr<db::DoorStatus> statusData)
{
    // A single status takes the same path as a burst, as a map with one entry.
    eventHandler_doorsStatusChanged({{doorId, std::move(statusData)}});
}

void MapWidget::eventHandler_doorsStatusChanged(QMap<int, std::shared_ptr<db::DoorStatus>> statusData)
{
    // One picture of the whole burst: the doors change in ascending id, and
    // only where they are drawn is painted again.
    const auto doors = doorObjectsById();
    QRegion changed;
    bool any = false;
    // The call stands left of the || so that it runs for every entry. With the operands exchanged,
    // the doors after the first change would be skipped.
    for (auto it = statusData.cbegin(); it != statusData.cend(); ++it)
        any = applyDoorStatus(it.key(), it.value(), doors, changed) || any;
    if (!any)
        return;
    // The area of a removed ring was not collected, so the whole widget is painted instead of the
    // gathered region.
    if (removeStaleAlertCircles())
        changed = rect();
    repaint(changed);
}

void MapWidget::eventHandler_acuChanged(int)
{
    for (auto it = doorRelations.cbegin(); it != doorRelations.cend(); ++it)
        doorImages.insert(it.key(), doorPicture(alertsManager.get(), it.value().first));
    repaint();
}

void MapWidget::eventHandler_acusChanged(QList<int> ids)
{
    for (int id : qAsConst(ids))
        eventHandler_acuChanged(id);
}

void MapWidget::eventHandler_alertReceived(int, int eventId)
{
    if (!entityManager)
        return;
    // Goes from the event to its reader and on to the reader's door, then gives that door an empty
    // status, which renews its picture and clears stale rings. If any link is missing, nothing
    // happens.
    const auto event =
        std::static_pointer_cast<db::Event>(entityManager->findEntity(int(db::EntityType::Event), eventId));
    if (!event)
        return;
    std::shared_ptr<db::Door> door;
    const auto readerId = event->getReaderId();
    const auto reader = readerId
        ? std::static_pointer_cast<db::Reader>(entityManager->findEntity(int(db::EntityType::Reader), *readerId))
        : nullptr;
    // A reader that is found decides alone, even if it has no door. The event's own door id is
    // used only when there is no reader.
    if (reader)
        door = reader->getDoor<1>(Current).first;
    else if (const auto doorId = event->getDoorId())
        door = std::static_pointer_cast<db::Door>(entityManager->findEntity(int(db::EntityType::Door), *doorId));
    if (door)
        eventHandler_doorStatusChanged(door->getId(), std::make_shared<db::DoorStatus>());
}

void MapWidget::onDoorEventReceived(int doorID)
{
    // Events for doors that are not placed here find no object and are ignored.
    if (DoorMapObject* door = doorObject(doorID)) {
        door->refreshImage();
        repaint();
    }
}

void MapWidget::onDoorsEventReceived(QList<int> ids)
{
    for (int id : qAsConst(ids))
        onDoorEventReceived(id);
}

void MapWidget::onAlertReceived()
{
    // By index: the rings appended meanwhile are walked and skipped.
    for (int i = 0; i < objects.size(); ++i) {
        auto* door = qobject_cast<DoorMapObject*>(objects.at(i));
        if (!door)
            continue;
        addAlertCircleIfNeeded(door);
        // Done whether or not a ring was added, as the manager also has a say in which door
        // picture is chosen.
        door->refreshImage();
    }
    repaint();
}

void MapWidget::refreshAlertCircles()
{
    // update() only schedules the painting, so several dismissals in a row can be drawn together.
    if (removeStaleAlertCircles())
        update();
}

bool MapWidget::removeStaleAlertCircles()
{
    if (!alertsManager)
        return false;
    // Rings are compared by event id, so an alert handed out again as a new object still keeps its
    // ring.
    QSet<int> open;
    for (const AlertPtr& alert : alertsManager->getAllAlerts())
        if (alert)
            open.insert(alert->eventId);
    QList<AlertCircle*> stale;
    // The stale rings are only gathered here and leave the list in the loop below, since removing
    // them now would disturb this walk. A ring without an alert is left alone.
    for (MapObject* object : qAsConst(objects)) {
        auto* circle = qobject_cast<AlertCircle*>(object);
        if (!circle || !circle->alert() || open.contains(circle->alert()->eventId))
            continue;
        stale << circle;
        if (auto* door = qobject_cast<DoorMapObject*>(circle->owner())) {
            // The door drops its ring before its picture is refreshed, so the refresh sees the new
            // state, and a later alert can get a ring again.
            door->removeAlertCircle(circle);
            door->refreshImage();
        }
    }
    for (AlertCircle* circle : qAsConst(stale)) {
        objects.removeOne(circle);
        circle->setMap(nullptr);
        // The deletion waits for the event loop, as this can run inside a signal from the alerts
        // manager.
        circle->deleteLater();
    }
    return !stale.isEmpty();
}

// Painting and input.

void MapWidget::paintEvent(QPaintEvent* event)
{
    if (picture.isNull()) {
        qCDebug(lcPorvaneCore) << "Cannot draw map, because no map is available!";
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The same font in pixels: the labels need not ask for its size each.
    QFont labelFont = font();
    // A font set in points reports -1 as its pixel size; QFontInfo gives the size it is really
    // drawn at.
    if (labelFont.pixelSize() <= 0)
        labelFont.setPixelSize(QFontInfo(labelFont).pixelSize());
    painter.setFont(labelFont);
    const double zoom = zoomLevel();
    // From here on everything is drawn in image pixels, the picture at the origin first and the
    // objects over it.
    painter.scale(zoom, zoom);
    painter.drawPixmap(0, 0, picture);
    // Nothing remains of the widget's rectangle exactly when all of it is to be painted; the area
    // test of each object can then be spared.
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    for (MapObject* object : qAsConst(objects)) {
        // Set before the test on the next line, because paintedArea() has to measure with the step
        // the object is about to be drawn in.
        object->setScale(scale);
        if (whole || event->region().intersects(paintedArea(object)))
            object->paint(painter);
    }
}

QSize MapWidget::labelSize(const QString& text) const
{
    // Measured in the font the labels are drawn in: the widget's, sized so
    // that it keeps its size on the screen. Kept while font and zoom stay.
    QFont labelFont = font();
    const double zoom = zoomLevel();
    // The sizes hold for one pair of font and zoom. When either changes, the key differs and all
    // of them are measured afresh.
    const QString fontKey = labelFont.key() + QLatin1Char('/') + QString::number(zoom);
    if (fontKey != labelSizesFont) {
        labelSizes.clear();
        labelSizesFont = fontKey;
        const int pixels = labelFont.pixelSize() > 0 ? labelFont.pixelSize() : QFontInfo(labelFont).pixelSize();
        // The painter enlarges by the zoom, so the font is divided by it: 12 pixels are measured
        // as 6 at zoom 2 and as 24 at zoom 0.5. The lower bound of 1 is there because a pixel size
        // of 0 is invalid.
        if (zoom > 0)
            labelFont.setPixelSize(qMax(1, int(pixels / zoom)));
        labelMetrics = std::make_shared<QFontMetrics>(labelFont);
    }
    auto found = labelSizes.constFind(text);
    if (found == labelSizes.cend())
        found = labelSizes.insert(text, labelMetrics->boundingRect(QRect(), Qt::AlignCenter, text).size());
    return *found;
}

// Gives an object's extent in widget pixels, for comparing with paint regions. It is worked out in
// image pixels and scaled at the end; whatever an object class newly draws outside its rectangle
// must be added here, or partial repaints leave traces.
QRect MapWidget::paintedArea(MapObject* object) const
{
    // A few pixels more than the objects draw: a rounding too many is
    // painted again, none too few.
    constexpr int margin = 1;
    QRect area;
    if (auto* circle = qobject_cast<AlertCircle*>(object)) {
        // Without its owner the ring's place is unknown, so the whole widget is taken.
        if (!circle->owner())
            return rect();
        // A ring's own position is an offset from its owner, so the ring follows when the door is
        // moved.
        const QPoint centre = circle->owner()->position() + circle->position();
        const int radius = circle->drawnRadius() + margin;
        area = QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius));
    } else if (auto* entity = qobject_cast<MapEntity*>(object)) {
        area = entity->boundingRect();
        // The selection's frame reaches 18 pixels out and 36 below.
        if (entity->isSelected())
            area.adjust(-18, -18, 18, 36);
        // The label stands centred below the picture. With 40 pixels of text at x 100 the area
        // runs from 79 over a width of 42, one pixel wider on each side.
        const QSize text = labelSize(entity->label());
        const int top = entity->position().y() + int(entity->boundingRect().height() * 0.5);
        area |= QRect(entity->position().x() - text.width() / 2 - 1, top - 1, text.width() + 2, text.height() + 2);
        // At size step 2 this reaches 100 × 1.5 + 5 = 155 image pixels from the camera in every
        // direction.
        if (qobject_cast<CameraMapObject*>(object)) {
            // The field of view and its handle.
            const int radius = int(100 * MapObject::sizeFactor(scale)) + 5;
            area |= QRect(entity->position() - QPoint(radius, radius), QSize(2 * radius, 2 * radius));
        }
    } else {
        // For an object of any other class nothing is known about its extent.
        return rect();
    }
    const double zoom = zoomLevel();
    // toAlignedRect() rounds outwards: a left edge at 79 with zoom 1.5 is 118.5, becomes 118, and
    // the margin makes it 117.
    return QRectF(area.x() * zoom, area.y() * zoom, area.width() * zoom, area.height() * zoom)
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

bool MapWidget::mayMoveObjects() const
{
    if (!editable)
        return false;
    const auto& auth = mapServices.authContext;
    // Without an authorisation context nothing may be moved. The question is put on a left press
    // that hits an object, not on every move.
    return auth
        && auth->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(),
                                  db::AdminPrivilegeAccessLevel::FullAccess);
}

void MapWidget::mousePressEvent(QMouseEvent* event)
{
    for (MapObject* object : qAsConst(objects))
        if (object->mousePressed(event)) {
            repaint();
            return;
        }
    // Whatever an earlier press left behind is dropped before a new target is chosen.
    dragTarget = nullptr;
    dragging = false;
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QPoint point = toImagePoint(event->pos());
    if (picture.isNull() || point.x() >= picture.width() || point.y() >= picture.height())
        return;
    // The first object in list order wins where several overlap; those that are not selectable let
    // the press through to the next.
    const auto picked = std::find_if(objects.cbegin(), objects.cend(), [&point](MapObject* object) {
        return object->isSelectable() && object->contains(point);
    });
    if (picked == objects.cend()) {
        panning = true;
        // Global coordinates, because scrolling moves the widget under the pointer and positions
        // relative to it would shift along.
        panStartGlobalPos = event->globalPos();
        panStartH = scrollArea ? scrollArea->horizontalScrollBar()->value() : 0;
        panStartV = scrollArea ? scrollArea->verticalScrollBar()->value() : 0;
        return;
    }
    MapObject* object = *picked;
    dragTarget = object;
    dragging = true;
    if (event->button() == Qt::LeftButton) {
        // Read before deselectAll(), which would clear the answer. The modifier must be Ctrl
        // alone; with Ctrl and Shift the object stays selected.
        const bool toggleOff = object->isSelected() && event->modifiers() == Qt::ControlModifier;
        deselectAll();
        object->setSelected(!toggleOff);
        emit selectionChanged(toggleOff ? nullptr : object);
        // Selecting is open to everyone, so the right to move is checked only now and merely
        // cancels the drag.
        if (!mayMoveObjects()) {
            dragTarget = nullptr;
            dragging = false;
        }
        repaint();
        return;
    }
    deselectAll();
    object->setSelected(true);
    emit selectionChanged(object);
    // The right button selects but does not drag. The target is cleared before the menu opens, so
    // that moves arriving during or after it leave the object where it is.
    dragTarget = nullptr;
    dragging = false;
    repaint();
    // The object is not touched after this call, since an action of the menu could remove it from
    // the map.
    object->showContextMenu(this, mapToGlobal(event->pos()));
    repaint();
}

void MapWidget::mouseMoveEvent(QMouseEvent* event)
{
    for (MapObject* object : qAsConst(objects))
        if (object->mouseMoved(event)) {
            repaint();
            return;
        }
    if (const auto door = doorAt(event->pos()))
        QToolTip::showText(event->globalPos(), doorhelper::getDoorTooltip(entityManager, door), this);
    else
        QToolTip::hideText();
    if (panning) {
        const QPoint delta = event->globalPos() - panStartGlobalPos;
        if (scrollArea) {
            // Counted from the press and not from the previous move, so nothing adds up when a bar
            // stops at its end. A bar at 200 goes to 170 when the pointer moves 30 to the right.
            scrollArea->horizontalScrollBar()->setValue(panStartH - delta.x());
            scrollArea->verticalScrollBar()->setValue(panStartV - delta.y());
        }
        return;
    }
    if (!dragTarget || !dragging)
        return;
    const QRect image(0, 0, picture.width(), picture.height());
    // An object that lies wholly outside the picture is not dragged.
    if (!image.intersects(dragTarget->boundingRect()))
        return;
    const QPoint point = toImagePoint(event->pos());
    // When the pointer leaves the picture, the object stays at the last place inside it.
    if (!image.contains(point))
        return;
    // The object is centred on the pointer itself; the distance between the pointer and its centre
    // at the press is not kept.
    dragTarget->setPosition(point.x(), point.y());
    emit unsavedChanges(true);
    repaint();
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    for (MapObject* object : qAsConst(objects))
        if (object->mouseReleased(event)) {
            repaint();
            return;
        }
    // Nothing is left to commit here, as each move has already set the position.
    panning = false;
    dragging = false;
    dragTarget = nullptr;
}

void MapWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Only a purely vertical turn with Ctrl held zooms. Any other is ignored and so passed to the
    // parent, where the scroll area scrolls.
    if (!ctrlHeld || delta.y() == 0 || delta.x() != 0) {
        event->ignore();
        return;
    }
    // One notch of a usual wheel is 120 units and changes the zoom by 0.05: two notches up from
    // 1.0 give 1.1.
    const double zoom = std::clamp(zoomLevel() + delta.y() / 120.0 * 0.05, minimumZoom, maximumZoom);
    applyZoomLevel(zoom, true);
    event->accept();
}

void MapWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        ctrlHeld = true;
    // The key is only noted here; the base class still gets the event and can pass it on.
    QWidget::keyPressEvent(event);
}

void MapWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        ctrlHeld = false;
    QWidget::keyReleaseEvent(event);
}

void MapWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Without a picture the widget has no size to place anything on, so the drag is not accepted.
    if (mapImageReady)
        event->acceptProposedAction();
}

void MapWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (mapImageReady)
        event->accept();
}

QList<std::shared_ptr<db::Entity>> MapWidget::droppedEntities(const QMimeData* mime) const
{
    // The reader gives nothing for a payload with a malformed item ("E:24",
    // "E:x:y"): nothing of it is placed.
    QList<std::shared_ptr<db::Entity>> entities;
    // The entity manager is used below without a check; dropEvent() has made sure of it before
    // calling.
    for (const auto& entry : core::EntityModelMimeData::read(mime)) {
        if (!entry.isEntity)
            continue;
        // An id the entity manager does not know is left out, and the other items are still
        // placed.
        if (auto entity = entityManager->findEntity(entry.entityType, entry.id))
            entities << entity;
    }
    return entities;
}

void MapWidget::dropEvent(QDropEvent* event)
{
    if (!mapImageReady || !entityManager)
        return;
    for (const auto& entity : droppedEntities(event->mimeData())) {
        const bool placed = onEntityDropped(entity, event);
        event->setAccepted(placed);
        // By now the object is in the list, so a listener can find it by this type and id.
        if (placed)
            emit objectDropped(entity->getType(), entity->getId());
    }
}

// True means refused, after the user has been told. Only the entity's current map counts, as
// stored in the entity, not what other widgets show unsaved.
bool MapWidget::refuseSecondMap(const std::shared_ptr<db::Entity>& entity)
{
    std::shared_ptr<db::Map> other;
    QString kind, title;
    switch (entity->getType()) {
    case db::EntityType::Door:
        other = std::static_pointer_cast<db::Door>(entity)->getMap<1>(Current).first;
        kind = tr("door");
        title = tr("Door");
        break;
    case db::EntityType::Camera:
        other = std::static_pointer_cast<db::Camera>(entity)->getMap<1>(Current).first;
        kind = tr("camera");
        title = tr("Camera");
        break;
    // Only controllers arrive here, because onEntityDropped() lets three types through. A fourth
    // type needs a case of its own, or this cast would be wrong.
    default:
        other = std::static_pointer_cast<db::ACU>(entity)->getMap<1>(Current).first;
        kind = tr("ACU");
        title = tr("ACU");
        break;
    }
    // Being on this same map is no obstacle: the add methods replace the object, and the drop acts
    // as a move.
    if (!other || !shownMap || other->getId() == shownMap->getId())
        return false;
    // Shown as plain text, so that a map name containing markup characters appears as it is
    // written.
    ModalMessageBox::exec({QMessageBox::Warning,
                           this,
                           tr("%1 could not be added").arg(title),
                           tr("This %1 is already saved on the map %2. Every %3 can only be placed on a single map "
                              "concurrently.")
                               .arg(kind, other->getName(), kind),
                           QMessageBox::Ok,
                           QMessageBox::Ok,
                           {},
                           {},
                           Qt::PlainText});
    return true;
}

bool MapWidget::onEntityDropped(std::shared_ptr<db::Entity> entity, QDropEvent* event)
{
    if (!entity || !event)
        return false;
    const db::EntityType type = entity->getType();
    if (type != db::EntityType::Door && type != db::EntityType::Camera && type != db::EntityType::ACU)
        return false;
    if (refuseSecondMap(entity))
        return false;
    const double zoom = zoomLevel();
    // The drop point becomes image pixels with the fraction cut off: 301 at zoom 2 gives 150.
    const int x = int(event->pos().x() / zoom);
    const int y = int(event->pos().y() / zoom);
    if (type == db::EntityType::Door) {
        db::MapDoorRelation relation;
        relation.setDoorSize(1);
        relation.setPosX(x);
        relation.setPosY(y);
        addDoorObject({std::static_pointer_cast<db::Door>(entity), relation}, true);
        // Focus is taken once the event loop runs again, after the drop has been dealt with. With
        // this widget as context, the call lapses if the widget is deleted first.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    } else if (type == db::EntityType::Camera) {
        db::MapCameraRelation relation;
        relation.setPosX(x);
        relation.setPosY(y);
        relation.setOrientation(newCameraOrientation);
        relation.setFieldOfView(newCameraFieldOfView);
        addCameraObject({std::static_pointer_cast<db::Camera>(entity), relation}, true);
    } else {
        db::MapACURelation relation;
        relation.setAcuSize(1);
        relation.setPosX(x);
        relation.setPosY(y);
        addControllerObject({std::static_pointer_cast<db::ACU>(entity), relation}, true);
    }
    // The drop creates an object but does not write the map's relations; that is left to
    // writeObjectsToMap().
    emit unsavedChanges(true);
    return true;
}

} // namespace sarvik::client
