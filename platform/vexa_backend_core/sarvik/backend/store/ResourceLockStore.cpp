/*
 * Keeps resource locks as expiring rows in a database table, one per resource and holder. Changes
 * run through exclusive, which opens a transaction, takes the dialect's lock if it has one, runs
 * the change and collects what it altered by entity type. Those alterations go to the change log
 * within the transaction, and the change handlers are told after the commit. The look-ups read the
 * table directly, and most of them skip rows past their expiry, so a lapsed lock stops counting
 * before a purge deletes it.
 */
#include "sarvik/backend/store/ResourceLockStore.h"

#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/ResourceLockedException.h"

#include <QSqlQuery>

#include <algorithm>

namespace sarvik::backend {

namespace {

// Key of the PostgreSQL advisory lock that serialises lock changes.
constexpr qint64 lockTableKey = 0x766578614c6f636b; // "vexaLock"

// Rows store this key and not the token as passed in, so each comparison with the holder_token
// column has to go through here.
QString holderKey(const QString& token)
{
    return ChangeLog::sessionKey(token);
}

// Two reads can coexist; any pairing with a write conflicts.
bool conflicts(common::ResourceLockType requested, common::ResourceLockType held)
{
    return requested == common::ResourceLockType::Write || held == common::ResourceLockType::Write;
}

// A lock that is not on a single entity gets a NULL id, which the readers of the table use to tell
// the two apart.
QVariant entityIdOf(const common::LockableResource& resource)
{
    return resource.kind == common::LockableResource::EntityKind ? QVariant(resource.id) : QVariant();
}

void noteLockChange(QMap<int, QList<int>>& changed, const common::LockableResource& resource)
{
    // The look-up creates the entry even when no id follows, so a lock on a whole set is reported
    // as its type with no id added.
    auto& ids = changed[int(resource.entityType)];
    if (resource.kind == common::LockableResource::EntityKind)
        ids << resource.id;
}

} // namespace

ResourceLockStore::ResourceLockStore(ConnectionProvider& connections, TransactionManager& transactions,
                                     BackendClock clock, ChangeLog* log)
    : _connections(connections), _transactions(transactions), _clock(std::move(clock)), _log(log)
{
    Q_ASSERT(_clock);
}

qint64 ResourceLockStore::now() const
{
    return _clock().toMSecsSinceEpoch();
}

qorb::common::DelegateConnection ResourceLockStore::onChanged(std::function<void()> handler)
{
    return _changed.add(std::move(handler));
}

// Returns what fn returns, but false does not roll back: the transaction is committed either way,
// so fn must decide to refuse before it writes anything it wants undone.
bool ResourceLockStore::exclusive(const std::function<bool(Changes&)>& fn, const QString& session)
{
    Changes changed;
    Transaction transaction(_transactions);
    const QSqlDatabase db = _connections.database();
    const QString lock = SqlDialect::of(db).exclusiveLock();
    // Taken before fn reads, so that another process cannot change the locks between fn's conflict
    // check and its writes.
    if (!lock.isEmpty())
        SqlRunner::run(db, lock, {lockTableKey});
    const bool result = fn(changed);
    if (!changed.isEmpty()) {
        for (auto it = changed.begin(); _log && it != changed.end(); ++it)
            _log->append({ChangeLog::LockFamily, 0, it.key(), it.value(), {}, session});
        // Registered before the commit and run after it, so that handlers reading the table find
        // the new state. The callback holds this, so the store must outlive the transaction.
        _transactions.afterCommit([this] { _changed.invoke(); });
    }
    transaction.commit();
    return result;
}

// The bound is the exact complement of the readers' "expires_at > ?": at time 5000 a row expiring
// at 5000 is gone, one expiring at 5001 still counts.
void ResourceLockStore::purge(qint64 at, Changes& changed)
{
    removeWhere(QStringLiteral("expires_at <= ?"), at, changed);
}

// The condition is pasted into the SQL text, so it must be a fixed string with one placeholder;
// whatever varies belongs in value.
void ResourceLockStore::removeWhere(const QString& condition, const QVariant& value, Changes& changed)
{
    const QSqlDatabase db = _connections.database();
    // The rows are read before they are deleted, since afterwards nothing would tell which types
    // and ids to announce.
    QSqlQuery picked = SqlRunner::run(
        db, QStringLiteral("SELECT entity_type, entity_id FROM %1 WHERE %2").arg(SchemaManager::LockTable, condition),
        {value});
    while (picked.next()) {
        auto& ids = changed[picked.value(0).toInt()];
        if (!picked.isNull(1))
            ids << picked.value(1).toInt();
    }
    // Callers pass an empty map, so one that is still empty means no row matched and the delete
    // can be skipped.
    if (!changed.isEmpty())
        SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(SchemaManager::LockTable, condition), {value});
}

