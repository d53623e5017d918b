#include "sarvik/common/ui/IUploadDelayedDialog.h"

namespace sarvik::common {

IUploadDelayedDialog::~IUploadDelayedDialog() = default;

} // namespace sarvik::common
