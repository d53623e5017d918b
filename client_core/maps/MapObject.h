#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <memory>

class QMouseEvent;
class QPainter;

namespace sarvik::db {
class Map;
}

namespace sarvik::client {

class MapWidget;

// Anything drawn over a floor map. Positions are pixels of the map image; the
// widget scales its painter by the zoom level, so objects draw in image
// coordinates. The widget owns its objects and hands each its size step
// before it paints.
class PORVANE_CLIENT_CORE_EXPORT MapObject : public QObject
{
    Q_OBJECT

public:
    MapObject(std::shared_ptr<db::Map> map, int x, int y);
    ~MapObject() override;

    virtual bool writeToMap(std::shared_ptr<db::Map> map) = 0;
    virtual QPoint position() const;
    virtual void setPosition(int x, int y);
    virtual double scale() const;
    virtual void setScale(double scale);
    virtual QRect boundingRect() const;
    virtual int entityId() const;
    virtual void paint(QPainter& painter) = 0;
    virtual bool contains(const QPoint& point) const;
    virtual bool isSelectable() const;
    virtual void showContextMenu(MapWidget* widget, const QPoint& globalPosition);
    virtual QPoint topLeft() const;
    // True when the event was consumed; the widget offers every press, move
    // and release to its objects before handling it itself.
    virtual bool mousePressed(QMouseEvent* event);
    virtual bool mouseReleased(QMouseEvent* event);
    virtual bool mouseMoved(QMouseEvent* event);

    std::shared_ptr<db::Map> map() const;
    void setMap(std::shared_ptr<db::Map> map);
    bool isSelected() const;
    void setSelected(bool selected);
    int width() const;
    int height() const;

    // The enlargement of a size step: step × 0.25 + 1.
    static double sizeFactor(double step);

signals:
    void contextMenuExecuted(MapObject* source);

protected:
    std::shared_ptr<db::Map> mapEntity;
    int x = 0;
    int y = 0;
    double sizeStep = 0;
    int objectWidth = 0;
    int objectHeight = 0;
    bool selected = false;
};

} // namespace sarvik::client
