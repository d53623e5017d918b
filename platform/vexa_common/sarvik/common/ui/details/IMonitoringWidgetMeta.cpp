/*
 * Constructs the monitoring dock's signal object; a forward declaration of IMonitoringWidget
 * suffices because only a pointer is signalled.
 */
#include "sarvik/common/ui/details/IMonitoringWidgetMeta.h"

namespace sarvik::common::details {

IMonitoringWidgetMeta::IMonitoringWidgetMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

IMonitoringWidgetMeta::~IMonitoringWidgetMeta() = default;

} // namespace sarvik::common::details
