/*
 * Loads settings, readers and doors in the constructor and answers from those copies, so an
 * existing object does not see later changes in the store. Values on the defaults are resolved to
 * the settings while loading. To describe a controller, the public heldText() fills a partial
 * ControllerConfiguration and lets the private overload turn it into text.
 */
#include "sarvik/backend/devices/private/KeypadCodes.h"

#include "sarvik/backend/devices/private/ReaderDefaults.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/db/DoorAlertsMask.h"
#include "sarvik/db/ReaderKind.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>

namespace sarvik::backend {

SettingsValueStore::Values KeypadCodes::readSettings(const QSqlDatabase& db)
{
    using Key = db::SettingsDataKey;
    // A null value in a row and a key without a row both end as an empty optional, so decode()
    // gets the same input for either.
    QMap<Key, std::optional<QString>> stored;
    QSqlQuery q = SqlRunner::run(db, QStringLiteral("SELECT \"key\", \"value\" FROM e_settings_data"));
    while (q.next())
        stored.insert(Key(q.value(0).toInt()),
                      q.value(1).isNull() ? std::nullopt : std::optional(q.value(1).toString()));
    SettingsValueStore::Values values;
    for (const Key key : {Key::Threatcode, Key::Supercode, Key::DefaultAlerts, Key::ThreatcodeEnabled,
                          Key::SupercodeEnabled, Key::DefaultReaderKind, Key::DefaultReaderMode})
        values.insert(key, SettingsValueStore::decode(key, stored.value(key)));
    return values;
}

// The settings are read in the initializer list because the rows below are resolved against them.
KeypadCodes::KeypadCodes(const QSqlDatabase& db) : _settings(readSettings(db))
{
    using Key = db::SettingsDataKey;
    const QString& current = ControllerScope::current;
    QSqlQuery q = SqlRunner::run(
        db,
        QStringLiteral("SELECT id, \"kind\", \"mode\", default_threatcode_enabled, is_threatcode_enabled, "
                       "default_supercode_enabled, is_supercode_enabled, default_reader_settings "
                       "FROM e_reader WHERE %1")
            .arg(current));
    // Reads the row the query stands on. With the default column true, the reader's own column is
    // ignored: own false and setting true give true.
    const auto flag = [&q](int defaultColumn, int ownColumn, const QVariant& setting) {
        return q.value(defaultColumn).toBool() ? setting.toBool() : q.value(ownColumn).toBool();
    };
    while (q.next()) {
        const auto entry = ReaderDefaults::entryOf(q.value(7).toBool(), q.value(1), q.value(2), _settings);
        // A null kind turns into 0, which has no keyboard bit, so heldText() later leaves that
        // reader out.
        _readers.insert(q.value(0).toInt(),
                        {entry.kind.toInt(), entry.mode.toInt(), flag(3, 4, _settings.value(Key::ThreatcodeEnabled)),
                         flag(5, 6, _settings.value(Key::SupercodeEnabled))});
    }
    q = SqlRunner::run(db, QStringLiteral("SELECT id, default_alerts, alerts_mask FROM e_door WHERE %1").arg(current));
    while (q.next()) {
        const int mask = q.value(1).toBool() ? _settings.value(Key::DefaultAlerts).toInt() : q.value(2).toInt();
        // Any non-zero result is kept as true, so only the Threatcode bit of the mask counts.
        _alerts.insert(q.value(0).toInt(), mask & int(db::DoorAlertsMask::Threatcode));
    }
}

// The salt must be in the configuration beforehand, since both digests are made with it.
void KeypadCodes::holdCodes(ControllerConfiguration& config) const
{
    using Key = db::SettingsDataKey;
    config.threatcode =
        ControllerConfiguration::codeDigest(config.pinSalt, _settings.value(Key::Threatcode).toString());
    config.supercode = ControllerConfiguration::codeDigest(config.pinSalt, _settings.value(Key::Supercode).toString());
}

QString KeypadCodes::heldText(int acuId, const QString& serial, const ControllerScope::Layout& layout) const
{
    ControllerConfiguration held;
    held.pinSalt = ControllerConfiguration::pinSaltOf(acuId, serial);
    holdCodes(held);
    for (const int door : layout.doorsOfAcu.value(acuId)) {
        for (const int reader : layout.readersOfDoor.value(door)) {
            // A door's readers may be wired to different controllers; only those of this one
            // belong in its text.
            if (layout.acuOfReader.value(reader) != acuId)
                continue;
            held.doors[door].readers.insert(reader, 0);
            held.readers.insert(reader, _readers.value(reader));
        }
        held.doors[door].threatcodeAlert = threatcodeAlert(door);
    }
    return heldText(held);
}

QString KeypadCodes::heldText(const ControllerConfiguration& config)
{
    QStringList parts;
    bool threatcode = false, supercode = false;
    for (auto it = config.readers.begin(); it != config.readers.end(); ++it) {
        const ControllerConfiguration::Reader& reader = *it;
        if (!(reader.kind & int(db::ReaderKind::Keyboard)) || (!reader.threatcode && !reader.supercode))
            continue;
        threatcode = threatcode || reader.threatcode;
        supercode = supercode || reader.supercode;
        // The alert counts only where the reader takes the threatcode, so changing it at a door
        // with supercode readers alone leaves the text as it was.
        const bool alert = reader.threatcode && config.doors.value(config.doorOf(it.key())).threatcodeAlert;
        parts << QStringLiteral("%1:%2:%3:%4")
                     .arg(it.key())
                     .arg(int(reader.threatcode))
                     .arg(int(reader.supercode))
                     .arg(int(alert));
    }
    if (parts.isEmpty())
        return {};
    // A code's digest is added only if some listed reader takes that code, so changing an unused
    // code leaves the text alone. Reader 5 taking just the threatcode, with the alert on, gives
    // "5:1:0:1" and then the "t:" part.
    if (threatcode)
        parts << QStringLiteral("t:") + QString::fromLatin1(config.threatcode.toBase64());
    if (supercode)
        parts << QStringLiteral("s:") + QString::fromLatin1(config.supercode.toBase64());
    return parts.join(QLatin1Char(','));
}

} // namespace sarvik::backend
