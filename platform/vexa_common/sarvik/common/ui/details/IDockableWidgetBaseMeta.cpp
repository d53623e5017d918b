/*
 * Links dockable-widget signal objects to the change tracker, as the dialog base also does.
 */
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

IDockableWidgetBaseMeta::IDockableWidgetBaseMeta(QObject* parent) : IChangeTrackerMeta(parent) {}

IDockableWidgetBaseMeta::~IDockableWidgetBaseMeta() = default;

} // namespace sarvik::common::details
