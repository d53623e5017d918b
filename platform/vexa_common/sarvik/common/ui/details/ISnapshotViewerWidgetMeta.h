#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the window of an event's snapshots.
class VEXA_COMMON_EXPORT ISnapshotViewerWidgetMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit ISnapshotViewerWidgetMeta(QObject* parent = nullptr);
    ~ISnapshotViewerWidgetMeta() override;
};

} // namespace sarvik::common::details
