/*
 * Supplies the first-card dialog's destructor; the interface itself stores no door id.
 */
#include "sarvik/common/ui/IEditFirstCardUsersDialog.h"

namespace sarvik::common {

IEditFirstCardUsersDialog::~IEditFirstCardUsersDialog() = default;

} // namespace sarvik::common
