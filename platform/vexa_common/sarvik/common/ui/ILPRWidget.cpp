/*
 * Defines the recognizer panel's destructor, which does not itself call stopLookup().
 */
#include "sarvik/common/ui/ILPRWidget.h"

namespace sarvik::common {

ILPRWidget::~ILPRWidget() = default;

} // namespace sarvik::common
