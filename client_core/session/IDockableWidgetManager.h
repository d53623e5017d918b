#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/IDockableWidgetManagerMeta.h"

#include <QMap>
#include <QPair>

namespace sarvik::common {
class IReportWidgetBase;
}

namespace sarvik::client::core {

// The session's report widgets shown as dockable widgets, edited one at a
// time: while one edits, the others may not. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT IDockableWidgetManager
    : public ITypedClientCoreService<IDockableWidgetManager, details::IDockableWidgetManagerMeta>
{
public:
    // By registration number: the widget (not owned) and the flag it came with.
    using Widgets = QMap<int, QPair<sarvik::common::IReportWidgetBase*, bool>>;

    ~IDockableWidgetManager() override;

    // Registered until the widget's signal object is destroyed.
    virtual void addWidget(sarvik::common::IReportWidgetBase* widget, bool flag) = 0;
    virtual Widgets getDockableWidgets() = 0;
    virtual bool getIsEditingEnabled() = 0;
};

} // namespace sarvik::client::core
