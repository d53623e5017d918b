#include "delegates/CheckBoxDelegateWidget.h"

#include "helpers/uihelper.h"

#include <QCheckBox>

namespace sarvik::client::core {

CheckBoxDelegateWidget::CheckBoxDelegateWidget(MouseBehaviour mouseBehaviour, WidgetSize size, QObject* parent)
    : DelegateWidget(parent), mouseBehaviour(mouseBehaviour), size(size)
{
    setVisibilityRule([](const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); });
}

CheckBoxDelegateWidget::~CheckBoxDelegateWidget() = default;

QWidget* CheckBoxDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const
{
    auto* box = new QCheckBox(parent);
    box->setMaximumSize(getWidgetWidth(), getWidgetWidth());
    if (size == Small)
        uihelper::setStyleProperty(box, "type", QStringLiteral("small"), true);
    if (mouseBehaviour == IgnoreMouse)
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidgetData(box, index);
    return box;
}

int CheckBoxDelegateWidget::getWidgetWidth() const
{
    return size == Small ? 16 : 20;
}

void CheckBoxDelegateWidget::setWidgetData(QWidget* widget, const QModelIndex& index) const
{
    auto* box = qobject_cast<QCheckBox*>(widget);
    if (!box || !index.isValid())
        return;
    // A row the operator cannot select cannot be checked either.
    const bool selectable = index.flags().testFlag(Qt::ItemIsSelectable);
    box->setCheckable(selectable);
    box->setEnabled(selectable);
    const QVariant state = index.data(Qt::CheckStateRole);
    // A partial state makes the box tri-state by itself.
    if (state.isValid())
        box->setCheckState(static_cast<Qt::CheckState>(state.toInt()));
}

} // namespace sarvik::client::core
