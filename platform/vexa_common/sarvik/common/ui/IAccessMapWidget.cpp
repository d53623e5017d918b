/*
 * Holds the out-of-line destructor of the access map grid's interface.
 */
#include "sarvik/common/ui/IAccessMapWidget.h"

namespace sarvik::common {

IAccessMapWidget::~IAccessMapWidget() = default;

} // namespace sarvik::common
