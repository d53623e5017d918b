#pragma once

#include "sarvik/backend/devices/private/ControllerConfiguration.h"
#include "sarvik/backend/devices/private/ControllerScope.h"
#include "sarvik/backend/records/SettingsValueStore.h"

#include <QHash>
#include <QSqlDatabase>

namespace sarvik::backend {

// What the controllers are told of the codes typed at their keypads: the
// threatcode and the supercode, which readers take each and whether a
// threatcode opening a door raises an alert. A reader or door on the
// defaults follows the settings as they are now, as its kind and mode do
// (ReaderDefaults). Read once from the store, for every controller.
class KeypadCodes
{
public:
    explicit KeypadCodes(const QSqlDatabase& db);

    // The codes, whether readers and doors on their defaults take them and
    // the kind and mode readers on their defaults follow.
    const SettingsValueStore::Values& settings() const { return _settings; }
    // A current reader as a controller holds it.
    ControllerConfiguration::Reader reader(int id) const { return _readers.value(id); }
    // Whether a threatcode opening a current door raises an alert.
    bool threatcodeAlert(int door) const { return _alerts.value(door, true); }
    // The threatcode and supercode digests, salted with the configuration's own salt.
    void holdCodes(ControllerConfiguration& config) const;

    // What a controller holds of the codes, as its configuration would, in
    // one text: the readers whose keypads take one, with their doors'
    // threatcode alerts, and the codes they take. Empty when no keypad
    // takes a code, whatever the codes are.
    QString heldText(int acuId, const QString& serial, const ControllerScope::Layout& layout) const;

private:
    static SettingsValueStore::Values readSettings(const QSqlDatabase& db);
    static QString heldText(const ControllerConfiguration& config);

    SettingsValueStore::Values _settings;
    QHash<int, ControllerConfiguration::Reader> _readers;
    QHash<int, bool> _alerts;
};

} // namespace sarvik::backend
