#include "delegates/ButtonDelegateWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace sarvik::client::core {

namespace {

// The operations that have a row button.
bool hasButton(uihelper::Menu operation)
{
    static const QList<int> withButton{1, 4, 6, 7, 16, 17, 21, 26, 38, 45, 56, 57, 58, 59, 60, 66, 114, 115, 117};
    return withButton.contains(operation);
}

} // namespace

ButtonDelegateWidget::ButtonDelegateWidget(uihelper::Menu operation, ButtonMode mode, QObject* parent)
    : DelegateWidget(parent), operation(operation), mode(mode)
{
}

ButtonDelegateWidget::~ButtonDelegateWidget() = default;

void ButtonDelegateWidget::setTooltip(const QString& text)
{
    toolTip = text;
}

void ButtonDelegateWidget::setLabel(const QString& text)
{
    label = text;
}

void ButtonDelegateWidget::setCheckedRule(Rule rule)
{
    if (mode != Checkable)
        throw std::runtime_error("Check rule only works on checkable buttons");
    checkedRule = std::move(rule);
}

void ButtonDelegateWidget::setCheckedTooltip(const QString& text)
{
    if (mode != Checkable)
        throw std::runtime_error("Checked tooltip only works on checkable buttons");
    checkedToolTip = text;
}

QWidget* ButtonDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    if (!hasButton(operation))
        return nullptr;
    auto* button = new QPushButton;
    button->setProperty("operation-type", int(operation));
    button->setProperty("operation-button", QStringLiteral("default"));
    button->setProperty("type", uihelper::getIconForMenu(operation));
    button->setToolTip(toolTip);
    // The button shows only an icon.
    button->setAccessibleName(toolTip.isEmpty() ? uihelper::getIconForMenu(operation) : toolTip);
    const QPersistentModelIndex cell(index);
    auto* self = const_cast<ButtonDelegateWidget*>(this);
    if (mode == Checkable) {
        button->setCheckable(true);
        connect(button, &QPushButton::toggled, this, [self, cell, button](bool checked) {
            button->setToolTip(checked ? self->checkedToolTip : self->toolTip);
            emit self->checkChanged(cell, checked);
        });
        if (checkedRule)
            button->setChecked(checkedRule(index));
        if (!checkedToolTip.isEmpty())
            button->setToolTip(button->isChecked() ? checkedToolTip : toolTip);
    }
    connect(button, &QPushButton::clicked, this, [self, cell] { emit self->clicked(cell); });
    if (label.isEmpty()) {
        button->setParent(parent);
        return button;
    }
    auto* frame = new QFrame(parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(button);
    layout->addWidget(new QLabel(label, frame));
    return frame;
}

int ButtonDelegateWidget::getWidgetWidth() const
{
    return 22;
}

} // namespace sarvik::client::core
