/*
 * Defines the blocker's destructor, which leaves the lifecycle object alone.
 */
#include "sarvik/common/ui/ILeaveBlocker.h"

namespace sarvik::common {

ILeaveBlocker::~ILeaveBlocker() = default;

} // namespace sarvik::common
