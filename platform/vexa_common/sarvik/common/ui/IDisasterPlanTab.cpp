/*
 * Anchors a standalone interface whose virtual destructor permits deletion through it.
 */
#include "sarvik/common/ui/IDisasterPlanTab.h"

namespace sarvik::common {

IDisasterPlanTab::~IDisasterPlanTab() = default;

} // namespace sarvik::common
