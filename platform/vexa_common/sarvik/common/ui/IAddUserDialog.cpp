/*
 * Supplies the user dialog interface's destructor; implementers supply its two getters.
 */
#include "sarvik/common/ui/IAddUserDialog.h"

namespace sarvik::common {

IAddUserDialog::~IAddUserDialog() = default;

} // namespace sarvik::common
