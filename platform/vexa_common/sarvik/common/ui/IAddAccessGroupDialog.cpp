/*
 * Holds the access group dialog interface's only compiled code, its destructor.
 */
#include "sarvik/common/ui/IAddAccessGroupDialog.h"

namespace sarvik::common {

IAddAccessGroupDialog::~IAddAccessGroupDialog() = default;

} // namespace sarvik::common
