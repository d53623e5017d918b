/*
 * Builds the access map's signal object, handing the parent to the dockable-widget base.
 */
#include "sarvik/common/ui/details/IAccessMapWidgetMeta.h"

namespace sarvik::common::details {

IAccessMapWidgetMeta::IAccessMapWidgetMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

IAccessMapWidgetMeta::~IAccessMapWidgetMeta() = default;

} // namespace sarvik::common::details
