/*
 * Anchors the department history dialog interface by defining its destructor here.
 */
#include "sarvik/common/ui/IDepartmentHistoryDialog.h"

namespace sarvik::common {

IDepartmentHistoryDialog::~IDepartmentHistoryDialog() = default;

} // namespace sarvik::common
