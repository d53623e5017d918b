/*
 * Defines the camera window interface's destructor; db::Camera can stay incomplete here.
 */
#include "sarvik/common/ui/ICameraDockWidget.h"

namespace sarvik::common {

ICameraDockWidget::~ICameraDockWidget() = default;

} // namespace sarvik::common
