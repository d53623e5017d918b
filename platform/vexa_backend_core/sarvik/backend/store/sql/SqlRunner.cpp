#include "sarvik/backend/store/sql/SqlRunner.h"

#include "sarvik/backend/store/CancellableWrites.h"
#include "sarvik/backend/store/sql/RepeatedWarnings.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/StatementCache.h"

#include "sarvik/common/APIException.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <atomic>

namespace sarvik::backend {

namespace {

Q_LOGGING_CATEGORY(sqlLog, "vexa.sql")

std::atomic<bool> verboseLog{false};

// Only the first line, and nothing quoted: PostgreSQL puts offending values
// into its DETAIL lines and quotes them in some messages.
QString firstLine(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    return text.section(QLatin1Char('\n'), 0, 0).trimmed().replace(quoted, QStringLiteral("\"...\""));
}

void bindAll(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
}

QSqlQuery forwardQuery(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (verboseLog)
        qCInfo(sqlLog).noquote() << sql;
    return query;
}

// Prepared statements may no longer fit the tables after these.
bool changesSchema(const QString& sql)
{
    static const QRegularExpression schemaStatement(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
    return schemaStatement.match(sql).hasMatch();
}

} // namespace

void SqlRunner::lockAcrossWorkstations(const QSqlDatabase& db, qint64 key)
{
    const QString lock = SqlDialect::of(db).exclusiveLock();
    if (!lock.isEmpty())
        run(db, lock, {key});
}

QSqlQuery SqlRunner::prepare(const QSqlDatabase& db, const QString& sql)
{
    CancellableWrites::refuseIfGivenUp();
    QSqlQuery query = forwardQuery(db, sql);
    if (!query.prepare(sql))
        fail(query, QStringLiteral("Preparing a statement failed"));
    return query;
}

QSqlQuery SqlRunner::prepareReused(const QSqlDatabase& db, const QString& sql)
{
    CancellableWrites::refuseIfGivenUp();
    auto kept = StatementCache::take(db, sql);
    if (!kept)
        return prepare(db, sql);
    if (verboseLog)
        qCInfo(sqlLog).noquote() << sql;
    return std::move(*kept);
}

QSqlQuery SqlRunner::run(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    CancellableWrites::refuseIfGivenUp();
    if (!values.isEmpty()) {
        QSqlQuery query = prepare(db, sql);
        rerun(query, values);
        return query;
    }
    // Nothing to bind: run as it is. PostgreSQL cannot prepare transaction
    // control or schema statements.
    if (changesSchema(sql))
        StatementCache::forget(db.connectionName());
    QSqlQuery query = forwardQuery(db, sql);
    if (!query.exec(sql))
        fail(query, QStringLiteral("A database statement failed"));
    return query;
}

void SqlRunner::runReused(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                          const std::function<void(QSqlQuery&)>& use)
{
    QSqlQuery query = prepareReused(db, sql);
    rerun(query, values);
    if (use)
        use(query);
    StatementCache::giveBack(db, sql, std::move(query));
}

void SqlRunner::rerun(QSqlQuery& query, const QVariantList& values)
{
    CancellableWrites::refuseIfGivenUp();
    bindAll(query, values);
    if (!query.exec())
        fail(query, QStringLiteral("A database statement failed"));
}

void SqlRunner::setVerbose(bool verbose)
{
    verboseLog = verbose;
}

QString SqlRunner::placeholders(int count)
{
    QString out;
    out.reserve(count * 3);
    for (int i = 0; i < count; ++i)
        out += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return out;
}

void SqlRunner::forChunks(const QList<int>& ids, const std::function<void(const QVariantList&)>& fn, int chunkSize)
{
    for (int start = 0; start < ids.size(); start += chunkSize) {
        QVariantList chunk;
        const int end = std::min<int>(ids.size(), start + chunkSize);
        chunk.reserve(end - start);
        for (int i = start; i < end; ++i)
            chunk << ids.at(i);
        fn(chunk);
    }
}

QVariantList SqlRunner::padded(QVariantList values)
{
    int size = 1;
    while (size < values.size())
        size *= 2;
    size = std::max<int>(values.size(), std::min(size, 500));
    const QVariant last = values.isEmpty() ? QVariant() : values.last();
    while (values.size() < size)
        values << last;
    return values;
}

std::optional<SqlRunner::Refusal> SqlRunner::runUnlogged(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query = forwardQuery(db, sql);
    if (query.exec(sql))
        return std::nullopt;
    return Refusal{reasonOf(query), lostConnection(query)};
}

void SqlRunner::fail(const QSqlQuery& query, const QString& what)
{
    // Cancelled, or told to stop waiting, by the give-up: its refusal is the cause.
    CancellableWrites::refuseIfGivenUp();
    const QString text = reasonOf(query);
    RepeatedWarnings::sql().warn(sqlLog(), what + QStringLiteral(" - ") + text);
    // The driver's own connection errors too: SQLite's counts every failed step among them.
    const bool connection = query.lastError().type() == QSqlError::ConnectionError || lostConnection(query);
    throw common::APIException(connection ? common::APIException::DbConnectionError
                                          : common::APIException::InvalidOperation,
                               what + QStringLiteral(": ") + text);
}

// PostgreSQL's driver reports a statement on a connection the server ended
// as the statement's failure: with the connection closed once its library
// read the end, else with the server's last words, a connection exception
// (class 08), the session ended by an operator or the server (57P) or by the
// idle-in-transaction timeout.
bool SqlRunner::lostConnection(const QSqlQuery& failed)
{
    if (failed.driver() && !failed.driver()->isOpen())
        return true;
    const QString state = failed.lastError().nativeErrorCode();
    return state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))
        || state == QLatin1String("25P03");
}

QString SqlRunner::reasonOf(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    const QString text = firstLine(error.databaseText());
    return text.isEmpty() ? firstLine(error.driverText()) : text;
}

} // namespace sarvik::backend
