/*
 * Holds the out-of-line destructor of the responsible users dialog interface.
 */
#include "sarvik/common/ui/IAssignResponsibleUsersDialog.h"

namespace sarvik::common {

IAssignResponsibleUsersDialog::~IAssignResponsibleUsersDialog() = default;

} // namespace sarvik::common
