/*
 * Keeps the capture folder dialog interface's destructor in a single compiled place.
 */
#include "sarvik/common/ui/ICapturePathDialog.h"

namespace sarvik::common {

ICapturePathDialog::~ICapturePathDialog() = default;

} // namespace sarvik::common
