#include "session/IAdminPreferenceCache.h"

namespace sarvik::client::core {

IAdminPreferenceCache::~IAdminPreferenceCache() = default;

std::shared_ptr<qorb::common::AsyncTask> IAdminPreferenceCache::awaitSaves(std::chrono::milliseconds)
{
    return nullptr;
}

} // namespace sarvik::client::core
