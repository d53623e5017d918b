/*
 * Defines the destructor here, so plug-ins binding the report dialog link to it.
 */
#include "sarvik/common/ui/IAutomatedReportDialog.h"

namespace sarvik::common {

IAutomatedReportDialog::~IAutomatedReportDialog() = default;

} // namespace sarvik::common
