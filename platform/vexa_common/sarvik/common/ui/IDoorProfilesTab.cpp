/*
 * Defines the profiles tab's destructor; selection and refresh stay pure virtual.
 */
#include "sarvik/common/ui/IDoorProfilesTab.h"

namespace sarvik::common {

IDoorProfilesTab::~IDoorProfilesTab() = default;

} // namespace sarvik::common
