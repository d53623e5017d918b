#include "sarvik/common/ui/IOperatorsTab.h"

namespace sarvik::common {

IOperatorsTab::~IOperatorsTab() = default;

} // namespace sarvik::common
