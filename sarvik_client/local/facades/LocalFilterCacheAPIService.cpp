#include "local/facades/LocalFilterCacheAPIService.h"

namespace sarvik::local {

LocalFilterCacheAPIService::~LocalFilterCacheAPIService() = default;

} // namespace sarvik::local
