/*
 * Keeps files as rows in one table and the times they were stored in another, matched by the text
 * of the id. The constructor has install run whenever a connection is chosen, and runs it at once
 * when one is already set, so that the tables exist before the other methods use them. Adding and
 * removing change both tables in one transaction, so a file and its time come and go together.
 * Reading looks at the file table alone.
 */
#include "sarvik/backend/records/StoredFileStore.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"

#include <QSqlQuery>

namespace sarvik::backend {

namespace {

// Key of the PostgreSQL advisory lock that serialises making the table.
constexpr qint64 installLockKey = 0x7665786146696c65; // "vexaFile"

// file_id is compared as text, so each statement that takes an id must bind it in this one form,
// lower case without braces.
QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

} // namespace

const QString StoredFileStore::Table = SchemaManager::StoredFileTable;
const QString StoredFileStore::TimeTable = SchemaManager::StoredFileTimeTable;

// The handler's registration uses _store, which is declared before _installation and therefore set
// first.
StoredFileStore::StoredFileStore(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store)), _installation(_store->onConnectionChosen([this] { install(); }))
{
    if (_store->connections().isSet())
        install();
}

StoredFileStore::~StoredFileStore()
{
    // The handler holds this, so it must not be called once the members are gone.
    _installation.disconnect();
}

void StoredFileStore::install()
{
    const QSqlDatabase db = _store->connections().database();
    const SqlDialect& dialect = SqlDialect::of(db);
    Transaction transaction(_store->transactions());
    // Taken before the first CREATE: on PostgreSQL two sessions that run CREATE TABLE IF NOT
    // EXISTS at the same moment can still collide and one of them fail.
    SqlRunner::lockAcrossWorkstations(db, installLockKey);
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (file_id TEXT PRIMARY KEY, content %2)")
                       .arg(Table, dialect.columnType(db::ValueKind::Bytes)));
    // Apart from the files: an older version stores files without a time, and a time
    // added to their rows would rewrite every file's bytes.
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (file_id TEXT PRIMARY KEY, stored_at BIGINT NOT NULL)")
                       .arg(TimeTable));
    SqlRunner::run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1_stored_at ON %1 (stored_at)").arg(TimeTable));
    transaction.commit();
}

QUuid StoredFileStore::add(const QByteArray& content)
{
    // Exactly 32 MiB (33554432 bytes) passes; one byte more throws.
    if (content.size() > MaxSize)
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("A stored file may hold at most %1 MiB; this one has %2 bytes.")
                                       .arg(MaxSize / (1024 * 1024))
                                       .arg(content.size()));
    const QUuid id = QUuid::createUuid();
    Transaction transaction(_store->transactions());
    // A null array would be stored as NULL; an empty file stays an empty file.
    const QSqlDatabase db = _store->connections().database();
    SqlRunner::run(db, QStringLiteral("INSERT INTO %1 (file_id, content) VALUES (?, ?)").arg(Table),
                   {idText(id), content.isNull() ? QByteArray("") : content});
    SqlRunner::run(db, QStringLiteral("INSERT INTO %1 (file_id, stored_at) VALUES (?, ?)").arg(TimeTable),
                   {idText(id), _store->now().toMSecsSinceEpoch()});
    transaction.commit();
    return id;
}

QByteArray StoredFileStore::read(const QUuid& id, int maxSize)
{
    if (id.isNull())
        return {};
    // length() counts the bytes of a BLOB and of a BYTEA alike.
    QSqlQuery query = SqlRunner::run(
        _store->connections().database(),
        QStringLiteral("SELECT CASE WHEN ? < 0 OR length(content) <= ? THEN content END FROM %1 WHERE file_id = ?")
            .arg(Table),
        {maxSize, maxSize, idText(id)});
    // With a maxSize of 100, a file of 101 bytes still yields a row, but with NULL as its content.
    // That becomes an empty array, as does a missing row, so a caller cannot tell an oversized
    // file from a missing or an empty one.
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

bool StoredFileStore::contains(const QUuid& id)
{
    if (id.isNull())
        return false;
    QSqlQuery query = SqlRunner::run(_store->connections().database(),
                                     QStringLiteral("SELECT 1 FROM %1 WHERE file_id = ?").arg(Table), {idText(id)});
    return query.next();
}

void StoredFileStore::remove(const QUuid& id)
{
    if (id.isNull())
        return;
    Transaction transaction(_store->transactions());
    for (const QString& table : {Table, TimeTable})
        SqlRunner::run(_store->connections().database(), QStringLiteral("DELETE FROM %1 WHERE file_id = ?").arg(table),
                       {idText(id)});
    transaction.commit();
}

} // namespace sarvik::backend
