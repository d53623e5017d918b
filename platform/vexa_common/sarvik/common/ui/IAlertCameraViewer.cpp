/*
 * Gives the alert camera viewer interface one out-of-line destructor to anchor it.
 */
#include "sarvik/common/ui/IAlertCameraViewer.h"

namespace sarvik::common {

IAlertCameraViewer::~IAlertCameraViewer() = default;

} // namespace sarvik::common
