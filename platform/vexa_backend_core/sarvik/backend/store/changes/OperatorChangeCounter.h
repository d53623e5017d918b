#pragma once

#include "vexa_backend_core_export.h"

#include <QString>

#include <optional>

namespace sarvik::backend {

class ConnectionProvider;
class StoreMapping;
class TransactionManager;

// A counter in the database that every committed change to operators, their
// groups and privileges (and the relations between them) moves on, whichever
// process or program wrote it: database triggers bump it in the writing
// transaction. Caches compare it before they use what they hold.
class VEXA_BACKEND_CORE_EXPORT OperatorChangeCounter
{
public:
    static const QString Table;

    // Creates the counter and whichever of its triggers are missing, in one
    // transaction that other processes' installations wait for.
    static void install(ConnectionProvider& connections, TransactionManager& transactions, const StoreMapping& mapping);
    // The counter on the calling thread's connection; nothing when no
    // database is chosen or it cannot be read.
    static std::optional<qint64> read(ConnectionProvider& connections);
};

} // namespace sarvik::backend
