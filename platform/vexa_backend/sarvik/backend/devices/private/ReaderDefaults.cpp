#include "sarvik/backend/devices/private/ReaderDefaults.h"

#include "sarvik/backend/StoreEntityService.h"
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

} // namespace sarvik::backend
