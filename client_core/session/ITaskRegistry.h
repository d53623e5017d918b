#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

namespace sarvik::client::core {

// The session's list of background tasks.
class PORVANE_CLIENT_CORE_EXPORT ITaskRegistry : public IClientCoreService
{
public:
    ~ITaskRegistry() override;
};

} // namespace sarvik::client::core
