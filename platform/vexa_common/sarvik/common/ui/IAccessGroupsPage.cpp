/*
 * Keeps the access groups page interface's destructor out of the header.
 */
#include "sarvik/common/ui/IAccessGroupsPage.h"

namespace sarvik::common {

IAccessGroupsPage::~IAccessGroupsPage() = default;

} // namespace sarvik::common
