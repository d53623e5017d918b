/*
 * Holds the password dialog interface's destructor, compiled once for its includers.
 */
#include "sarvik/common/ui/IChangePasswordDialog.h"

namespace sarvik::common {

IChangePasswordDialog::~IChangePasswordDialog() = default;

} // namespace sarvik::common
