#include "local/facades/LocalAdditionalAPIService.h"

namespace sarvik::local {

LocalAdditionalAPIService::~LocalAdditionalAPIService() = default;

} // namespace sarvik::local
