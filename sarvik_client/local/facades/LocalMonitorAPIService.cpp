#include "local/facades/LocalMonitorAPIService.h"

namespace sarvik::local {

LocalMonitorAPIService::~LocalMonitorAPIService() = default;

} // namespace sarvik::local
