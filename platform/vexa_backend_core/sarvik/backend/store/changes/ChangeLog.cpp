#include "sarvik/backend/store/changes/ChangeLog.h"

#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/sql/TransactionManager.h"

#include <QCryptographicHash>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace sarvik::backend {

namespace {

// Keys of the PostgreSQL advisory locks: the log's ids in commit order, and its installation.
constexpr qint64 changeLogOrderKey = 0x766578614368676c; // "vexaChgl"
constexpr qint64 changeLogInstallKey = 0x7665786143684973; // "vexaChIs"

std::atomic<quint64> nextLogId{1};

const QString logSequence = QStringLiteral("vexa_change_log_seq");
const QString appendFunction = QStringLiteral("vexa_change_log_append");
const QString appendSignature =
    QStringLiteral("vexa_change_log_append(text, bigint, integer[], integer[], integer[], text[], text[], text[])");
const QString logColumns =
    QStringLiteral("id, commit_id, committed_at, workstation, session, family, kind, type, ids, data");

// A null text is bound as NULL.
QString textOrEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant logDataValue(const QByteArray& data)
{
    return data.isEmpty() ? QVariant(QVariant::String) : QVariant(QString::fromUtf8(data));
}

// The rows of one commit, ids first..first+n-1 taken under the order lock
// (a single row, the common case, only moves the sequence); returns the last
// id, which it also notifies.
QString appendFunctionDefinition()
{
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1 (p_workstation TEXT, p_at BIGINT, p_families INTEGER[], "
               "p_kinds INTEGER[], p_types INTEGER[], p_sessions TEXT[], p_ids TEXT[], p_data TEXT[]) "
               "RETURNS BIGINT LANGUAGE plpgsql AS $fn$\n"
               "DECLARE v_n INTEGER := cardinality(p_families); v_first BIGINT; v_last BIGINT;\n"
               "BEGIN\n"
               "  PERFORM pg_advisory_xact_lock(%2);\n"
               "  v_first := nextval('%3');\n"
               "  v_last := v_first + v_n - 1;\n"
               "  IF v_n > 1 THEN PERFORM setval('%3', v_last); END IF;\n"
               "  INSERT INTO %4 (%5) SELECT v_first + v.o - 1, v_first, p_at, p_workstation, v.s, v.f, v.k, v.t, "
               "v.i, v.d FROM unnest(p_families, p_kinds, p_types, p_sessions, p_ids, p_data) WITH ORDINALITY "
               "AS v (f, k, t, s, i, d, o);\n"
               "  PERFORM pg_notify('%6', CAST(v_last AS TEXT));\n"
               "  RETURN v_last;\n"
               "END $fn$")
        .arg(appendFunction)
        .arg(changeLogOrderKey)
        .arg(logSequence, ChangeLog::Table, logColumns, ChangeLog::Channel);
}

} // namespace

const QString ChangeLog::Table = QStringLiteral("vexa_change_log");
const QString ChangeLog::PrunedTable = QStringLiteral("vexa_change_log_pruned");
const QString ChangeLog::Channel = QStringLiteral("vexa_changes");

struct ChangeLog::Pending
{
    QList<Entry> entries;
    bool registered = false;
};

ChangeLog::ChangeLog(ConnectionProvider& connections, TransactionManager& transactions, std::function<QDateTime()> now)
    : _connections(connections), _transactions(transactions), _now(std::move(now)), _workstation(QUuid::createUuid()),
      _id(nextLogId++)
{
}

ChangeLog::~ChangeLog() = default;

