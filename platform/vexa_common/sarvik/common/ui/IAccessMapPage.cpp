/*
 * Gives the access map page interface its one out-of-line destructor.
 */
#include "sarvik/common/ui/IAccessMapPage.h"

namespace sarvik::common {

IAccessMapPage::~IAccessMapPage() = default;

} // namespace sarvik::common
