/*
 * Defines the privilege tab interface's destructor, defaulted outside the class.
 */
#include "sarvik/common/ui/IAccessPrivilegeTab.h"

namespace sarvik::common {

IAccessPrivilegeTab::~IAccessPrivilegeTab() = default;

} // namespace sarvik::common
