#include "sarvik/common/ui/ISystemDefaultsTab.h"

namespace sarvik::common {

ISystemDefaultsTab::~ISystemDefaultsTab() = default;

} // namespace sarvik::common
