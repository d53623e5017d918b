#include "sarvik/backend/store/sql/StatementCache.h"

#include "sarvik/backend/store/sql/SqlDialect.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>

#include <mutex>

namespace sarvik::backend {

namespace {

// Statements whose text holds a varying number of placeholders would
// otherwise pile up.
constexpr int maxPerConnection = 256;

struct Cache
{
    std::mutex mutex;
    QHash<QString, QHash<QString, QSqlQuery>> byConnection;
};

void forgetAll();

// Emptied while the application object goes, when Qt SQL is still whole: a
// statement left for the process's end would outlive the driver state its
// result needs to be freed, and stay allocated.
Cache& cache()
{
    static Cache instance;
    static std::once_flag emptiedAtTheEnd;
    if (QCoreApplication::instance())
        std::call_once(emptiedAtTheEnd, [] { qAddPostRoutine(forgetAll); });
    return instance;
}

void forgetAll()
{
    QHash<QString, QHash<QString, QSqlQuery>> dropped;
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    dropped.swap(c.byConnection);
}

} // namespace

std::optional<QSqlQuery> StatementCache::take(const QSqlDatabase& db, const QString& sql)
{
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    const auto connection = c.byConnection.find(db.connectionName());
    if (connection == c.byConnection.end() || !connection->contains(sql))
        return std::nullopt;
    return connection->take(sql);
}

void StatementCache::giveBack(const QSqlDatabase& db, const QString& sql, QSqlQuery query)
{
    // PostgreSQL prepares on the server and frees a kept statement when it
    // goes, which fails, and warns, once the server has ended the connection;
    // there a prepare is one short round trip beside the statement's own.
    if (!db.isOpen() || !SqlDialect::of(db).isSQLite())
        return;
    query.finish();
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto& statements = c.byConnection[db.connectionName()];
    if (statements.size() >= maxPerConnection)
        statements.clear();
    statements.insert(sql, std::move(query));
}

void StatementCache::forget(const QString& connectionName)
{
    QHash<QString, QSqlQuery> dropped;
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    dropped = c.byConnection.take(connectionName);
}

} // namespace sarvik::backend
