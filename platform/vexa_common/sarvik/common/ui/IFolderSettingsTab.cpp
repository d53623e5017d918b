/*
 * Holds the folder settings tab's destructor, the one function it adds.
 */
#include "sarvik/common/ui/IFolderSettingsTab.h"

namespace sarvik::common {

IFolderSettingsTab::~IFolderSettingsTab() = default;

} // namespace sarvik::common
