#include "sarvik/common/ui/ISoftwareUpgradePage.h"

namespace sarvik::common {

ISoftwareUpgradePage::~ISoftwareUpgradePage() = default;

} // namespace sarvik::common
