/*
 * Holds the controller settings tab's destructor, defined once for the library.
 */
#include "sarvik/common/ui/IGlobalSettingsTab.h"

namespace sarvik::common {

IGlobalSettingsTab::~IGlobalSettingsTab() = default;

} // namespace sarvik::common
