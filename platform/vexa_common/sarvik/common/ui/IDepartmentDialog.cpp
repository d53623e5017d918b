/*
 * Compiles the department dialog interface's destructor once, outside its header.
 */
#include "sarvik/common/ui/IDepartmentDialog.h"

namespace sarvik::common {

IDepartmentDialog::~IDepartmentDialog() = default;

} // namespace sarvik::common
