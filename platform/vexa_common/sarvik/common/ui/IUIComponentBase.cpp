#include "sarvik/common/ui/IUIComponentBase.h"

namespace sarvik::common {

IUIComponentBase::~IUIComponentBase() = default;

} // namespace sarvik::common
