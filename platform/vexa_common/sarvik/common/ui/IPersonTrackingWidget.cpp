#include "sarvik/common/ui/IPersonTrackingWidget.h"

namespace sarvik::common {

IPersonTrackingWidget::~IPersonTrackingWidget() = default;

} // namespace sarvik::common
