#include "sarvik/common/ui/IUploadTransactionDialog.h"

namespace sarvik::common {

IUploadTransactionDialog::~IUploadTransactionDialog() = default;

} // namespace sarvik::common
