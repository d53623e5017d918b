#include "session/IClientPlugin.h"

namespace sarvik::client {

IClientPlugin::~IClientPlugin() = default;

} // namespace sarvik::client
