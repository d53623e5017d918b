#include "session/IClientHookRegistry.h"

namespace sarvik::client::core {

IClientHookRegistry::~IClientHookRegistry() = default;

} // namespace sarvik::client::core
