/*
 * Defines the monitoring dock's destructor; profiles, filters and layouts belong to implementers.
 */
#include "sarvik/common/ui/IMonitoringWidget.h"

namespace sarvik::common {

IMonitoringWidget::~IMonitoringWidget() = default;

} // namespace sarvik::common
