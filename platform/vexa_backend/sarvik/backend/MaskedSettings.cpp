/*
 * Replaces secret settings by a fixed mask, so callers learn whether a value is set but not what
 * it is.
 */
#include "sarvik/backend/MaskedSettings.h"

namespace sarvik::backend {

using db::SettingsDataKey;

const QString MaskedSettings::Mask = QStringLiteral("********");

bool MaskedSettings::isMasked(SettingsDataKey key)
{
    return key == SettingsDataKey::ControllerPasswordDigest || key == SettingsDataKey::Threatcode
        || key == SettingsDataKey::Supercode;
}

QVariant MaskedSettings::masked(SettingsDataKey key, const QVariant& value)
{
    if (!isMasked(key))
        return value;
    // The mask has a fixed length, so it does not reveal the length of the value.
    return value.toString().isEmpty() ? QString() : Mask;
}

// Works on its own copy; the caller's map keeps the real values.
MaskedSettings::Values MaskedSettings::masked(Values values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = masked(it.key(), it.value());
    return values;
}

} // namespace sarvik::backend
