/*
 * Anchors the banned users dialog interface, a separate type from the operators' one.
 */
#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"

namespace sarvik::common {

IBruteforceBannedUsersDialog::~IBruteforceBannedUsersDialog() = default;

} // namespace sarvik::common
