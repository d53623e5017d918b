#include "session/IFilterCacheClientService.h"

namespace sarvik::client::core {

IFilterCacheClientService::~IFilterCacheClientService() = default;

} // namespace sarvik::client::core
