#include "sarvik/common/ui/ISettingsPage.h"

namespace sarvik::common {

ISettingsPage::~ISettingsPage() = default;

} // namespace sarvik::common
