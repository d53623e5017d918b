#include "sarvik/common/ui/ISMTPSettingsDialog.h"

namespace sarvik::common {

ISMTPSettingsDialog::~ISMTPSettingsDialog() = default;

} // namespace sarvik::common
