#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/db/SettingsDataKey.h"

#include <QVariant>

namespace sarvik::client::core {

// The system settings the operator may read, loaded once per session and
// kept current from the settings service. Reads wait for the first load.
class PORVANE_CLIENT_CORE_EXPORT ISettingsCache : public IClientCoreService
{
public:
    ~ISettingsCache() override;

    // Throws "Unknown setting key or access denied" for a key the operator
    // may not read or the service did not deliver; ask hasKey first.
    virtual QVariant getValue(sarvik::db::SettingsDataKey key) const = 0;
    virtual bool hasKey(sarvik::db::SettingsDataKey key) const = 0;
};

} // namespace sarvik::client::core
