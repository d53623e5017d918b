#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"

namespace sarvik::common {

ISelectOrCaptureImageDialog::~ISelectOrCaptureImageDialog() = default;

} // namespace sarvik::common