void ChangeLog::install(ConnectionProvider& connections, TransactionManager& transactions)
{
    QSqlDatabase db = connections.database();
    const SqlDialect& dialect = SqlDialect::of(db);
    const auto installed = [&] {
        QSqlQuery names = SqlRunner::run(db, dialect.tableNamesQuery());
        int found = 0;
        while (names.next())
            found += names.value(0).toString() == PrunedTable || names.value(0).toString() == Table;
        if (found != 2) // made together, with the sequence
            return false;
        if (dialect.isSQLite())
            return true;
        QSqlQuery function =
            SqlRunner::run(db, QStringLiteral("SELECT to_regprocedure('%1') IS NOT NULL").arg(appendSignature));
        return function.next() && function.value(0).toBool();
    };
    if (installed())
        return;
    Transaction transaction(transactions);
    const QString lock = dialect.exclusiveLock();
    if (!lock.isEmpty())
        SqlRunner::run(db, lock, {changeLogInstallKey});
    // SQLite: the rowid key, no counter table and no time index to write with every commit (the
    // pages a commit writes are what it costs there); ids stay rising as the newest row is never pruned.
    const QString id =
        dialect.isSQLite() ? QStringLiteral("id INTEGER PRIMARY KEY") : QStringLiteral("id BIGINT PRIMARY KEY");
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, commit_id BIGINT NOT NULL, "
                                  "committed_at BIGINT NOT NULL, workstation TEXT NOT NULL, session TEXT NOT "
                                  "NULL, family INTEGER NOT NULL, kind INTEGER NOT NULL, type INTEGER NOT NULL, "
                                  "ids TEXT NOT NULL, data TEXT)")
                       .arg(Table, id));
    if (!dialect.isSQLite())
        SqlRunner::run(db,
                       QStringLiteral("CREATE INDEX IF NOT EXISTS %1_ix_committed_at ON %1 (committed_at)").arg(Table));
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY, last_pruned BIGINT "
                                  "NOT NULL)")
                       .arg(PrunedTable));
    SqlRunner::run(db,
                   QStringLiteral("INSERT INTO %1 (id, last_pruned) SELECT 1, 0 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM %1 WHERE id = 1)")
                       .arg(PrunedTable));
    if (!dialect.isSQLite()) {
        SqlRunner::run(db, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1").arg(logSequence));
        SqlRunner::run(db, appendFunctionDefinition());
    }
    transaction.commit();
}

ChangeLog::Pending& ChangeLog::pending() const
{
    // Keyed by a never reused id, so a new log never sees an old one's rows.
    thread_local std::unordered_map<quint64, Pending> all;
    return all[_id];
}

void ChangeLog::append(Entry entry)
{
    if (!_enabled)
        return;
    if (!_transactions.isInTransaction()) {
        Transaction transaction(_transactions);
        append(std::move(entry));
        transaction.commit();
        return;
    }
    if (entry.session.isEmpty()) {
        if (const auto caller = InvocationContext::caller())
            entry.session = sessionKey(caller->token);
    }
    Pending& state = pending();
    state.entries << std::move(entry);
    if (state.registered)
        return;
    state.registered = true;
    _transactions.beforeCommit([this] { flush(); });
    _transactions.afterRollback([this] { pending() = Pending(); });
}

void ChangeLog::flush()
{
    const QList<Entry> entries = std::move(pending().entries);
    pending() = Pending();
    if (!entries.isEmpty())
        write(entries);
}

void ChangeLog::write(const QList<Entry>& entries)
{
    const QSqlDatabase db = _connections.database();
    if (SqlDialect::of(db).isSQLite())
        writeSqlite(db, entries);
    else
        writePostgres(db, entries);
}

// The write lock of the transaction orders the commits already, and keeps
// the newest id where it was read until the rows take the next ones.
void ChangeLog::writeSqlite(const QSqlDatabase& db, const QList<Entry>& entries)
{
    const qint64 at = _now().toMSecsSinceEpoch();
    const QString workstation = _workstation.toString(QUuid::WithoutBraces);
    qint64 first = 1;
    SqlRunner::runReused(db, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM %1").arg(Table), {},
                         [&first](QSqlQuery& newest) { first += newest.next() ? newest.value(0).toLongLong() : 0; });
    // All bound, so that commits of as many entries share one statement;
    // in slices that stay within the drivers' limits on bound values.
    constexpr int slice = 500;
    for (int start = 0; start < entries.size(); start += slice) {
        const int end = std::min<int>(entries.size(), start + slice);
        QVariantList values;
        QStringList rows;
        for (int i = start; i < end; ++i) {
            const Entry& entry = entries.at(i);
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            values << first + i << first << at << workstation << textOrEmpty(entry.session) << entry.family
                   << entry.kind << entry.type << textOrEmpty(compactIds(entry.ids)) << logDataValue(entry.data);
        }
        SqlRunner::runReused(db, QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(Table, logColumns) + rows.join(", "),
                             values);
    }
}

