#pragma once

#include "maps/MapServices.h"
#include "porvane_client_core_export.h"
#include "helpers/Helper.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <memory>

class QFontMetrics;
class QMimeData;
class QRegion;
class QScrollArea;

namespace sarvik::common {
class IUploadFileService;
struct EventProjection;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
class Camera;
class Door;
class DoorStatus;
class Entity;
class Map;
} // namespace sarvik::db

namespace sarvik::client {

class DoorMapObject;
class EntityManager;
class MapEntity;
class MapObject;

namespace core {
class IAlertsManager;
}

// One floor map inside its scroll area: the map picture scaled by the map's
// zoom level with an object for every door, controller and camera placed on
// it, live door pictures and red rings around doors with open alarms. In
// edit mode entities are dropped onto it and objects moved.
class PORVANE_CLIENT_CORE_EXPORT MapWidget : public QWidget,
                                             public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    // An entity with the values of its relation to the map.
    using DoorPair = QPair<std::shared_ptr<db::Door>, db::MapDoorRelation>;
    using ControllerPair = QPair<std::shared_ptr<db::ACU>, db::MapACURelation>;
    using CameraPair = QPair<std::shared_ptr<db::Camera>, db::MapCameraRelation>;
    using AlertPtr = std::shared_ptr<sarvik::common::EventProjection>;

    static constexpr double minimumZoom = 0.2;
    static constexpr double maximumZoom = 2.0;
    static constexpr double minimumObjectScale = -3.0;
    static constexpr double maximumObjectScale = 16.0;

    MapWidget(const MapServices& services, QScrollArea* scrollArea, std::shared_ptr<db::Map> map, int hPos, int vPos,
              std::shared_ptr<EntityManager> entityManager);
    ~MapWidget() override;

    // What the objects on this map work through.
    const MapServices& services() const { return mapServices; }

    // The picture comes from a stored file (its uuid) or a ":/" resource;
    // any other text, a local path above all, shows no picture.
    void loadMapImage();
    bool isMapImageReady() const;
    const QPixmap& mapImage() const;

    // No clamping here: the wheel clamps to minimumZoom … maximumZoom.
    void applyZoomLevel(double zoom, bool repaint);
    double zoomLevel() const;
    // Clamped to minimumObjectScale … maximumObjectScale.
    void setObjectScale(double scale, bool repaint);
    double objectScale() const;
    // Fixes the widget to the picture size times the zoom level.
    void updateSize(bool repaint);

    void setEditable(bool editable);
    bool isEditable() const;

    std::shared_ptr<db::Map> map() const;

    // Remembered per persistent map in the settings ("maps/<id>/hPos", "/vPos").
    void setHPos(int value);
    void setVPos(int value);
    int hPos() const;
    int vPos() const;

    void centerOnObject(MapObject* object, bool remember);
    MapObject* focusObject() const;
    void setFocusObject(MapObject* object);

    void selectObject(db::EntityType entityType, int entityId);
    void deselectAll();
    MapEntity* findMapObject(db::EntityType entityType, int entityId) const;
    // The door whose picture lies under the widget point, else null.
    std::shared_ptr<db::Door> doorAt(const QPoint& widgetPoint) const;
    // Every object in drawing order; owned by the widget.
    const QList<MapObject*>& mapObjects() const;

    // Rebuilds the map's door, controller and camera relations from the objects.
    bool writeObjectsToMap();
    void refreshObjectImages();
    void applyDefaultColorization();
    void removeMapObject(MapObject* object);

    MapEntity* addDoorObject(const DoorPair& door, bool repaint);
    MapEntity* addControllerObject(const ControllerPair& controller, bool repaint);
    MapEntity* addCameraObject(const CameraPair& camera, bool repaint);
    void addAlertCircleIfNeeded(DoorMapObject* doorObject);

    void setAlertsManager(std::shared_ptr<core::IAlertsManager> manager);
    AlertPtr findAlertForDoor(const std::shared_ptr<db::Door>& door) const;

signals:
    void mapEntityChanged(MapEntity* changedObject, Helper::Status status);
    void unsavedChanges(bool isUnsaved);
    void scaleChanged(double scale);
    void objectDropped(db::EntityType entityType, int entityId);
    void selectionChanged(MapObject* selectedMapObject);
    void imageLoaded();

public slots:
    // A null status stands for "no current status".
    void eventHandler_doorStatusChanged(int doorId, std::shared_ptr<db::DoorStatus> statusData);
    void eventHandler_acuChanged(int acuId);
    void eventHandler_doorsStatusChanged(QMap<int, std::shared_ptr<db::DoorStatus>> statusData);
    void eventHandler_acusChanged(QList<int> ids);
    void eventHandler_alertReceived(int acuId, int eventId);
    bool onEntityDropped(std::shared_ptr<db::Entity> entity, QDropEvent* event);
    void refreshAlertCircles();

private slots:
    void onDoorEventReceived(int doorID);
    void onDoorsEventReceived(QList<int> ids);
    void onAlertReceived();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setMapImage(const QPixmap& image);
    void addObjectsOfMap();
    QMultiHash<int, DoorMapObject*> doorObjectsById() const;
    // One door's new status without painting, adding where it is drawn
    // before and after; false when the door is not on this map.
    bool applyDoorStatus(int doorId, const std::shared_ptr<db::DoorStatus>& status,
                         const QMultiHash<int, DoorMapObject*>& doors, QRegion& changed);
    // Takes the rings of closed alarms away; true when some went.
    bool removeStaleAlertCircles();
    // Where the object paints, in widget coordinates.
    QRect paintedArea(MapObject* object) const;
    QSize labelSize(const QString& text) const;
    void dropAlertCircles(DoorMapObject* doorObject);
    DoorMapObject* doorObject(int doorId) const;
    QPoint toImagePoint(const QPoint& widgetPoint) const;
    bool mayMoveObjects() const;
    void writeScrollPositions() const;
    QList<std::shared_ptr<db::Entity>> droppedEntities(const QMimeData* mime) const;
    bool refuseSecondMap(const std::shared_ptr<db::Entity>& entity);

    QScrollArea* scrollArea;
    std::shared_ptr<common::IUploadFileService> uploadFileService;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<db::Map> shownMap;
    QPixmap picture;
    bool mapImageReady = false;
    bool editable = false;
    bool ctrlHeld = false;
    int hPosition = 0;
    int vPosition = 0;
    bool panning = false;
    QPoint panStartGlobalPos;
    int panStartH = 0;
    int panStartV = 0;
    QList<MapObject*> objects;
    MapObject* focused = nullptr;
    QMap<int, DoorPair> doorRelations;
    QMap<int, QPixmap> doorImages;
    QMap<int, ControllerPair> controllerRelations;
    QMap<int, QPixmap> controllerImages;
    MapObject* dragTarget = nullptr;
    bool dragging = false;
    double scale = 1.0;
    // Label sizes by text, in the label font of labelSizesFont.
    mutable QHash<QString, QSize> labelSizes;
    mutable QString labelSizesFont;
    mutable std::shared_ptr<QFontMetrics> labelMetrics;
    MapServices mapServices;
};

} // namespace sarvik::client
