/*
 * Compares a widget's value, read through a getter, with a stored one and can write the stored one
 * back through a setter. Checking for display also updates the mark on the widget, while the plain
 * comparison has no such effect.
 */
#include "changecheck/ChangeRule.h"

#include "helpers/uihelper.h"
#include "sarvik/widgets/CompleterComboBox.h"

#include <QWidget>

namespace sarvik::client {

const char* const ChangeRule::changedPropertyName = "valueChangedCheck";

ChangeRule::ChangeRule(QWidget* widget, Getter getter, QVariant storedValue, Setter setter)
    : widget(widget), getter(std::move(getter)), setter(std::move(setter)), storedValue(std::move(storedValue))
{
    // Tests the members, because the parameters of the same names have been moved from.
    Q_ASSERT(widget && this->getter && this->setter);
    uihelper::setStyleProperty(widget, changedPropertyName, false, true);
}

bool ChangeRule::checkChanged()
{
    const bool changed = hasChange();
    uihelper::setStyleProperty(widget, changedPropertyName, changed, true);
    // The marker property alone does not make a widget a completer box.
    if (widget->property(widgets::CompleterComboBox::markerPropertyName).isValid())
        if (auto* combo = qobject_cast<widgets::CompleterComboBox*>(widget))
            combo->updateAll();
    return changed;
}

bool ChangeRule::hasChange() const
{
    // A disabled rule counts as unchanged without its getter being called.
    return enabled && getter() != storedValue;
}

void ChangeRule::refreshValue()
{
    storedValue = getter();
}

void ChangeRule::revertChanges()
{
    setter(widget, storedValue);
    // Checked directly, so the mark is right even if the setter set off no change signal.
    checkChanged();
    widget->setFocus(Qt::OtherFocusReason);
}

void ChangeRule::setEnabled(bool enabled)
{
    this->enabled = enabled;
}

QWidget* ChangeRule::getWidget() const
{
    return widget;
}

QVariant ChangeRule::getStoredValue() const
{
    return storedValue;
}

} // namespace sarvik::client
