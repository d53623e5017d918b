#include "sarvik/common/ui/IUploadDialog.h"

namespace sarvik::common {

IUploadDialog::~IUploadDialog() = default;

} // namespace sarvik::common
