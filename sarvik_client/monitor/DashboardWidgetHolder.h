#pragma once

#include "monitor/DashboardTileServices.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QWidget>

class QPropertyAnimation;

namespace sarvik::client {

class DashboardWidgetBase;

// Lays the dashboard tiles out in a grid of equal cells, lets the operator
// reorder them by their headers and writes order and expansion back to the
// operator's dashboard settings.
class DashboardWidgetHolder : public QWidget
{
public:
    DashboardWidgetHolder(DashboardTileServices services, QWidget* parent);
    ~DashboardWidgetHolder() override;

    // What the tiles of this holder are made with.
    const DashboardTileServices& services() const { return tileServices; }

    // Takes the tile only when the operator holds its privilege.
    void addWidget(DashboardWidgetBase* widget);
    void clearWidgets();
    void updateLayout(bool animated);
    void recalculateCells();
    void saveWidgets();
    QSize sizeHint() const override;

    // In display order, the order that is saved.
    QList<DashboardWidgetBase*> tiles() const { return widgets; }
    int columns() const { return columnCount; }
    int cellOf(DashboardWidgetBase* widget) const { return widgetCells.value(widget, -1); }
    int rowPitch() const { return cellHeight + 2 * cellMargin; }
    int columnWidth() const { return availableWidth / columnCount; }
    QPoint cellPosition(int cell) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize targetSize(DashboardWidgetBase* widget) const;
    int cellAt(const QPoint& point) const;
    void connectWidget(DashboardWidgetBase* widget);
    void startDragging(DashboardWidgetBase* widget);
    void removeWidget(DashboardWidgetBase* widget);
    bool stopAnimations();
    void animate(DashboardWidgetBase* widget, const QByteArray& property, const QVariant& from, const QVariant& to,
                 bool resizes);
    void dragCollapsed();
    void dragExpanded();
    void moveDraggedAfter(int cell);
    void moveDraggedBefore(int cell);
    int lastRowUsed() const;

    QList<DashboardWidgetBase*> widgets;
    QList<QPropertyAnimation*> animations;
    QMap<DashboardWidgetBase*, int> widgetCells;
    QMap<int, DashboardWidgetBase*> cellWidgets;
    DashboardWidgetBase* draggedWidget = nullptr;
    QPoint pressPosition;
    QPoint dragStartPosition;
    QPoint mousePosition;
    int availableWidth = 100;
    int columnCount = 3;
    int cellHeight = 175;
    int minimumCellWidth = 350;
    int cellMargin = 6;
    DashboardTileServices tileServices;
};

} // namespace sarvik::client
