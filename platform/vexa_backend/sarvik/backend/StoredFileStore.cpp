#include "sarvik/backend/StoredFileStore.h"

#include "sarvik/backend/SchemaManager.h"
#include "sarvik/backend/SqlDialect.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/Transaction.h"
#include "sarvik/common/APIException.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace sarvik::backend {

namespace {

// Key of the PostgreSQL advisory lock that serialises making the table.
constexpr qint64 installLockKey = 0x7665786146696c65; // "vexaFile"

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

} // namespace

const QString StoredFileStore::Table = SchemaManager::StoredFileTable;
const QString StoredFileStore::StoredAt = QStringLiteral("stored_at");

StoredFileStore::StoredFileStore(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store)), _installation(_store->onConnectionChosen([this] { install(); }))
{
    if (_store->connections().isSet())
        install();
}

StoredFileStore::~StoredFileStore()
{
    _installation.disconnect();
}

void StoredFileStore::install()
{
    const QSqlDatabase db = _store->connections().database();
    const SqlDialect& dialect = SqlDialect::of(db);
    Transaction transaction(_store->transactions());
    SqlRunner::lockAcrossWorkstations(db, installLockKey);
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (file_id TEXT PRIMARY KEY, %2 BIGINT, content %3)")
                       .arg(Table, StoredAt, dialect.columnType(db::ValueKind::Bytes)));
    // A table an older version made; its files get their time at the next sweep.
    if (!db.record(Table).contains(StoredAt))
        SqlRunner::run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 BIGINT").arg(Table, StoredAt));
    // The sweep reads the times and ids alone, never the contents.
    SqlRunner::run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%2, file_id)").arg(Table, StoredAt));
    transaction.commit();
}

QUuid StoredFileStore::add(const QByteArray& content)
{
    if (content.size() > MaxSize)
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("A stored file may hold at most %1 MiB; this one has %2 bytes.")
                                       .arg(MaxSize / (1024 * 1024))
                                       .arg(content.size()));
    const QUuid id = QUuid::createUuid();
    Transaction transaction(_store->transactions());
    // A null array would be stored as NULL; an empty file stays an empty file.
    SqlRunner::run(_store->connections().database(),
                   QStringLiteral("INSERT INTO %1 (file_id, %2, content) VALUES (?, ?, ?)").arg(Table, StoredAt),
                   {idText(id), _store->now().toMSecsSinceEpoch(), content.isNull() ? QByteArray("") : content});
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
    SqlRunner::run(_store->connections().database(), QStringLiteral("DELETE FROM %1 WHERE file_id = ?").arg(Table),
                   {idText(id)});
    transaction.commit();
}

} // namespace sarvik::backend
