#include "local/facades/LocalUsersAPIService.h"

namespace sarvik::local {

LocalUsersAPIService::~LocalUsersAPIService() = default;

} // namespace sarvik::local
