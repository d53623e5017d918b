/*
 * Defines the users and departments page interface's destructor out of line.
 */
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"

namespace sarvik::common {

IUsersAndDepartmentsPage::~IUsersAndDepartmentsPage() = default;

} // namespace sarvik::common
