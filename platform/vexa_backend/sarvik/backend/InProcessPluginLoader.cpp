/*
 * Satisfies the plugin loader interface with steps that do nothing.
 */
#include "sarvik/backend/InProcessPluginLoader.h"

namespace sarvik::backend {

void InProcessPluginLoader::loadPlugins() {}

void InProcessPluginLoader::initializePlugins() {}

} // namespace sarvik::backend
