/*
 * Defines the door profile assignment dialog interface's destructor once for all includers.
 */
#include "sarvik/common/ui/IAssignDoorProfileDialog.h"

namespace sarvik::common {

IAssignDoorProfileDialog::~IAssignDoorProfileDialog() = default;

} // namespace sarvik::common
