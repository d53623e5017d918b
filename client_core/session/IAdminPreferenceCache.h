#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/db/ViewPreferencePreferenceType.h"

#include <QString>

namespace sarvik::client::core {

// The logged-in operator's preferences.
class PORVANE_CLIENT_CORE_EXPORT IAdminPreferenceCache : public IClientCoreService
{
public:
    ~IAdminPreferenceCache() override;

    // Stores one view preference of the operator under the key.
    virtual void setViewPreference(const QString& key, sarvik::db::ViewPreferencePreferenceType type,
                                   const QString& value) = 0;
};

} // namespace sarvik::client::core
