#pragma once

#include "sarvik/backend/records/SettingsValueStore.h"

namespace sarvik::db {
class Reader;
}

namespace sarvik::backend {

class StoreEntityService;

// What a new controller's reader gets from the system settings, wherever
// the backend creates one: the kind and mode of keys 40 and 41, the threat
// code, supercode and brute-force protection of keys 60 to 62 (following
// the settings), no beep. A reader on the defaults keeps following keys 40
// and 41: what it was given when it was made is only a copy.
class ReaderDefaults
{
public:
    // How a reader takes its entries, as its controller is to hold it.
    struct Entry
    {
        QVariant kind; // ReaderKind; null when the reader has none
        QVariant mode; // ReaderMode
    };

    static QList<db::SettingsDataKey> keys();
    // The keys' values read from the store itself, as a transaction sees them.
    static SettingsValueStore::Values read(StoreEntityService& store);
    static void apply(db::Reader& reader, const SettingsValueStore::Values& settings);
    // Keys 40 and 41 of the settings for a reader that follows the defaults
    // (ReaderDefaultsRule), its own kind and mode for any other. The
    // settings hold at least those keys.
    static Entry entryOf(bool onDefaults, const QVariant& kind, const QVariant& mode,
                         const SettingsValueStore::Values& settings);
};

} // namespace sarvik::backend
