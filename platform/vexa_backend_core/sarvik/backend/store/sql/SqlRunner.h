#pragma once

#include "vexa_backend_core_export.h"

#include <QList>
#include <QSqlQuery>
#include <QVariantList>

#include <functional>
#include <optional>

namespace sarvik::backend {

// Runs prepared statements. Values are only ever bound, never written into
// the statement text, and a failure becomes an APIException whose text
// carries the database's first error line but no bound value. No statement
// of a call given up runs (CancellableWrites): each is refused as the give-up,
// and so is one the give-up cancelled; only the end of a transaction runs on.
class VEXA_BACKEND_CORE_EXPORT SqlRunner
{
public:
    // Prepares and runs; returns the active query. A statement without
    // values runs unprepared.
    static QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    // Runs the statement on the connection's reused prepared one and hands it
    // to use (to read its rows or ids) before finishing it. For statements
    // the store runs often and whose result nobody keeps.
    static void runReused(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                          const std::function<void(QSqlQuery&)>& use = {});
    // Runs an already prepared query with new values.
    static void rerun(QSqlQuery& query, const QVariantList& values);
    static QSqlQuery prepare(const QSqlDatabase& db, const QString& sql);
    // The connection's kept statement of that text, or a newly prepared one;
    // give it back with StatementCache::giveBack once finished with it.
    static QSqlQuery prepareReused(const QSqlDatabase& db, const QString& sql);
    // Within a transaction: waits for, then holds until its end, the lock of
    // that key across every workstation on the database (SQLite's write
    // transaction holds it already).
    static void lockAcrossWorkstations(const QSqlDatabase& db, qint64 key);
    // Statement text only, never values, to the "vexa.sql" log category.
    static void setVerbose(bool verbose);

    // "?, ?, ?" for count values.
    static QString placeholders(int count);
    // Values to bind for a list of ids or enumeration values.
    template <typename T>
    static QVariantList intValues(const QList<T>& values)
    {
        QVariantList out;
        out.reserve(values.size());
        for (const auto& value : values)
            out << int(value);
        return out;
    }
    // The stored ids of a list that may also hold -1 ("none") or temporary ids.
    static QVariantList positiveIds(const QList<int>& ids)
    {
        QVariantList out;
        for (int id : ids) {
            if (id > 0)
                out << id;
        }
        return out;
    }
    // Calls fn with consecutive slices of at most chunkSize ids, so that no
    // statement exceeds the drivers' limits on bound values.
    static void forChunks(const QList<int>& ids, const std::function<void(const QVariantList& chunk)>& fn,
                          int chunkSize = 500);
    // An IN list's values, the last one repeated up to the next power of two
    // (at most 500): lists of any length share a few statements, which the
    // connection keeps prepared. IN ignores the repeats.
    static QVariantList padded(QVariantList values);

    struct Refusal
    {
        QString reason; // the first line
        bool lostConnection = false; // as lostConnection tells
    };
    // The statement without values, run as it is, its failure logged by
    // nobody: for the end of a transaction, whose caller tells what the
    // failure means. Empty when it ran.
    static std::optional<Refusal> runUnlogged(const QSqlDatabase& db, const QString& sql);

    // Logs and throws APIException: DbConnectionError when the statement
    // found the connection ended or the driver calls it a connection error,
    // else InvalidOperation.
    [[noreturn]] static void fail(const QSqlQuery& query, const QString& what);
    // Whether the failed statement found its connection ended (a session the
    // server ended, a dropped link, a restarted server).
    static bool lostConnection(const QSqlQuery& failed);

private:
    // The failure's first line, nothing quoted.
    static QString reasonOf(const QSqlQuery& query);
};

} // namespace sarvik::backend
