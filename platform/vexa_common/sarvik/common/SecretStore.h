#pragma once

#include "vexa_common_export.h"

#include <QString>

namespace sarvik::common {

struct DatabaseNode;

// Keeps database passwords out of the settings file, logs and messages. It has
// no cipher of its own: a password goes to the desktop's secret service when
// one runs (key "db/<name>"); otherwise a PostgreSQL password goes to libpq's
// password file, which libpq reads by itself; anything else is kept in memory
// for this process only. Keyring calls wait in a local event loop, so use it
// from the main thread.
class VEXA_COMMON_EXPORT SecretStore
{
public:
    enum class Place { Nowhere, Keyring, PgPassFile, Memory };

    // Stores the node's password. An empty password keeps what is stored.
    static Place storeDatabasePassword(const DatabaseNode& node);
    // The password stored for the node, or empty when there is none or when
    // libpq finds it in its password file.
    static QString databasePassword(const DatabaseNode& node);
    // Forgets the password in the keyring and in memory. Lines of libpq's
    // password file stay: other programs may rely on them.
    static void forgetDatabasePassword(const DatabaseNode& node);

    // On by default; tests switch it off so they never reach a real keyring.
    static void setKeyringEnabled(bool enabled);
};

} // namespace sarvik::common
