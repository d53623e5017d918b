#pragma once

#include "maps/MapEntity.h"

#include <QList>
#include <QPair>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::db {
class Door;
class DoorStatus;
class MapDoorRelation;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAlertsManager;
}

class AlertCircle;
class PinnedDoorMenu;

// A door placed on a floor map: its picture and mask for its last known
// status, its map relation kept up to date while it is moved or recoloured,
// and its context menu of remote commands, datasheet, cameras, removal,
// colour and alarm dismissal.
class PORVANE_CLIENT_CORE_EXPORT DoorMapObject : public MapEntity
{
    Q_OBJECT

public:
    using DoorAndRelation = QPair<std::shared_ptr<db::Door>, db::MapDoorRelation>;

    DoorMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const DoorAndRelation& door, QPixmap picture, int x,
                  int y);
    ~DoorMapObject() override;

    bool writeToMap(std::shared_ptr<db::Map> map) override;
    void setPosition(int x, int y) override;
    int entityId() const override;
    void showContextMenu(MapWidget* widget, const QPoint& globalPosition) override;
    void storeColorization(int value) override;
    int entityType() const override;
    void refreshImage() override;

    std::shared_ptr<db::Door> door() const;
    db::MapDoorRelation relation() const;
    std::shared_ptr<db::DoorStatus> status() const;
    // Kept as a copy; null stands for a default status, which shows the
    // door's error picture.
    void setStatus(const std::shared_ptr<db::DoorStatus>& status);

    void addAlertCircle(MapObject* circle);
    bool removeAlertCircle(MapObject* circle);
    bool hasAlertCircle() const;
    QList<AlertCircle*> alertCircles() const;

    void deleteFromMap(MapWidget* widget);
    void viewCameras(std::shared_ptr<db::Door> door);

private:
    // The picture and mask of the door for its stored status.
    QString pictureResource() const;
    QImage currentMask() const;
    void runCommand(const QString& name, std::shared_ptr<qorb::common::AsyncTask> task);

    std::shared_ptr<db::Door> doorEntity;
    std::shared_ptr<db::MapDoorRelation> doorRelation;
    std::shared_ptr<db::DoorStatus> doorStatus;
    QList<MapObject*> circles;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IAlertsManager> alertsManager;
};

} // namespace sarvik::client
