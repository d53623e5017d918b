/*
 * Keeps a table of marks, one per acu_id, each with a reset token and a holder whose hold runs out
 * unless renewed. mark makes the table if needed and writes a mark already held; others take it
 * with hold, keep it with renew, and end with either release or clear. Ownership is tested inside
 * the SQL statements themselves, so callers learn from the returned bool whether they still had
 * the mark.
 */
#include "sarvik/backend/settings/private/ResetUploadMarks.h"

#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"

#include <QSqlQuery>

namespace sarvik::backend {

namespace {

// Key of the PostgreSQL advisory lock that serialises making the table.
constexpr qint64 installLockKey = 0x7665786152736574; // "vexaRset"

const QString& table()
{
    return SchemaManager::ResetUploadTable;
}

} // namespace

// As long as an editing lock lasts unless renewed.
const qint64 ResetUploadMarks::HoldMs = qint64(ResourceLockStore::ExpirySeconds) * 1000;

ResetUploadMarks::ResetUploadMarks(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

// Milliseconds since the epoch by the store's clock, the unit and source of every held_until
// written here.
qint64 ResetUploadMarks::now() const
{
    return _store->now().toMSecsSinceEpoch();
}

// The same rule hold applies in SQL: a mark held until 5000 is taken at 4999 and free at 5000. A
// NULL holder arrives here as an empty string.
bool ResetUploadMarks::free(const Mark& mark, qint64 now)
{
    return mark.holder.isEmpty() || mark.heldUntil <= now;
}

void ResetUploadMarks::install()
{
    const QSqlDatabase db = _store->connections().database();
    Transaction transaction(_store->transactions());
    // IF NOT EXISTS alone is not enough in PostgreSQL: two sessions creating the table at the same
    // moment can still collide, and one would fail.
    SqlRunner::lockAcrossWorkstations(db, installLockKey);
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (acu_id INTEGER PRIMARY KEY, "
                                  "operator_id INTEGER NOT NULL, reset_token TEXT NOT NULL, serial TEXT NOT NULL, "
                                  "holder TEXT, held_until BIGINT NOT NULL DEFAULT 0)")
                       .arg(table()));
    transaction.commit();
}

// Replaces any earlier mark of the same acu_id, whoever holds it, since the primary key allows
// only one. The holder comes from the parameter and the time from now(); those inside the given
// mark are not used.
void ResetUploadMarks::mark(const Mark& mark, const QString& holder)
{
    Transaction transaction(_store->transactions());
    install();
    const QSqlDatabase db = _store->connections().database();
    SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE acu_id = ?").arg(table()), {mark.acuId});
    SqlRunner::run(db,
                   QStringLiteral("INSERT INTO %1 (acu_id, operator_id, reset_token, serial, holder, held_until) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(table()),
                   {mark.acuId, mark.operatorId, mark.reset, mark.serial, holder, now() + HoldMs});
    transaction.commit();
}

// Needs the table to exist, unlike controllers(), which looks for it first. The columns are read
// by position, so the SELECT list must keep the order of the fields of Mark.
QList<ResetUploadMarks::Mark> ResetUploadMarks::all() const
{
    QSqlQuery query = SqlRunner::run(
        _store->connections().database(),
        QStringLiteral("SELECT acu_id, operator_id, reset_token, serial, holder, held_until FROM %1 ORDER BY acu_id")
            .arg(table()));
    QList<Mark> marks;
    while (query.next())
        marks << Mark{query.value(0).toInt(),    query.value(1).toInt(),    query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toString(), query.value(5).toLongLong()};
    return marks;
}

QSet<int> ResetUploadMarks::controllers() const
{
    const QSqlDatabase db = _store->connections().database();
    QSet<int> due;
    if (!db.tables().contains(table()))
        return due; // no program has made the table on this database yet
    QSqlQuery query = SqlRunner::run(db, QStringLiteral("SELECT acu_id FROM %1").arg(table()));
    while (query.next())
        due.insert(query.value(0).toInt());
    return due;
}

// Testing and taking are one UPDATE, so two holders cannot both get a free mark. The present
// holder may call it again and gains a fresh period. False means that the mark is gone, carries
// another reset token or is held by someone else.
bool ResetUploadMarks::hold(int acuId, const QString& reset, const QString& holder)
{
    const qint64 at = now();
    const QSqlQuery query =
        SqlRunner::run(_store->connections().database(),
                       QStringLiteral("UPDATE %1 SET holder = ?, held_until = ? WHERE acu_id = ? AND reset_token = ? "
                                      "AND (holder = ? OR holder IS NULL OR held_until <= ?)")
                           .arg(table()),
                       {holder, at + HoldMs, acuId, reset, holder, at});
    return query.numRowsAffected() > 0;
}

// Extends all marks of the holder at once, including one that has run out but that nobody else has
// taken.
void ResetUploadMarks::renew(const QString& holder)
{
    SqlRunner::run(_store->connections().database(),
                   QStringLiteral("UPDATE %1 SET held_until = ? WHERE holder = ?").arg(table()),
                   {now() + HoldMs, holder});
}

// The marks themselves stay, so their work is still due and another holder can take them at once.
void ResetUploadMarks::release(const QString& holder)
{
    SqlRunner::run(_store->connections().database(),
                   QStringLiteral("UPDATE %1 SET holder = NULL, held_until = 0 WHERE holder = ?").arg(table()),
                   {holder});
}

// Removes the mark only if it still has the same token and holder. If mark() has meanwhile written
// a new token for this acu_id, the newer mark stays and the result is false.
bool ResetUploadMarks::clear(int acuId, const QString& reset, const QString& holder)
{
    const QSqlQuery query = SqlRunner::run(
        _store->connections().database(),
        QStringLiteral("DELETE FROM %1 WHERE acu_id = ? AND reset_token = ? AND holder = ?").arg(table()),
        {acuId, reset, holder});
    return query.numRowsAffected() > 0;
}

} // namespace sarvik::backend
