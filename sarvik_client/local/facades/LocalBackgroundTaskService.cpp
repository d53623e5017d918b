#include "local/facades/LocalBackgroundTaskService.h"

namespace sarvik::local {

LocalBackgroundTaskService::~LocalBackgroundTaskService() = default;

} // namespace sarvik::local
