#pragma once

#include "vexa_common_export.h"

#include <QString>
#include <QStringList>

namespace sarvik::common {

struct DatabaseNode;

// Keeps passwords out of settings files, databases, logs and messages. It has
// no cipher of its own. A secret is filed under the target it opens (kind,
// host, port, database, user), never under a display name, so it cannot reach
// another target. The desktop's secret service is asked only on the main
// thread, where its calls can wait in a local event loop; elsewhere nothing
// waits for the main thread.
//
// Database passwords go to the secret service when one runs, otherwise a
// PostgreSQL password goes to libpq's password file, which libpq reads by
// itself, and anything else is kept in memory for this process only.
// Other secrets go to the secret service from the main thread and to
// secretsFilePath() (readable by its owner only) from any other thread; both
// are read, the file first. A secret filed nowhere durable stays in memory.
class VEXA_COMMON_EXPORT SecretStore
{
public:
    enum class Place { Nowhere, Keyring, PgPassFile, Memory, File };

    // Stores the node's password under its target. An empty password keeps
    // what is stored for that target.
    static Place storeDatabasePassword(const DatabaseNode& node);
    // The password stored for the node's target, or empty when there is none:
    // from memory, the keyring, or for PostgreSQL the line of libpq's password
    // file for exactly that target.
    static QString databasePassword(const DatabaseNode& node);
    // Forgets the password of the node's target in the keyring, in memory and
    // in the line of libpq's password file for exactly that target; other
    // lines stay. The caller knows that no saved connection uses the target.
    static void forgetDatabasePassword(const DatabaseNode& node);
    // Whether two targets are one account, a user on a server, whose password
    // may follow a change of port: the host compared ignoring case and blanks
    // around it, the user exactly. Another server or user is another account.
    static bool isSameAccount(const QString& host, const QString& user, const QString& otherHost,
                              const QString& otherUser);

    // Any thread. An empty secret forgets the key.
    static Place storeSecret(const QString& key, const QString& secret);
    static QString secret(const QString& key);
    static void forgetSecret(const QString& key);
    // "<kind>/<field>/<field>..." with every field percent-encoded, so that
    // no two targets share a key.
    static QString keyFor(const QString& kind, const QStringList& fields);
    // <GenericConfigLocation>/Quessel Solutions/Vexa/secrets.json
    static QString secretsFilePath();

    // On by default; tests switch it off so they never reach a real keyring.
    static void setKeyringEnabled(bool enabled);
};

} // namespace sarvik::common
