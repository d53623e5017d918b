#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/db/ViewPreferencePreferenceType.h"

#include <QString>

namespace sarvik::client::core {

// The logged-in operator's preferences. Only the members the core library's
// widgets call so far are declared here.
class PORVANE_CLIENT_CORE_EXPORT IAdminPreferenceCache : public IClientCoreService
{
public:
    ~IAdminPreferenceCache() override;

    // The value under (view, type); empty when there is none.
    virtual QString viewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type) const = 0;
    // Stores the value at once and saves it for the operator in the background.
    virtual void setViewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type,
                                   const QString& value) = 0;
};

} // namespace sarvik::client::core
