/*
 * Constructs the camera window's signal object on the dockable-widget base, not the dialog one.
 */
#include "sarvik/common/ui/details/ICameraDockWidgetMeta.h"

namespace sarvik::common::details {

ICameraDockWidgetMeta::ICameraDockWidgetMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

ICameraDockWidgetMeta::~ICameraDockWidgetMeta() = default;

} // namespace sarvik::common::details
