#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

namespace sarvik::client::core {

// The session's cache of the entities that filters offer.
class PORVANE_CLIENT_CORE_EXPORT IFilterCacheClientService : public IClientCoreService
{
public:
    ~IFilterCacheClientService() override;
};

} // namespace sarvik::client::core
