#include "sarvik/common/IDelayedResourceLockService.h"

namespace sarvik::common {

IDelayedResourceLockService::~IDelayedResourceLockService() = default;

} // namespace sarvik::common
