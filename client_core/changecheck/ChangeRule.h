#pragma once

#include "porvane_client_core_export.h"

#include <QVariant>

#include <functional>

class QWidget;

namespace sarvik::client {

// Tracks one widget's value against a stored value and marks the widget
// through the dynamic property "valueChangedCheck".
class PORVANE_CLIENT_CORE_EXPORT ChangeRule
{
public:
    using Getter = std::function<QVariant()>;
    using Setter = std::function<void(QWidget*, QVariant)>;

    static const char* const changedPropertyName;

    // The widget is not owned; it starts marked unchanged.
    ChangeRule(QWidget* widget, Getter getter, QVariant storedValue, Setter setter);

    // Compares and updates the widget's mark.
    bool checkChanged();
    // Compares only.
    bool hasChange() const;
    // The current value becomes the stored one.
    void refreshValue();
    // Writes the stored value back, re-checks and focuses the widget.
    void revertChanges();
    void setEnabled(bool enabled);

    QWidget* getWidget() const;
    QVariant getStoredValue() const;

private:
    QWidget* widget;
    Getter getter;
    Setter setter;
    QVariant storedValue;
    bool enabled = true;
};

} // namespace sarvik::client
