/*
 * Defines the alert viewer interface's destructor; addAlert stays with the implementing window.
 */
#include "sarvik/common/ui/IAlertViewer.h"

namespace sarvik::common {

IAlertViewer::~IAlertViewer() = default;

} // namespace sarvik::common
