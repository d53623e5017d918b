/*
 * Presets new doors and readers from the cached system settings and picks out the existing ones
 * that a given controller may use. Both create methods read their settings through value, which
 * turns a missing cache or a failed lookup into the caller's fallback, so creation carries on
 * without settings. The two static queries need no settings: they filter the entity manager's
 * current entities by whether another controller owns the readers.
 */
#include "settings/controllereditor/ControllerDefaults.h"

#include "ClientLogging.h"
#include "entitymanager/EntityManager.h"
#include "session/ISettingsCache.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace sarvik::client {

namespace {

// Forced open and open too long are chosen per door, not by the default.
constexpr int DoorOwnAlerts = 1 | 2;

// A reader without a controller counts as free, so it stays available to the edited one.
// Controllers are compared by pointer, so acu must be the same object that the readers refer to.
bool usedByOther(const std::shared_ptr<db::Reader>& reader, const std::shared_ptr<db::ACU>& acu)
{
    const auto owner = reader->getAcu(Current);
    return owner && owner != acu;
}

} // namespace

ControllerDefaults::ControllerDefaults(std::shared_ptr<core::ISettingsCache> settingsCache)
    : settingsCache(std::move(settingsCache))
{
}

QVariant ControllerDefaults::value(db::SettingsDataKey key, const QVariant& fallback) const
{
    try {
        if (settingsCache)
            return settingsCache->getValue(key);
        qCWarning(lcSarvikClient) << "controller editor: no settings cache; setting" << int(key) << "defaults to"
                                  << fallback;
    } catch (const std::exception& error) {
        qCWarning(lcSarvikClient) << "controller editor: setting" << int(key) << "unavailable (" << error.what()
                                  << "), using" << fallback;
    }
    return fallback;
}

std::shared_ptr<db::Door> ControllerDefaults::createDoor(EntityManager& entityManager, const QString& name) const
{
    const auto door = std::static_pointer_cast<db::Door>(entityManager.create(db::EntityType::Door));
    door->setName(name);
    door->setDefaultAlerts(true);
    // Bits 1 and 2 are cleared whatever the system default holds: a default of 7 becomes 4, and
    // the fallback 0 stays 0.
    const int alerts = value(db::SettingsDataKey::DefaultAlerts, 0).toInt() & ~DoorOwnAlerts;
    door->setAlertsMask(static_cast<db::DoorAlertsMask>(alerts));
    door->setRelayDelay(-1);
    door->setRelayDelayHandicap(-1);
    door->setHasSensor(false);
    door->setHasBuiltInSensor(false);
    return door;
}

std::shared_ptr<db::Reader> ControllerDefaults::createReader(EntityManager& entityManager) const
{
    const auto reader = std::static_pointer_cast<db::Reader>(entityManager.create(db::EntityType::Reader));
    reader->setDefaultReaderSettings(true);
    reader->setKind(db::intToReaderKind(value(db::SettingsDataKey::DefaultReaderKind, 2).toInt()));
    reader->setMode(db::intToReaderMode(value(db::SettingsDataKey::DefaultReaderMode, 0).toInt()));
    reader->setDefaultThreatcodeEnabled(true);
    reader->setDefaultSupercodeEnabled(true);
    reader->setDefaultBruteforceProtectionEnabled(true);
    // The reader gets the settings' present values in addition to the default flags above, so it
    // holds concrete values from its creation on.
    reader->setIsBruteforceProtectionEnabled(value(db::SettingsDataKey::BruteforceProtectionEnabled, false).toBool());
    reader->setIsSupercodeEnabled(value(db::SettingsDataKey::SupercodeEnabled, false).toBool());
    reader->setIsThreatcodeEnabled(value(db::SettingsDataKey::ThreatcodeEnabled, false).toBool());
    reader->setBeepConfig(db::ReaderBeepConfig::Disabled);
    const auto cardType = std::static_pointer_cast<db::CardType>(entityManager.create(db::EntityType::CardType));
    cardType->setKind(db::CardTypeKind::Card);
    reader->setSupportedCardType(cardType);
    return reader;
}

QList<std::shared_ptr<db::Door>> ControllerDefaults::controllerDoors(EntityManager& entityManager,
                                                                     const std::shared_ptr<db::ACU>& acu)
{
    QList<std::shared_ptr<db::Door>> doors;
    for (const auto& door : entityManager.getAll<db::Door>(Current)) {
        const auto readers = door->getReaders(Current);
        // One reader owned by another controller is enough to exclude the door. A door without
        // readers passes, since none_of is true for an empty list, so unassigned doors are offered
        // too.
        if (std::none_of(readers.cbegin(), readers.cend(), [&acu](const auto& r) { return usedByOther(r, acu); }))
            doors << door;
    }
    // Stable sorting keeps the manager's order among doors with equal codes: with codes 2, 1, 1
    // the two doors with code 1 come first, in their original order.
    std::stable_sort(doors.begin(), doors.end(),
                     [](const auto& a, const auto& b) { return a->getPrimaryRelayCode() < b->getPrimaryRelayCode(); });
    return doors;
}

QList<std::shared_ptr<db::Reader>> ControllerDefaults::controllerReaders(EntityManager& entityManager,
                                                                         const std::shared_ptr<db::ACU>& acu)
{
    QList<std::shared_ptr<db::Reader>> readers;
    for (const auto& reader : entityManager.getAll<db::Reader>(Current)) {
        if (!usedByOther(reader, acu))
            readers << reader;
    }
    return readers;
}

} // namespace sarvik::client
