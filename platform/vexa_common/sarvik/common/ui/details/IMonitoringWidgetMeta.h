#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common {
class IMonitoringWidget;
}

namespace sarvik::common::details {

// Signal object of the live monitoring dock.
class VEXA_COMMON_EXPORT IMonitoringWidgetMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit IMonitoringWidgetMeta(QObject* parent = nullptr);
    ~IMonitoringWidgetMeta() override;

signals:
    // One of the dock's "Open in window" buttons was pressed: the host decides.
    void openInNewWindow();
    void onWindowClose(sarvik::common::IMonitoringWidget* widget);
};

} // namespace sarvik::common::details
