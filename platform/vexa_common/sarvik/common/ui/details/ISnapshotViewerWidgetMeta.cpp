/*
 * Constructs the snapshot window's signal object, handing the parent to IDockableWidgetBaseMeta as
 * other dockable widgets do.
 */
#include "sarvik/common/ui/details/ISnapshotViewerWidgetMeta.h"

namespace sarvik::common::details {

ISnapshotViewerWidgetMeta::ISnapshotViewerWidgetMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

ISnapshotViewerWidgetMeta::~ISnapshotViewerWidgetMeta() = default;

} // namespace sarvik::common::details
