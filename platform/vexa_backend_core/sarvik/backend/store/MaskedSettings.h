#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace sarvik::backend {

// The settings not every operator reads as stored. The controller password
// digest (0), the threatcode (10) and the supercode (11) never leave the
// backend in clear: a stored one is served as Mask, none as "". Reading the
// digest and the protected values 33 and 34 needs access to the settings
// page, the two codes full access to it (even masked, they are only for who
// may change them); other keys any logged-in operator.
class VEXA_BACKEND_CORE_EXPORT MaskedSettings
{
public:
    using Values = QMap<db::SettingsDataKey, QVariant>;

    static const QString Mask;
    // The privilege key of the settings page.
    static const QString SettingsPage;

    static bool isMasked(db::SettingsDataKey key);
    // Read only with access to the settings page.
    static bool isProtected(db::SettingsDataKey key);
    // The level of the settings page reading the key needs; NoAccess: none.
    static db::AdminPrivilegeAccessLevel readLevel(db::SettingsDataKey key);
    // The value as callers may see it.
    static QVariant masked(db::SettingsDataKey key, const QVariant& value);
    static Values masked(Values values);
};

} // namespace sarvik::backend
