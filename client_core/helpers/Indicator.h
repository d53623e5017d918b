#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace sarvik::client {

// Marks widgets through the dynamic property "indicator" as the editor's
// condition holds or not; the style sheets draw the marking. Editors connect
// the signals that can change the condition to refresh.
class PORVANE_CLIENT_CORE_EXPORT Indicator : public QObject
{
    Q_OBJECT

public:
    using Predicate = std::function<bool()>;

    static const char* const propertyName;

    // The widgets must live at least as long as the indicator.
    Indicator(Predicate predicate, QWidget* widget, QObject* parent);
    Indicator(Predicate predicate, QList<QWidget*> widgets, QObject* parent);

public slots:
    // An empty predicate counts as false.
    void refresh();

private:
    Predicate predicate;
    QList<QWidget*> widgets;
};

} // namespace sarvik::client
