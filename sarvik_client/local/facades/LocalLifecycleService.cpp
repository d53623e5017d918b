#include "local/facades/LocalLifecycleService.h"

namespace sarvik::local {

LocalLifecycleService::~LocalLifecycleService() = default;

TaskPtr LocalLifecycleService::initialize()
{
    return core().initialize();
}

TaskPtr LocalLifecycleService::authenticateSignalSockets()
{
    return core().authenticateSignalSockets();
}

TaskPtr LocalLifecycleService::reconnect()
{
    return core().reconnect();
}

TaskPtr LocalLifecycleService::deinitialize()
{
    return core().deinitialize();
}

} // namespace sarvik::local
