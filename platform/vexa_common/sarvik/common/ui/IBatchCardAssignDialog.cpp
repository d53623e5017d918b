/*
 * Compiles the batch card dialog interface's destructor in one translation unit.
 */
#include "sarvik/common/ui/IBatchCardAssignDialog.h"

namespace sarvik::common {

IBatchCardAssignDialog::~IBatchCardAssignDialog() = default;

} // namespace sarvik::common
