/*
 * Runs SQL text through one entry point, which picks the SQLite C API or QSqlQuery by the database
 * type and hands results back as lists of QVariant. Prepared statements are cached by their SQL
 * text, so repeating a text costs only binding and stepping. On SQLite the object opens a handle
 * of its own beside the store's connection, so the two lock each other out like separate clients;
 * on PostgreSQL it shares the store's connection and with it the current transaction.
 */
#pragma once

// Hand-written SQL of the benchmarks' baselines, on the store's own database:
// prepared statements over its file (SQLite, the C API) or its connection
// (PostgreSQL, QSqlQuery). A failing statement goes to the benchmark's
// failure function, which ends it.

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

namespace bench {

// Owns the SQLite handle and its statements; the store must have a working connection when this is
// built.
class StoreSql
{
public:
    using Failure = void (*)(const QString& what);

    StoreSql(sarvik::backend::StoreEntityService& store, const sarvik::common::DatabaseConnectionData& data,
             Failure fail)
        : sqlite(data.type_ == sarvik::common::DatabaseType::SQLite3), failure(fail),
          _db(store.connections().database())
    {
        if (sqlite) {
            sqlite3_open(data.path_.toUtf8().constData(), &_handle);
            // The store keeps its own connection to the same file, so a lock it holds is waited
            // for up to five seconds instead of failing at once.
            sqlite3_busy_timeout(_handle, 5000);
        }
    }
    ~StoreSql()
    {
        // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
        // ones.
        forget();
        if (_handle)
            sqlite3_close(_handle);
    }

    // Drops the prepared statements: a transaction written by hand prepares
    // its own.
    void forget()
    {
        for (auto* statement : _statements)
            sqlite3_finalize(statement);
        _statements.clear();
        _queries.clear();
    }

    // Values fill the placeholders in order. A statement that yields no rows returns an empty
    // vector.
    std::vector<QVariantList> run(const QString& sql, const QVariantList& values = {})
    {
        return sqlite ? runSqlite(sql, values) : runQt(sql, values);
    }
    // Rows 0..n-1 as "i" into the insert's select.
    void series(qint64 n, const QString& insert, const QString& select, const QVariantList& values = {})
    {
        // n must be at least 1, because the recursive form yields row 0 before it tests the limit.
        // For n = 3 both forms give 0, 1, 2; generate_series includes its end, hence n - 1.
        if (sqlite)
            run(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < %1) %2 %3 "
                               "FROM s")
                    .arg(n)
                    .arg(insert, select),
                values);
        else
            run(QStringLiteral("%1 %2 FROM generate_series(0::bigint, %3) AS s(i)").arg(insert, select).arg(n - 1),
                values);
    }
    qint64 firstId(const QString& table)
    {
        // MIN without GROUP BY always gives one row, so front() has something to take; on an empty
        // table that row is null and reads as 0.
        return run(QStringLiteral("SELECT MIN(id) FROM ") + table).front().front().toLongLong();
    }
    QString text(const QString& expression) const
    {
        // The parentheses matter on PostgreSQL, where :: binds tighter than operators: i + 1::text
        // would cast only the 1.
        return sqlite ? QStringLiteral("CAST(%1 AS TEXT)").arg(expression)
                      : QStringLiteral("(%1)::text").arg(expression);
    }
    // The server's statistics, as its own maintenance soon has them after a
    // load; SQLite plans without them.
    void analyze()
    {
        if (!sqlite && !QSqlQuery(_db).exec(QStringLiteral("ANALYZE")))
            failure(QStringLiteral("ANALYZE failed"));
    }

    const bool sqlite;
    qint64 lastId(const QString& table)
    {
        // SQLite ignores the table and reports the last insert on this handle, so call this right
        // after the insert in question.
        if (sqlite)
            return sqlite3_last_insert_rowid(_handle);
        // currval is kept per session, so it needs an earlier insert into this table on the same
        // connection.
        return run(QStringLiteral("SELECT currval(pg_get_serial_sequence('%1', 'id'))").arg(table))
            .front()
            .front()
            .toLongLong();
    }

private:
    std::vector<QVariantList> runSqlite(const QString& sql, const QVariantList& values)
    {
        // A new text inserts a null pointer here, and the prepare writes through the reference, so
        // the next call with that text finds the statement ready.
        sqlite3_stmt*& statement = _statements[sql];
        if (!statement && sqlite3_prepare_v2(_handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            failure(QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(_handle))));
        // A statement that has been stepped accepts no new bindings until it is reset. Reset keeps
        // the old bindings, so each call must pass a value for every placeholder.
        sqlite3_reset(statement);
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values.at(i);
            // Tested before the type, since a null string would otherwise be bound as empty text.
            if (value.isNull()) {
                sqlite3_bind_null(statement, i + 1);
            } else if (value.userType() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as text is gone before the
                // statement is stepped.
                sqlite3_bind_text(statement, i + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
            } else {
                // Anything else goes in as a 64-bit integer: true becomes 1, and a fraction would
                // be lost.
                sqlite3_bind_int64(statement, i + 1, value.toLongLong());
            }
        }
        std::vector<QVariantList> rows;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row << qint64(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_TEXT:
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
                    break;
                // Nulls land here, and so do floating-point and blob columns, whose values are not
                // passed on.
                default:
                    row << QVariant();
                }
            }
            rows.push_back(std::move(row));
        }
        // The loop also ends on errors such as a broken constraint or a lock held past the
        // timeout; only SQLITE_DONE means success.
        if (step != SQLITE_DONE)
            failure(QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(_handle))));
        return rows;
    }

    std::vector<QVariantList> runQt(const QString& sql, const QVariantList& values)
    {
        // PostgreSQL prepares no transaction statements.
        if (sql == QLatin1String("BEGIN") || sql == QLatin1String("COMMIT")) {
            QSqlQuery plain(_db);
            if (!plain.exec(sql))
                failure(QStringLiteral("%1: %2").arg(sql, plain.lastError().text()));
            return {};
        }
        QSqlQuery& query = _queries[sql];
        // A default-made query has no text, which marks a new cache entry. It is replaced by one
        // on _db, because the default one belongs to Qt's default connection.
        if (query.lastQuery().isEmpty()) {
            query = QSqlQuery(_db);
            if (!query.prepare(sql))
                failure(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
        }
        // Positions count from 0 here, from 1 in the SQLite API.
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            failure(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
        std::vector<QVariantList> rows;
        while (query.isSelect() && query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row << query.value(c);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    Failure failure;
    QSqlDatabase _db;
    // Stays null on PostgreSQL, which the destructor checks.
    sqlite3* _handle = nullptr;
    QHash<QString, sqlite3_stmt*> _statements;
    QHash<QString, QSqlQuery> _queries;
};

} // namespace bench
