#include "sarvik/common/ui/ITabPageBase.h"

namespace sarvik::common {

ITabPageBase::~ITabPageBase() = default;

} // namespace sarvik::common
