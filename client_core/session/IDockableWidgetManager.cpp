#include "session/IDockableWidgetManager.h"

namespace sarvik::client::core {

IDockableWidgetManager::~IDockableWidgetManager() = default;

} // namespace sarvik::client::core
