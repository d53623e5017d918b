/*
 * Defines the activity export dialog interface's destructor apart from its declaration.
 */
#include "sarvik/common/ui/IDailyActivityExportDialog.h"

namespace sarvik::common {

IDailyActivityExportDialog::~IDailyActivityExportDialog() = default;

} // namespace sarvik::common
