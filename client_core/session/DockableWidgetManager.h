#pragma once

#include "porvane_client_core_export.h"
#include "session/IDockableWidgetManager.h"

#include <QObject>

namespace sarvik::client::core {

// Relays the editing state between the registered report widgets: when one
// starts editing every other one is disabled, and when any finishes (or
// goes while editing) all are enabled again. A flag, not a count.
class PORVANE_CLIENT_CORE_EXPORT DockableWidgetManager : public QObject, public IDockableWidgetManager
{
    Q_OBJECT

public:
    DockableWidgetManager();
    ~DockableWidgetManager() override;

    void addWidget(sarvik::common::IReportWidgetBase* widget, bool flag) override;
    Widgets getDockableWidgets() override;
    bool getIsEditingEnabled() override;

private:
    void onEditingStarted(int widgetId);
    void onEditingFinished();

    Widgets widgets;
    int nextWidgetId = 0;
    bool isEditingEnabled = true;
};

} // namespace sarvik::client::core