// Matches the resource's text exactly and leaves out expired rows. A lock on a whole set is
// therefore not found when asking for one of its entities; otherWriters is the look-up that
// combines the two.
QList<ResourceLockStore::Row> ResourceLockStore::rowsOf(const common::LockableResource& resource)
{
    QSqlQuery query = SqlRunner::run(
        _connections.database(),
        QStringLiteral("SELECT holder_token, holder_name, lock_type FROM %1 WHERE resource = ? AND expires_at > ?")
            .arg(SchemaManager::LockTable),
        {resource.toString(), now()});
    QList<Row> rows;
    while (query.next())
        rows << Row{query.value(0).toString(), query.value(1).toString(),
                    static_cast<common::ResourceLockType>(query.value(2).toInt())};
    return rows;
}

// Takes all the locks or none: the first loop checks each one and returns before anything is
// written, the second writes them. The purge made at the start is kept even when the answer is
// false. An empty map succeeds.
bool ResourceLockStore::acquire(const LockMap& locks, const Holder& holder)
{
    const QString key = holderKey(holder.token);
    return exclusive(
        [&](Changes& changed) {
            // One instant for the whole call gives its locks the same expiry, so they lapse
            // together.
            const qint64 at = now();
            purge(at, changed);
            QMap<QString, common::ResourceLockType> held;
            for (auto it = locks.begin(); it != locks.end(); ++it) {
                for (const Row& row : rowsOf(it.key())) {
                    // The holder's own row never conflicts, so a read lock can be raised to write,
                    // unless another holder also has a read lock on that resource.
                    if (row.holderKey == key)
                        held.insert(it.key().toString(), row.type);
                    else if (conflicts(it.value(), row.type))
                        return false;
                }
            }
            const QSqlDatabase db = _connections.database();
            QSqlQuery upsert = SqlRunner::prepare(
                db,
                QStringLiteral(
                    "INSERT INTO %1 (resource, entity_type, entity_id, holder_token, holder_name, lock_type, "
                    "expires_at) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (resource, holder_token) DO UPDATE "
                    "SET holder_name = excluded.holder_name, lock_type = excluded.lock_type, "
                    "expires_at = excluded.expires_at")
                    .arg(SchemaManager::LockTable));
            for (auto it = locks.begin(); it != locks.end(); ++it) {
                const QString resource = it.key().toString();
                // Extending a lock of the same type is not announced; a new lock or a change
                // between read and write is.
                if (!held.contains(resource) || held.value(resource) != it.value())
                    noteLockChange(changed, it.key());
                SqlRunner::rerun(upsert,
                                 {resource, int(it.key().entityType), entityIdOf(it.key()), key, holder.name,
                                  int(it.value()), at + ExpirySeconds * 1000});
            }
            return true;
        },
        key);
}

// A lock that lapsed meanwhile is taken anew if nobody else's lock conflicts; otherwise the call
// returns false and extends nothing.
bool ResourceLockStore::renew(const LockMap& locks, const Holder& holder)
{
    return acquire(locks, holder);
}

void ResourceLockStore::release(const LockMap& locks, const Holder& holder)
{
    const QString key = holderKey(holder.token);
    exclusive(
        [&](Changes& changed) {
            const QSqlDatabase db = _connections.database();
            QSqlQuery remove = SqlRunner::prepare(
                db,
                QStringLiteral("DELETE FROM %1 WHERE resource = ? AND holder_token = ?").arg(SchemaManager::LockTable));
            for (auto it = locks.begin(); it != locks.end(); ++it) {
                SqlRunner::rerun(remove, {it.key().toString(), key});
                // Releasing a lock the holder does not have deletes no row and so announces
                // nothing.
                if (remove.numRowsAffected() > 0)
                    noteLockChange(changed, it.key());
            }
            return true;
        },
        key);
}

