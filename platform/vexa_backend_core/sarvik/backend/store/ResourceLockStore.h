#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"

#include "qorb/common/Delegate.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace sarvik::backend {

class ChangeLog;
class ConnectionProvider;
class TransactionManager;

// Editing locks in the table vexa_resource_locks, so that every process on
// a shared database sees the same locks. A lock lasts 120 s unless renewed.
// Readers share a resource; a writer excludes everyone else. Holders are
// known by a digest of their session token, never the token itself.
class VEXA_BACKEND_CORE_EXPORT ResourceLockStore
{
public:
    using LockMap = QMap<common::LockableResource, common::ResourceLockType>;
    struct Holder
    {
        QString token;
        QString name;
    };
    static constexpr int ExpirySeconds = 120;

    // The clock decides when locks expire; on a database several machines
    // share it must be the same for all of them (the server's). Each change
    // is logged, when a log is given, for the other workstations.
    ResourceLockStore(ConnectionProvider& connections, TransactionManager& transactions, BackendClock clock,
                      ChangeLog* log = nullptr);

    // All or nothing: true when every lock is now held (new or renewed).
    bool acquire(const LockMap& locks, const Holder& holder);
    // Takes the locks again when nobody else took them meanwhile.
    bool renew(const LockMap& locks, const Holder& holder);
    void release(const LockMap& locks, const Holder& holder);
    // Every lock the holder holds, live or expired; the holder's name is not used.
    void releaseAll(const Holder& holder);
    // The entity types of the holder's locks.
    QSet<int> typesHeldBy(const Holder& holder);
    // (resource key, holder name) of every other holder in the way.
    QSet<QPair<QString, QString>> conflictingHolders(const LockMap& locks, const Holder& holder);
    // The names of those holders, each once, sorted.
    QStringList conflictingNames(const LockMap& locks, const Holder& holder);
    // Refuses what these holders' locks keep out: a ResourceLockedException (ResourceNotAvailable), the names each once
    // and sorted in the details, ';'-separated as the clients' lock handler reads them. Nothing without names.
    static void refuseFor(const QStringList& names);
    // True when the holder holds every lock, live, of at least the asked type.
    bool holds(const LockMap& locks, const Holder& holder);
    // Entity id -> holder name of the live single-entity locks of a type.
    QMap<int, QString> locksOf(db::EntityType type);
    // Removes expired locks now instead of at the next change.
    void purgeExpired();
    // Names of the holders other than the session with this token of a live
    // write lock on one of these entities of a type or on the whole type;
    // one query.
    QStringList otherWriters(db::EntityType type, const QSet<int>& ids, const QString& token);

    // After every change of the table, outside the transaction.
    qorb::common::DelegateConnection onChanged(std::function<void()> handler);

private:
    struct Row
    {
        QString holderKey;
        QString holderName;
        common::ResourceLockType type;
    };
    // Milliseconds since the epoch.
    qint64 now() const;
    // Entity type -> ids (for single-entity locks) of the locks changed.
    using Changes = QMap<int, QList<int>>;
    // Runs fn in a transaction that excludes other lock changes; logs and
    // notifies when fn reports changes.
    bool exclusive(const std::function<bool(Changes& changed)>& fn, const QString& holderKey = QString());
    void purge(qint64 at, Changes& changed);
    // Removes the locks the condition (one placeholder) picks, filing each in changed.
    void removeWhere(const QString& condition, const QVariant& value, Changes& changed);
    QList<Row> rowsOf(const common::LockableResource& resource);

    ConnectionProvider& _connections;
    TransactionManager& _transactions;
    BackendClock _clock;
    ChangeLog* _log;
    qorb::common::Delegate<> _changed;
};

} // namespace sarvik::backend
