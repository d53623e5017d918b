#include "session/IFilterCacheClientService.h"

namespace sarvik::client {

IFilterCacheClientService::~IFilterCacheClientService() = default;

} // namespace sarvik::client
