/*
 * Deletes stored files whose id no record names, once they are old enough. run wraps sweep: it
 * does nothing without a connection, logs the outcome and turns an exception into a time for
 * another try. sweep does the database work in one transaction and leaves in _dueAt the moment the
 * next young file reaches its age. runIfDue compares the clock with _dueAt and claims the sweep by
 * an atomic exchange, so threads that find the same due time do not all sweep.
 */
#include "sarvik/backend/records/StoredFileSweep.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/User.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <limits>

namespace sarvik::backend {

namespace {

// As a due time this lies after any reading of the clock, so runIfDue returns at once.
constexpr qint64 never = std::numeric_limits<qint64>::max();

// One id per naming record, as the text of a stored file's id is kept: in
// lower case without braces. Readers take an id in either case, with or
// without braces.
QString namedIds(StoreEntityService& store, const QSqlDatabase& db)
{
    const auto& mapping = store.mapping();
    const auto name = [&](const QString& plain) { return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName); };
    QStringList selects;
    for (const auto& [type, field] :
         {std::pair(db::EntityType::User, db::User::PhotoUrl), std::pair(db::EntityType::Map, db::Map::ImageUrl),
          std::pair(db::EntityType::Recording, db::Recording::Content)}) {
        const auto* records = mapping.entityClass(int(type));
        const QString column = name(records->table->columns.at(mapping.fieldSlot(*records, field)->column).name);
        selects << QStringLiteral("SELECT lower(replace(replace(%1, '{', ''), '}', '')) AS id FROM %2 WHERE %1 IS NOT "
                                  "NULL")
                       .arg(column, name(records->table->name));
    }
    // Duplicates may stay: the sweep only asks whether an id has no match at all.
    return selects.join(QStringLiteral(" UNION ALL "));
}

} // namespace

// _dueAt is set before the handler is registered, since run writes to it.
StoredFileSweep::StoredFileSweep(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store)), _dueAt(never), _chosen(_store->onConnectionChosen([this] { run(); }))
{
}

StoredFileSweep::~StoredFileSweep()
{
    _chosen.disconnect();
}

void StoredFileSweep::runIfDue()
{
    // Of two threads that read the same due time, one swaps it for never and sweeps; the other's
    // exchange fails and it returns. The sweep then sets the next time.
    qint64 due = _dueAt.load();
    if (_store->now().toMSecsSinceEpoch() < due || !_dueAt.compare_exchange_strong(due, never))
        return;
    run();
}

void StoredFileSweep::run()
{
    if (!_store->isConnectionSet())
        return;
    try {
        const QStringList removed = sweep();
        if (!removed.isEmpty())
            qCInfo(lcVexaBackend).noquote() << QStringLiteral("Removed the stored files that nothing names (%1): %2")
                                                   .arg(removed.size())
                                                   .arg(removed.join(QStringLiteral(", ")));
    } catch (const std::exception& error) {
        // runIfDue has left never in _dueAt, so without a new time a failed sweep would not be
        // tried again until a database is chosen.
        _dueAt = _store->now().toMSecsSinceEpoch() + GraceSeconds * 1000LL;
        qCWarning(lcVexaBackend) << "The stored files that nothing names were not removed:" << error.what();
    }
}

QStringList StoredFileSweep::sweep()
{
    const qint64 now = _store->now().toMSecsSinceEpoch();
    // At 12:00 the cut is 11:00: a file stored at 10:59 may go, one stored at 11:00 exactly stays,
    // since the delete asks for times before the cut.
    const qint64 cut = now - GraceSeconds * 1000LL;
    const QSqlDatabase db = _store->connections().database();
    const QString& files = StoredFileStore::Table;
    const QString& times = StoredFileStore::TimeTable;
    Transaction transaction(_store->transactions());
    // Files an older version stored count from now (another workstation's sweep may give
    // them their time meanwhile); the times of files removed without theirs go.
    SqlRunner::run(db,
                   QStringLiteral("INSERT INTO %2 (file_id, stored_at) SELECT f.file_id, ? FROM %1 f WHERE NOT EXISTS "
                                  "(SELECT 1 FROM %2 t WHERE t.file_id = f.file_id) ON CONFLICT DO NOTHING")
                       .arg(files, times),
                   {now});
    SqlRunner::run(db,
                   QStringLiteral("DELETE FROM %2 WHERE NOT EXISTS (SELECT 1 FROM %1 f WHERE f.file_id = %2.file_id)")
                       .arg(files, times));
    // A join, which both databases hash or index, never a scan of the names per file.
    QSqlQuery expired =
        SqlRunner::run(db,
                       QStringLiteral("DELETE FROM %1 WHERE file_id IN (SELECT t.file_id FROM %1 t LEFT JOIN "
                                      "(%2) n ON n.id = lower(t.file_id) WHERE t.stored_at < ? AND n.id IS "
                                      "NULL) RETURNING file_id")
                           .arg(times, namedIds(*_store, db)),
                       {cut});
    QStringList removed;
    while (expired.next())
        removed << expired.value(0).toString();
    // Ends the statement before others run and the transaction commits; SQLite refuses to commit
    // while a writing statement is unfinished.
    expired.finish();
    // The ids are bound just as RETURNING gave them, so they match the file rows' text without any
    // conversion.
    for (const QString& id : qAsConst(removed))
        SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE file_id = ?").arg(files), {id});
    QSqlQuery young =
        SqlRunner::run(db, QStringLiteral("SELECT MIN(stored_at) FROM %1 WHERE stored_at >= ?").arg(times), {cut});
    // MIN over no rows still returns one row, holding NULL, so next() alone does not show that a
    // file is waiting.
    const bool waiting = young.next() && !young.value(0).isNull();
    // Files that a record names count too: one stored at 11:20 makes a sweep due at 12:20, by when
    // its record may have dropped it.
    const qint64 due = waiting ? young.value(0).toLongLong() + GraceSeconds * 1000LL : never;
    young.finish();
    transaction.commit();
    // Set only after the commit; if that throws, run sets the time for another try instead.
    _dueAt = due;
    return removed;
}

} // namespace sarvik::backend
