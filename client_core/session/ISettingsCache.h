#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

namespace sarvik::client::core {

// The system settings of the session.
class PORVANE_CLIENT_CORE_EXPORT ISettingsCache : public IClientCoreService
{
public:
    ~ISettingsCache() override;
};

} // namespace sarvik::client::core
