#include "local/facades/LocalAdvancedControlAPIService.h"

namespace sarvik::local {

LocalAdvancedControlAPIService::~LocalAdvancedControlAPIService() = default;

} // namespace sarvik::local
