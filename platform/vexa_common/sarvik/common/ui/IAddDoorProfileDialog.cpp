/*
 * Defines the door profile dialog interface's destructor, giving its vtable one home.
 */
#include "sarvik/common/ui/IAddDoorProfileDialog.h"

namespace sarvik::common {

IAddDoorProfileDialog::~IAddDoorProfileDialog() = default;

} // namespace sarvik::common
