/*
 * Holds the one definition of the controllers page interface's destructor.
 */
#include "sarvik/common/ui/IControllersPage.h"

namespace sarvik::common {

IControllersPage::~IControllersPage() = default;

} // namespace sarvik::common
