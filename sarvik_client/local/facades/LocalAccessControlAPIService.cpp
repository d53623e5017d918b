#include "local/facades/LocalAccessControlAPIService.h"

namespace sarvik::local {

LocalAccessControlAPIService::~LocalAccessControlAPIService() = default;

} // namespace sarvik::local
