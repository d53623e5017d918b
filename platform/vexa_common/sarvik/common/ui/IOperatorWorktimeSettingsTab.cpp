#include "sarvik/common/ui/IOperatorWorktimeSettingsTab.h"

namespace sarvik::common {

IOperatorWorktimeSettingsTab::~IOperatorWorktimeSettingsTab() = default;

} // namespace sarvik::common
