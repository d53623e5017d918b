/*
 * Anchors the dashboard configuration dialog interface with a single compiled destructor.
 */
#include "sarvik/common/ui/IDashboardConfigurationDialog.h"

namespace sarvik::common {

IDashboardConfigurationDialog::~IDashboardConfigurationDialog() = default;

} // namespace sarvik::common
