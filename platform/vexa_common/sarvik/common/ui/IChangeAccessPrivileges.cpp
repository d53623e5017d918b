/*
 * Defines the access privileges dialog interface's destructor; implementers inherit it through
 * IDialogBase's hierarchy.
 */
#include "sarvik/common/ui/IChangeAccessPrivileges.h"

namespace sarvik::common {

IChangeAccessPrivileges::~IChangeAccessPrivileges() = default;

} // namespace sarvik::common
