#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IChangeTrackerMeta.h"

namespace sarvik::common::details {

// Signal object of a dockable widget: requests of its host and what it announces.
class VEXA_COMMON_EXPORT IDockableWidgetBaseMeta : public IChangeTrackerMeta
{
    Q_OBJECT

public:
    explicit IDockableWidgetBaseMeta(QObject* parent = nullptr);
    ~IDockableWidgetBaseMeta() override;

signals:
    // Requests of the host.
    void setWindowFocus();
    void closeMe();

    // What the widget announces.
    void initializationFinished();
    void saveFinished();
    void revertFinished();
};

} // namespace sarvik::common::details
