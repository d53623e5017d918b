#include "widgets/ScrollAreaAccessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace sarvik::client {

QAccessibleInterface* ScrollAreaAccessible::create(const QString& className, QObject* object)
{
    // The classes Qt's factory gives its unchecked face; a view of its own
    // kind (items, text, windows) meets Qt's face for that kind first.
    if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new ScrollAreaAccessible(area) : nullptr;
}

ScrollAreaAccessible::ScrollAreaAccessible(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

QAbstractScrollArea* ScrollAreaAccessible::area() const
{
    return static_cast<QAbstractScrollArea*>(widget());
}

QWidgetList ScrollAreaAccessible::children() const
{
    QWidgetList children;
    const QAbstractScrollArea* scrollArea = area();
    if (QWidget* viewport = scrollArea->viewport())
        children << viewport;
    // A bar sits in a container of Qt's, with the widgets added beside it.
    for (const QScrollBar* bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()}) {
        if (bar && bar->isVisible())
            children << bar->parentWidget();
    }
    QWidget* corner = scrollArea->cornerWidget();
    if (corner && corner->isVisible())
        children << corner;
    return children;
}

bool ScrollAreaAccessible::isValid() const
{
    return QAccessibleWidget::isValid() && area()->viewport();
}

int ScrollAreaAccessible::childCount() const
{
    return children().size();
}

QAccessibleInterface* ScrollAreaAccessible::child(int index) const
{
    // value() gives null past the end: no such child.
    return QAccessible::queryAccessibleInterface(children().value(index));
}

int ScrollAreaAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    return children().indexOf(qobject_cast<QWidget*>(child->object()));
}

QAccessibleInterface* ScrollAreaAccessible::childAt(int x, int y) const
{
    if (!area()->isVisible())
        return nullptr;
    const QPoint point(x, y);
    for (QWidget* shown : children()) {
        if (QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()).contains(point))
            return QAccessible::queryAccessibleInterface(shown);
    }
    return nullptr;
}

} // namespace sarvik::client
