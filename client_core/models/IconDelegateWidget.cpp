/*
 * Builds a label of fixed size that shows a pixmap in a cell, its tool tip applied by a separate
 * step that can be run again on an existing widget.
 */
#include "models/IconDelegateWidget.h"

#include <QLabel>

namespace sarvik::client::core {

IconDelegateWidget::IconDelegateWidget(const QPixmap& icon, int width, int height, QObject* parent)
    : DelegateWidget(parent), icon(icon), width(width), height(height)
{
}

IconDelegateWidget::~IconDelegateWidget() = default;

IconDelegateWidget* IconDelegateWidget::setTooltip(const QString& text)
{
    // Labels already created keep their old tip until setWidgetData runs on them; returning the
    // object lets calls be chained.
    toolTip = text;
    return this;
}

QWidget* IconDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("iconDelegateIconLabel"));
    label->setFixedSize(width, height);
    label->setPixmap(icon);
    setWidgetData(label, index);
    return label;
}

int IconDelegateWidget::getWidgetWidth() const
{
    return width;
}

void IconDelegateWidget::setWidgetData(QWidget* widget, const QModelIndex&) const
{
    widget->setToolTip(toolTip);
}

} // namespace sarvik::client::core