// One short call, sent with the COMMIT: the function takes the lock, the ids,
// the rows and notifies, its plans kept by the server's session. The texts
// are quoted by the driver, as a prepared statement would cost three round
// trips. The lock is held to the commit, so the ids follow the commit order.
void ChangeLog::writePostgres(const QSqlDatabase& db, const QList<Entry>& entries)
{
    const auto text = [&db](const QVariant& value) {
        QSqlField field(QString(), QVariant::String);
        field.setValue(value);
        return db.driver()->formatValue(field);
    };
    QStringList families, kinds, types, sessions, ids, data;
    for (const Entry& entry : entries) {
        families << QString::number(entry.family);
        kinds << QString::number(entry.kind);
        types << QString::number(entry.type);
        sessions << text(textOrEmpty(entry.session));
        ids << text(textOrEmpty(compactIds(entry.ids)));
        data << text(logDataValue(entry.data));
    }
    const auto ints = [](const QStringList& values) {
        return QStringLiteral("CAST(ARRAY[%1] AS INTEGER[])").arg(values.join(QLatin1Char(',')));
    };
    const auto texts = [](const QStringList& values) {
        return QStringLiteral("CAST(ARRAY[%1] AS TEXT[])").arg(values.join(QLatin1Char(',')));
    };
    _transactions.commitWith(
        QStringLiteral("SELECT %1(%2, %3, %4, %5, %6, %7, %8, %9)")
            .arg(appendFunction, text(_workstation.toString(QUuid::WithoutBraces)))
            .arg(_now().toMSecsSinceEpoch())
            .arg(ints(families), ints(kinds), ints(types), texts(sessions), texts(ids), texts(data)));
}

int ChangeLog::prune(const QDateTime& before)
{
    Transaction transaction(_transactions);
    const QSqlDatabase db = _connections.database();
    QSqlQuery highest = SqlRunner::run(db, QStringLiteral("SELECT MAX(id) FROM %1 WHERE committed_at < ?").arg(Table),
                                       {before.toMSecsSinceEpoch()});
    qint64 last = highest.next() ? highest.value(0).toLongLong() : 0;
    if (SqlDialect::of(db).isSQLite()) {
        // SQLite hands out the newest id plus one: the newest row stays, so ids never go back.
        QSqlQuery newest = SqlRunner::run(db, QStringLiteral("SELECT MAX(id) FROM %1").arg(Table));
        last = std::min(last, (newest.next() ? newest.value(0).toLongLong() : 0) - 1);
    }
    if (last <= 0)
        return 0;
    SqlRunner::run(db,
                   QStringLiteral("UPDATE %1 SET last_pruned = ? WHERE id = 1 AND last_pruned < ?").arg(PrunedTable),
                   {last, last});
    const int removed =
        SqlRunner::run(db, QStringLiteral("DELETE FROM %1 WHERE id <= ?").arg(Table), {last}).numRowsAffected();
    transaction.commit();
    return removed;
}

qint64 ChangeLog::newestId(ConnectionProvider& connections)
{
    QSqlQuery query = SqlRunner::run(connections.database(),
                                     QStringLiteral("SELECT p.last_pruned, (SELECT MAX(id) FROM %1) FROM %2 p "
                                                    "WHERE p.id = 1")
                                         .arg(Table, PrunedTable));
    if (!query.next())
        return 0;
    return std::max(query.value(0).toLongLong(), query.value(1).toLongLong());
}

QString ChangeLog::sessionKey(const QString& token)
{
    if (token.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString ChangeLog::compactIds(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList parts;
    for (int i = 0; i < ids.size();) {
        int j = i;
        while (j + 1 < ids.size() && ids.at(j + 1) == ids.at(j) + 1)
            ++j;
        parts << (j > i + 1 ? QStringLiteral("%1-%2").arg(ids.at(i)).arg(ids.at(j)) : QString::number(ids.at(i)));
        if (j == i + 1)
            parts << QString::number(ids.at(j));
        i = j + 1;
    }
    return parts.join(QLatin1Char(','));
}

QList<int> ChangeLog::expandIds(const QString& text)
{
    QList<int> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A leading minus is a negative id, not a range.
        const int dash = part.indexOf(QLatin1Char('-'), 1);
        if (dash < 0) {
            ids << part.toInt();
            continue;
        }
        const int from = part.left(dash).toInt();
        const int to = part.mid(dash + 1).toInt();
        for (int id = from; id <= to; ++id)
            ids << id;
    }
    return ids;
}

} // namespace sarvik::backend
