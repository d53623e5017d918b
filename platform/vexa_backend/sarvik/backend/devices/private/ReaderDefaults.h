#pragma once

#include "sarvik/backend/store/SettingsValueStore.h"

namespace sarvik::db {
class Reader;
}

namespace sarvik::backend {

class StoreEntityService;

// What a new controller's reader gets from the system settings, wherever
// the backend creates one: the kind and mode of keys 40 and 41, the threat
// code, supercode and brute-force protection of keys 60 to 62 (following
// the settings), no beep.
class ReaderDefaults
{
public:
    static QList<db::SettingsDataKey> keys();
    // The keys' values read from the store itself, as a transaction sees them.
    static SettingsValueStore::Values read(StoreEntityService& store);
    static void apply(db::Reader& reader, const SettingsValueStore::Values& settings);
};

} // namespace sarvik::backend
