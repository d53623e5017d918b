/*
 * Checks written threatcode and supercode settings and throws InvalidData when one is malformed or
 * both would end up the same; a write with neither code costs no read of the store.
 */
#include "sarvik/backend/devices/ControllerCodeSettings.h"

#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/RegexValidation.h"

namespace sarvik::backend {

using common::APIException;
using db::SettingsDataKey;

bool ControllerCodeSettings::isCode(SettingsDataKey key)
{
    return key == SettingsDataKey::Threatcode || key == SettingsDataKey::Supercode;
}

void ControllerCodeSettings::check(const Values& written, const SettingsValueStore& store)
{
    const SettingsDataKey threat = SettingsDataKey::Threatcode;
    const SettingsDataKey super = SettingsDataKey::Supercode;
    if (!written.contains(threat) && !written.contains(super))
        return;
    // Only a code that is part of the write is checked for its format, and an empty one passes.
    const auto format = [&written](SettingsDataKey key, const char* message) {
        const QString code = written.value(key).toString();
        if (written.contains(key) && !code.isEmpty()
            && !common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CODE_6_8, code))
            throw APIException(APIException::InvalidData, QString::fromLatin1(message));
    };
    format(threat, "Threatcode must be 6-8 digits long.");
    format(super, "Supercode must be 6-8 digits long.");
    const Values stored = store.read({threat, super});
    // A written value goes before the stored one, so a code written alone is still compared with
    // the other: with supercode 123456 stored, writing threatcode 123456 throws. Two empty codes
    // may be equal.
    const QString threatCode = written.value(threat, stored.value(threat)).toString();
    const QString superCode = written.value(super, stored.value(super)).toString();
    if (!threatCode.isEmpty() && threatCode == superCode)
        throw APIException(APIException::InvalidData, QStringLiteral("Threatcode and supercode cannot be the same."));
}

} // namespace sarvik::backend
