/*
 * Leaves both steps empty, so callers of the interface need no special case.
 */
#include "sarvik/backend/server/InProcessPluginLoader.h"

namespace sarvik::backend {

void InProcessPluginLoader::loadPlugins() {}

void InProcessPluginLoader::initializePlugins() {}

} // namespace sarvik::backend
