#include "sarvik/backend/settings/private/ResetUploadMarks.h"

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

ResetUploadMarks::ResetUploadMarks(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

void ResetUploadMarks::install()
{
    const QSqlDatabase db = _store->connections().database();
    Transaction transaction(_store->transactions());
    SqlRunner::lockAcrossWorkstations(db, installLockKey);
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (acu_id INTEGER PRIMARY KEY, "
                                  "operator_id INTEGER NOT NULL, reset_token TEXT NOT NULL, serial TEXT NOT NULL)")
                       .arg(table()));
    transaction.commit();
}

void ResetUploadMarks::mark(const Mark& mark)
{
    Transaction transaction(_store->transactions());
    install();
    const QSqlDatabase db = _store->connections().database();
    SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE acu_id = ?").arg(table()), {mark.acuId});
    SqlRunner::run(
        db,
        QStringLiteral("INSERT INTO %1 (acu_id, operator_id, reset_token, serial) VALUES (?, ?, ?, ?)").arg(table()),
        {mark.acuId, mark.operatorId, mark.reset, mark.serial});
    transaction.commit();
}

QList<ResetUploadMarks::Mark> ResetUploadMarks::all() const
{
    QSqlQuery query = SqlRunner::run(
        _store->connections().database(),
        QStringLiteral("SELECT acu_id, operator_id, reset_token, serial FROM %1 ORDER BY acu_id").arg(table()));
    QList<Mark> marks;
    while (query.next())
        marks << Mark{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(),
                      query.value(3).toString()};
    return marks;
}

bool ResetUploadMarks::clear(int acuId, const QString& reset)
{
    const QSqlDatabase db = _store->connections().database();
    Transaction transaction(_store->transactions());
    const QSqlQuery query = SqlRunner::run(
        db, QStringLiteral("DELETE FROM %1 WHERE acu_id = ? AND reset_token = ?").arg(table()), {acuId, reset});
    const bool cleared = query.numRowsAffected() > 0;
    transaction.commit();
    return cleared;
}

} // namespace sarvik::backend