// Does not enter exclusive itself, so the answer describes the moment of reading, and acquire
// repeats the check before it writes.
QSet<QPair<QString, QString>> ResourceLockStore::conflictingHolders(const LockMap& locks, const Holder& holder)
{
    const QString key = holderKey(holder.token);
    QSet<QPair<QString, QString>> out;
    for (auto it = locks.begin(); it != locks.end(); ++it) {
        for (const Row& row : rowsOf(it.key())) {
            if (row.holderKey != key && conflicts(it.value(), row.type))
                out.insert({it.key().toString(), row.holderName});
        }
    }
    return out;
}

bool ResourceLockStore::holds(const LockMap& locks, const Holder& holder)
{
    const QString key = holderKey(holder.token);
    for (auto it = locks.begin(); it != locks.end(); ++it) {
        const QList<Row> rows = rowsOf(it.key());
        const bool held = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            // A write lock also satisfies a request for a read lock, but a read lock does not
            // satisfy one for write.
            return row.holderKey == key && (row.type == it.value() || row.type == common::ResourceLockType::Write);
        });
        if (!held)
            return false;
    }
    return true;
}

QMap<int, QString> ResourceLockStore::locksOf(db::EntityType type)
{
    QSqlQuery query = SqlRunner::run(_connections.database(),
                                     QStringLiteral("SELECT entity_id, holder_name FROM %1 WHERE entity_type = ? AND "
                                                    "entity_id IS NOT NULL AND expires_at > ? ORDER BY entity_id")
                                         .arg(SchemaManager::LockTable),
                                     {int(type), now()});
    // Where several readers share an entity, each row overwrites the one before, so one name is
    // kept per id.
    QMap<int, QString> out;
    while (query.next())
        out.insert(query.value(0).toInt(), query.value(1).toString());
    return out;
}

void ResourceLockStore::releaseAll(const Holder& holder)
{
    const QString key = holderKey(holder.token);
    exclusive(
        [&](Changes& changed) {
            removeWhere(QStringLiteral("holder_token = ?"), key, changed);
            return true;
        },
        key);
}

// Counts the same rows releaseAll would delete, expired ones included, so asking before a release
// tells which types it touches.
QSet<int> ResourceLockStore::typesHeldBy(const Holder& holder)
{
    QSqlQuery query = SqlRunner::run(
        _connections.database(),
        QStringLiteral("SELECT DISTINCT entity_type FROM %1 WHERE holder_token = ?").arg(SchemaManager::LockTable),
        {holderKey(holder.token)});
    QSet<int> types;
    while (query.next())
        types.insert(query.value(0).toInt());
    return types;
}

void ResourceLockStore::purgeExpired()
{
    exclusive([&](Changes& changed) {
        purge(now(), changed);
        return true;
    });
}

QStringList ResourceLockStore::conflictingNames(const LockMap& locks, const Holder& holder)
{
    QStringList names;
    for (const auto& conflict : conflictingHolders(locks, holder)) {
        // A holder in conflict over two resources comes up twice in the set but is named once.
        if (!names.contains(conflict.second))
            names << conflict.second;
    }
    // Set iteration has no fixed order; sorting keeps the list the same from call to call.
    names.sort();
    return names;
}

// Returns normally for an empty list, so callers can pass on the result of a conflict look-up
// without testing it.
void ResourceLockStore::refuseFor(const QStringList& names)
{
    if (names.isEmpty())
        return;
    QStringList holders = names;
    holders.removeDuplicates();
    holders.sort();
    throw common::ResourceLockedException(holders);
}

// Names the others whose write locks cover the given entities; read locks are left out by the
// query.
QStringList ResourceLockStore::otherWriters(db::EntityType type, const QSet<int>& ids, const QString& token)
{
    const QString wholeType = common::LockableResource{common::LockableResource::EntitySetKind, type, -1}.toString();
    QSqlQuery query = SqlRunner::run(
        _connections.database(),
        QStringLiteral("SELECT resource, entity_id, holder_name FROM %1 WHERE entity_type = ? AND lock_type = ? AND "
                       "expires_at > ? AND holder_token <> ?")
            .arg(SchemaManager::LockTable),
        {int(type), int(common::ResourceLockType::Write), now(), holderKey(token)});
    QStringList names;
    while (query.next()) {
        // A lock on the whole type covers any id, even when ids is empty. With ids {4, 7}, a write
        // lock on 7 counts and one on 9 does not.
        const bool covers = query.value(0).toString() == wholeType
            || (!query.value(1).isNull() && ids.contains(query.value(1).toInt()));
        if (covers && !names.contains(query.value(2).toString()))
            names << query.value(2).toString();
    }
    names.sort();
    return names;
}

} // namespace sarvik::backend
