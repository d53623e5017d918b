#include "local/facades/LocalResourceLockService.h"

namespace sarvik::local {

LocalResourceLockService::~LocalResourceLockService() = default;

} // namespace sarvik::local
