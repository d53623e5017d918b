#pragma once

#include "maps/MapEntity.h"

#include <QPair>

#include <optional>

namespace sarvik::db {
class Camera;
class MapCameraRelation;
} // namespace sarvik::db

namespace sarvik::client {

// A camera placed on a floor map: its field of view drawn as a pie that the
// operator turns with a handle in edit mode, and a menu that opens its live
// view (at most three views at a time).
class PORVANE_CLIENT_CORE_EXPORT CameraMapObject : public MapEntity
{
    Q_OBJECT

public:
    using CameraAndRelation = QPair<std::shared_ptr<db::Camera>, db::MapCameraRelation>;

    CameraMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const CameraAndRelation& camera, int x, int y);
    ~CameraMapObject() override;

    bool writeToMap(std::shared_ptr<db::Map> map) override;
    void setPosition(int x, int y) override;
    int entityId() const override;
    void paint(QPainter& painter) override;
    bool mousePressed(QMouseEvent* event) override;
    bool mouseReleased(QMouseEvent* event) override;
    bool mouseMoved(QMouseEvent* event) override;
    void showContextMenu(MapWidget* widget, const QPoint& globalPosition) override;
    void storeColorization(int value) override;
    int entityType() const override;

    void reloadFromRelation();
    std::shared_ptr<db::Camera> camera() const;
    db::MapCameraRelation relation() const;
    QPoint handlePoint() const;
    bool isOnHandle(const QPoint& imagePoint) const;
    QPoint toImagePoint(const QPoint& widgetPoint) const;
    bool isRotating() const;

private:
    bool editing() const;
    void showCursor(Qt::CursorShape shape);
    void releaseCursor();
    void openView();

    std::shared_ptr<db::Camera> cameraEntity;
    std::shared_ptr<db::MapCameraRelation> cameraRelation;
    int fovRadius = 100;
    int handleRadius = 5;
    bool rotating = false;
    // The one override cursor this object has pushed, if any.
    std::optional<Qt::CursorShape> pushedCursor;
};

} // namespace sarvik::client
