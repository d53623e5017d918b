/*
 * Defines the capture dialog interface's destructor without needing QImage's full definition.
 */
#include "sarvik/common/ui/ICaptureCameraImageDialog.h"

namespace sarvik::common {

ICaptureCameraImageDialog::~ICaptureCameraImageDialog() = default;

} // namespace sarvik::common
