/*
 * Defines the interlock controllers tab's destructor; implementers answer hasActiveConfig().
 */
#include "sarvik/common/ui/IInterlockControllersTab.h"

namespace sarvik::common {

IInterlockControllersTab::~IInterlockControllersTab() = default;

} // namespace sarvik::common
