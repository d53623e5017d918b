/*
 * Gives a new reader the system's default settings, and decides for an existing one whether its
 * kind and mode come from the settings or from itself. apply() expects values for keys(), which
 * read() fetches.
 */
#include "sarvik/backend/devices/private/ReaderDefaults.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ReaderDefaultsRule.h"
#include "sarvik/db/Reader.h"

namespace sarvik::backend {

using db::SettingsDataKey;

QList<SettingsDataKey> ReaderDefaults::keys()
{
    return {SettingsDataKey::DefaultReaderKind, SettingsDataKey::DefaultReaderMode, SettingsDataKey::ThreatcodeEnabled,
            SettingsDataKey::SupercodeEnabled, SettingsDataKey::BruteforceProtectionEnabled};
}

SettingsValueStore::Values ReaderDefaults::read(StoreEntityService& store)
{
    return SettingsValueStore::readStored(store, keys());
}

// Sets the flags that make the reader follow the defaults along with copies of the present values.
// Only the object is changed; storing it is left to the caller.
void ReaderDefaults::apply(db::Reader& reader, const SettingsValueStore::Values& settings)
{
    reader.setDefaultReaderSettings(true);
    reader.setKind(db::intToReaderKind(settings.value(SettingsDataKey::DefaultReaderKind).toInt()));
    reader.setMode(db::intToReaderMode(settings.value(SettingsDataKey::DefaultReaderMode).toInt()));
    reader.setDefaultThreatcodeEnabled(true);
    reader.setDefaultSupercodeEnabled(true);
    reader.setDefaultBruteforceProtectionEnabled(true);
    reader.setIsThreatcodeEnabled(settings.value(SettingsDataKey::ThreatcodeEnabled).toBool());
    reader.setIsSupercodeEnabled(settings.value(SettingsDataKey::SupercodeEnabled).toBool());
    reader.setIsBruteforceProtectionEnabled(settings.value(SettingsDataKey::BruteforceProtectionEnabled).toBool());
    reader.setBeepConfig(db::ReaderBeepConfig::Disabled);
}

// The flag does not decide alone: the rule also gets the reader's own kind, with null passed as 0.
// A following reader gets the settings passed in, not the copies that apply() left on it.
ReaderDefaults::Entry ReaderDefaults::entryOf(bool onDefaults, const QVariant& kind, const QVariant& mode,
                                              const SettingsValueStore::Values& settings)
{
    if (!common::ReaderDefaultsRule::followsDefaults(onDefaults, kind.toInt()))
        return {kind, mode};
    return {settings.value(SettingsDataKey::DefaultReaderKind), settings.value(SettingsDataKey::DefaultReaderMode)};
}

} // namespace sarvik::backend
