#include "sarvik/common/ui/IOperatorGroupsTab.h"

namespace sarvik::common {

IOperatorGroupsTab::~IOperatorGroupsTab() = default;

} // namespace sarvik::common
