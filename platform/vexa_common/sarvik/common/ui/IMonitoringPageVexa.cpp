/*
 * Holds the live monitoring page's destructor, its only declared member.
 */
#include "sarvik/common/ui/IMonitoringPageVexa.h"

namespace sarvik::common {

IMonitoringPageVexa::~IMonitoringPageVexa() = default;

} // namespace sarvik::common
