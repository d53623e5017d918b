#include "monitor/DashboardWidgetHolder.h"

#include "monitor/DashboardSettingsHelpers.h"
#include "monitor/DashboardWidgetBase.h"

#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <algorithm>

namespace sarvik::client {

namespace {

constexpr int animationDuration = 100;

} // namespace

DashboardWidgetHolder::DashboardWidgetHolder(DashboardTileServices services, QWidget* parent)
    : QWidget(parent), tileServices(std::move(services))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
    setMouseTracking(true);
}

DashboardWidgetHolder::~DashboardWidgetHolder()
{
    // Their handlers touch this holder and the tiles, which go next.
    const auto running = std::exchange(animations, {});
    for (auto* animation : running) {
        animation->disconnect();
        delete animation;
    }
}

void DashboardWidgetHolder::addWidget(DashboardWidgetBase* widget)
{
    Q_ASSERT(tileServices.authContext && tileServices.adminPreferenceCache);
    const auto [privilege, level] = widget->requiredPrivilege();
    if (!tileServices.authContext->requirePrivilege(privilege, level)) {
        // Never shown nor loaded; it would otherwise linger as an empty child.
        widget->hide();
        widget->deleteLater();
        return;
    }
    widgets.append(widget);
    connectWidget(widget);
    widget->initialLoad();
}

void DashboardWidgetHolder::connectWidget(DashboardWidgetBase* widget)
{
    connect(widget, &DashboardWidgetBase::startDragging, this, [this, widget] { startDragging(widget); });
    const auto relayAndSave = [this] {
        updateLayout(true);
        saveWidgets();
    };
    connect(widget, &DashboardWidgetBase::expand, this, relayAndSave);
    connect(widget, &DashboardWidgetBase::collapse, this, relayAndSave);
    connect(widget, &DashboardWidgetBase::remove, this, [this, widget] { removeWidget(widget); });
    connect(widget, &DashboardWidgetBase::initialized, this, [this] { updateLayout(false); });
}

void DashboardWidgetHolder::startDragging(DashboardWidgetBase* widget)
{
    draggedWidget = widget;
    pressPosition = mousePosition;
    dragStartPosition = widget->pos();
    widget->raise();
}

void DashboardWidgetHolder::removeWidget(DashboardWidgetBase* widget)
{
    widget->deleteLater();
    widgets.removeAll(widget);
    if (draggedWidget == widget)
        draggedWidget = nullptr;
    updateLayout(true);
    saveWidgets();
}

void DashboardWidgetHolder::clearWidgets()
{
    stopAnimations();
    for (auto* widget : std::as_const(widgets))
        widget->deleteLater();
    draggedWidget = nullptr;
    widgets.clear();
    updateLayout(false);
}

QPoint DashboardWidgetHolder::cellPosition(int cell) const
{
    return {cellMargin + (cell % columnCount) * columnWidth(), cellMargin + (cell / columnCount) * rowPitch()};
}

QSize DashboardWidgetHolder::targetSize(DashboardWidgetBase* widget) const
{
    if (widget->isExpanded())
        return {availableWidth - 2 * cellMargin, widget->expandedRowCount() * rowPitch() - 2 * cellMargin};
    return {columnWidth() - 2 * cellMargin, cellHeight};
}

int DashboardWidgetHolder::cellAt(const QPoint& point) const
{
    return (point.y() / rowPitch()) * columnCount + point.x() / columnWidth();
}

void DashboardWidgetHolder::recalculateCells()
{
    widgetCells.clear();
    cellWidgets.clear();
    int cell = 0;
    for (auto* widget : std::as_const(widgets)) {
        const bool expanded = widget->isExpanded();
        if (expanded && cell % columnCount != 0)
            cell += columnCount - cell % columnCount;
        cellWidgets.insert(cell, widget);
        widgetCells.insert(widget, cell);
        cell += expanded ? widget->expandedRowCount() * columnCount : 1;
    }
}

bool DashboardWidgetHolder::stopAnimations()
{
    const auto running = std::exchange(animations, {});
    for (auto* animation : running)
        animation->stop(); // deletes it, being DeleteWhenStopped
    return !running.isEmpty();
}

