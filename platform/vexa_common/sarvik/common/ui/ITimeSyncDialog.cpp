#include "sarvik/common/ui/ITimeSyncDialog.h"

namespace sarvik::common {

ITimeSyncDialog::~ITimeSyncDialog() = default;

} // namespace sarvik::common
