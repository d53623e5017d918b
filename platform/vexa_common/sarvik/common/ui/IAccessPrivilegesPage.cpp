/*
 * Anchors the access privileges page interface by defining its destructor out of line.
 */
#include "sarvik/common/ui/IAccessPrivilegesPage.h"

namespace sarvik::common {

IAccessPrivilegesPage::~IAccessPrivilegesPage() = default;

} // namespace sarvik::common
