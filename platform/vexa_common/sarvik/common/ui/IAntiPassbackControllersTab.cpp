/*
 * Defines this tab interface's destructor; signalObject comes from the advanced tab base.
 */
#include "sarvik/common/ui/IAntiPassbackControllersTab.h"

namespace sarvik::common {

IAntiPassbackControllersTab::~IAntiPassbackControllersTab() = default;

} // namespace sarvik::common
