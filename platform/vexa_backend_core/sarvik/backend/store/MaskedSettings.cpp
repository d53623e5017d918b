/*
 * Decides which settings are hidden and which need rights on the settings page, and replaces
 * hidden values before they are served. The masked keys are a subset of the protected ones, so a
 * key can need a right to be read and still be served as stored.
 */
#include "sarvik/backend/store/MaskedSettings.h"

namespace sarvik::backend {

using db::AdminPrivilegeAccessLevel;
using db::SettingsDataKey;

const QString MaskedSettings::Mask = QStringLiteral("********");
const QString MaskedSettings::SettingsPage = QStringLiteral("ISettingsPage");

bool MaskedSettings::isMasked(SettingsDataKey key)
{
    return key == SettingsDataKey::ControllerPasswordDigest || key == SettingsDataKey::Threatcode
        || key == SettingsDataKey::Supercode;
}

bool MaskedSettings::isProtected(SettingsDataKey key)
{
    return isMasked(key) || key == SettingsDataKey::ProtectedSetting33 || key == SettingsDataKey::ProtectedSetting34;
}

AdminPrivilegeAccessLevel MaskedSettings::readLevel(SettingsDataKey key)
{
    // Tested first, because isProtected also covers these two and would yield ReadAccess for them.
    if (key == SettingsDataKey::Threatcode || key == SettingsDataKey::Supercode)
        return AdminPrivilegeAccessLevel::FullAccess;
    return isProtected(key) ? AdminPrivilegeAccessLevel::ReadAccess : AdminPrivilegeAccessLevel::NoAccess;
}

QVariant MaskedSettings::masked(SettingsDataKey key, const QVariant& value)
{
    if (!isMasked(key))
        return value;
    // Callers can still tell set from unset: "1234" becomes the mask, an empty or null value an
    // empty string.
    return value.toString().isEmpty() ? QString() : Mask;
}

MaskedSettings::Values MaskedSettings::masked(Values values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = masked(it.key(), it.value());
    return values;
}

} // namespace sarvik::backend
