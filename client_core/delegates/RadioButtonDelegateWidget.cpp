#include "delegates/RadioButtonDelegateWidget.h"

#include <QRadioButton>

namespace sarvik::client::core {

RadioButtonDelegateWidget::RadioButtonDelegateWidget(MouseBehaviour mouseBehaviour, WidgetSize size, QObject* parent)
    : DelegateWidget(parent), mouseBehaviour(mouseBehaviour), size(size)
{
    setVisibilityRule([](const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); });
}

RadioButtonDelegateWidget::~RadioButtonDelegateWidget() = default;

QWidget* RadioButtonDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const
{
    auto* button = new QRadioButton(parent);
    button->setMaximumSize(getWidgetWidth(), getWidgetWidth());
    if (mouseBehaviour == IgnoreMouse)
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidgetData(button, index);
    return button;
}

int RadioButtonDelegateWidget::getWidgetWidth() const
{
    return size == Small ? 16 : 20;
}

void RadioButtonDelegateWidget::setWidgetData(QWidget* widget, const QModelIndex& index) const
{
    auto* button = qobject_cast<QRadioButton*>(widget);
    if (!button || !index.isValid())
        return;
    const Qt::ItemFlags flags = index.flags();
    button->setCheckable(flags.testFlag(Qt::ItemIsSelectable));
    button->setEnabled(flags.testFlag(Qt::ItemIsEnabled));
    const QVariant state = index.data(Qt::CheckStateRole);
    if (state.isValid())
        button->setChecked(state.toInt() == Qt::Checked);
}

} // namespace sarvik::client::core
