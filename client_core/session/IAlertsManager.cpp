#include "session/IAlertsManager.h"

namespace sarvik::client::core {

IAlertsManager::~IAlertsManager() = default;

} // namespace sarvik::client::core
