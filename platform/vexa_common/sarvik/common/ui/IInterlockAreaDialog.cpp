/*
 * Defines the interlock area dialog's destructor; the interface owns no entities itself.
 */
#include "sarvik/common/ui/IInterlockAreaDialog.h"

namespace sarvik::common {

IInterlockAreaDialog::~IInterlockAreaDialog() = default;

} // namespace sarvik::common
