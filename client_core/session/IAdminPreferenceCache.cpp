#include "session/IAdminPreferenceCache.h"

namespace sarvik::client::core {

IAdminPreferenceCache::~IAdminPreferenceCache() = default;

} // namespace sarvik::client::core
