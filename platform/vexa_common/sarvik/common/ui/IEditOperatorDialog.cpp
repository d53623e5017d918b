/*
 * Defines the operator editor's destructor, exported with its class.
 */
#include "sarvik/common/ui/IEditOperatorDialog.h"

namespace sarvik::common {

IEditOperatorDialog::~IEditOperatorDialog() = default;

} // namespace sarvik::common