void DashboardWidgetHolder::animate(DashboardWidgetBase* widget, const QByteArray& property, const QVariant& from,
                                    const QVariant& to, bool resizes)
{
    auto* animation = new QPropertyAnimation(widget, property, this);
    animation->setDuration(animationDuration);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animations.append(animation);
    connect(animation, &QObject::destroyed, this, [this, animation] { animations.removeAll(animation); });
    if (resizes)
        connect(animation, &QObject::destroyed, widget, [widget] { widget->afterResize(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DashboardWidgetHolder::updateLayout(bool animated)
{
    recalculateCells();
    if (stopAnimations())
        animated = true;
    for (auto* widget : std::as_const(widgets)) {
        if (widget == draggedWidget)
            continue;
        const QSize size = targetSize(widget);
        const QPoint position = cellPosition(widgetCells.value(widget));
        if (animated) {
            animate(widget, "pos", widget->pos(), position, false);
            if (widget->size() != size) {
                widget->beforeResize();
                animate(widget, "size", widget->size(), size, true);
            }
        } else {
            widget->move(position);
            if (widget->size() != size) {
                widget->resize(size);
                widget->afterResize();
            }
        }
    }
    setMinimumHeight(rowPitch() * (lastRowUsed() + 1));
    update();
}

int DashboardWidgetHolder::lastRowUsed() const
{
    int last = 0;
    for (auto* widget : widgets) {
        int row = widgetCells.value(widget) / columnCount;
        if (widget->isExpanded())
            row += widget->expandedRowCount() - 1;
        last = std::max(last, row);
    }
    return last;
}

void DashboardWidgetHolder::saveWidgets()
{
    QList<DashboardWidgetEntry> entries;
    for (auto* widget : std::as_const(widgets))
        entries.append({widget->widgetType(), widget->isExpanded()});
    saveDashboardWidgetEntries(*tileServices.adminPreferenceCache, entries);
}

QSize DashboardWidgetHolder::sizeHint() const
{
    return size();
}

void DashboardWidgetHolder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    availableWidth = event->size().width();
    columnCount = std::max(1, availableWidth / (minimumCellWidth + 2 * cellMargin));
    updateLayout(false);
}

void DashboardWidgetHolder::mouseMoveEvent(QMouseEvent* event)
{
    mousePosition = event->pos();
    if (!draggedWidget)
        return;
    if (draggedWidget->isExpanded())
        dragExpanded();
    else
        dragCollapsed();
    updateLayout(true);
}

void DashboardWidgetHolder::moveDraggedAfter(int cell)
{
    auto* anchor = cellWidgets.value(cell);
    widgets.removeAll(draggedWidget);
    widgets.insert(widgets.indexOf(anchor) + 1, draggedWidget); // the front when it is not found
}

void DashboardWidgetHolder::moveDraggedBefore(int cell)
{
    auto* anchor = cellWidgets.value(cell);
    widgets.removeAll(draggedWidget);
    widgets.insert(std::max(0, widgets.indexOf(anchor)), draggedWidget);
}

void DashboardWidgetHolder::dragCollapsed()
{
    const int target = cellAt(mousePosition);
    draggedWidget->move(dragStartPosition + (mousePosition - pressPosition));
    if (auto* other = cellWidgets.value(target)) {
        if (other == draggedWidget || other->isExpanded())
            return;
        widgets.swapItemsAt(widgets.indexOf(other), widgets.indexOf(draggedWidget));
        return;
    }
    int previous = 0;
    for (auto it = cellWidgets.cbegin(); it != cellWidgets.cend() && it.key() < target; ++it) {
        if (it.value() != draggedWidget)
            previous = it.key();
    }
    moveDraggedAfter(previous);
}

void DashboardWidgetHolder::dragExpanded()
{
    const int targetRow = cellAt(mousePosition) / columnCount;
    const int currentRow = widgetCells.value(draggedWidget) / columnCount;
    draggedWidget->move(dragStartPosition.x(), dragStartPosition.y() + mousePosition.y() - pressPosition.y());
    QList<int> rowCells;
    for (auto it = cellWidgets.cbegin(); it != cellWidgets.cend(); ++it) {
        if (it.key() / columnCount == targetRow && it.key() >= 0)
            rowCells.append(it.key());
    }
    if (rowCells.isEmpty())
        return;
    if (targetRow < currentRow) {
        if (cellWidgets.value(rowCells.first()) != draggedWidget)
            moveDraggedBefore(rowCells.first());
        return;
    }
    const int last = rowCells.last();
    if (last != 0 && cellWidgets.value(last) != draggedWidget)
        moveDraggedAfter(last);
}

void DashboardWidgetHolder::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (!draggedWidget)
        return;
    draggedWidget->move(cellPosition(widgetCells.value(draggedWidget)));
    draggedWidget = nullptr;
    update();
    saveWidgets();
}

} // namespace sarvik::client
