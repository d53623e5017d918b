#include "delegates/DecorationRoleDelegateWidget.h"

#include <QIcon>
#include <QLabel>

namespace sarvik::client::core {

DecorationRoleDelegateWidget::DecorationRoleDelegateWidget(WidgetSize size, QObject* parent)
    : DelegateWidget(parent), size(size)
{
    setVisibilityRule([](const QModelIndex& index) { return index.data(Qt::DecorationRole).isValid(); });
}

DecorationRoleDelegateWidget::~DecorationRoleDelegateWidget() = default;

int DecorationRoleDelegateWidget::side() const
{
    return size == Normal ? 24 : 18;
}

QWidget* DecorationRoleDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                                    const QModelIndex& index) const
{
    auto* label = new QLabel(parent);
    label->setMinimumSize(side(), side());
    label->setMaximumSize(side(), side());
    setWidgetData(label, index);
    return label;
}

int DecorationRoleDelegateWidget::getWidgetWidth() const
{
    return side();
}

void DecorationRoleDelegateWidget::setWidgetData(QWidget* widget, const QModelIndex& index) const
{
    const QVariant decoration = index.data(Qt::DecorationRole);
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && decoration.isValid())
        label->setPixmap(decoration.value<QIcon>().pixmap(side(), side(), QIcon::Normal, QIcon::Off));
}

} // namespace sarvik::client::core
