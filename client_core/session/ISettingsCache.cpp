/*
 * Defines the destructor; reading settings is left to subclasses.
 */
#include "session/ISettingsCache.h"

namespace sarvik::client::core {

ISettingsCache::~ISettingsCache() = default;

} // namespace sarvik::client::core
