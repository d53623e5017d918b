/*
 * Keeps a one-row version table that database triggers raise with each inserted, updated or
 * deleted row that concerns operators. install() works out the watched tables from the store
 * mapping, then creates the table, its row and the missing triggers, with SQL that differs between
 * SQLite and PostgreSQL. read() fetches the number for comparison with one read earlier. Since the
 * triggers do the counting, code that writes to the watched tables has nothing to call.
 */
#include "sarvik/backend/store/changes/OperatorChangeCounter.h"

#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/EntityCacheService.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>

namespace sarvik::backend {

namespace {

// Key of the PostgreSQL advisory lock that serialises the installation.
constexpr qint64 installLockKey = 0x766578614f704368; // "vexaOpCh"

const QString bumpFunction = QStringLiteral("vexa_count_operator_change");

// A table whose rows concern operators, and the entity types among its rows
// that do (empty for a relation table: every row does).
struct Watched
{
    QString table;
    QStringList entityTypes;
};

// Entity tables get the type ids that count, as text ready for an SQL IN list. Relation tables get
// an empty list, which createTrigger() takes as no condition at all.
QList<Watched> watchedTables(const StoreMapping& mapping)
{
    QList<Watched> watched;
    for (const db::EntityType type : common::EntityCacheService::operatorEntityTypes()) {
        const auto* cls = mapping.entityClass(int(type));
        Q_ASSERT(cls);
        QStringList ids;
        for (const QVariant& id : cls->typeIds)
            ids << QString::number(id.toInt());
        watched << Watched{cls->table->name, ids};
    }
    for (const db::RelationType type : common::EntityCacheService::operatorRelationTypes()) {
        const auto* table = mapping.relationTable(int(type));
        Q_ASSERT(table);
        watched << Watched{table->name, {}};
    }
    return watched;
}

// Looks only at the current schema on PostgreSQL, and leaves out the triggers the server makes for
// itself, such as those behind foreign keys.
QSet<QString> triggerNames(const QSqlDatabase& db)
{
    QSqlQuery query =
        SqlRunner::run(db,
                       SqlDialect::of(db).isSQLite()
                           ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")
                           : QStringLiteral("SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                            "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                            "WHERE n.nspname = current_schema() AND NOT t.tgisinternal"));
    QSet<QString> names;
    while (query.next())
        names.insert(query.value(0).toString());
    return names;
}

// Has no closing semicolon; both users add their own. The update runs in the writer's transaction,
// so a rollback takes the count back too. On PostgreSQL it also locks the counter row until that
// transaction ends, so writers to watched tables wait for one another here.
QString bumpStatement()
{
    return QStringLiteral("UPDATE %1 SET version = version + 1 WHERE id = 1").arg(OperatorChangeCounter::Table);
}

// PostgreSQL triggers call a function; SQLite triggers carry the statement.
void createBumpFunction(const QSqlDatabase& db)
{
    // A plpgsql trigger function has to return something; after a row event the value is ignored,
    // so NULL does.
    SqlRunner::run(db,
                   QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $$ BEGIN %2; "
                                  "RETURN NULL; END $$ LANGUAGE plpgsql")
                       .arg(bumpFunction, bumpStatement()));
}

void createTrigger(const QSqlDatabase& db, const QString& name, const QString& event, const Watched& watched)
{
    const bool sqlite = SqlDialect::of(db).isSQLite();
    const QString table = db.driver()->escapeIdentifier(watched.table, QSqlDriver::TableName);
    QString condition;
    if (!watched.entityTypes.isEmpty()) {
        // A deleted row exists only as OLD, and an inserted one only as NEW. With type ids 3 and
        // 7, an insert gives NEW.entity_type IN (3, 7).
        condition = QStringLiteral("%1.entity_type IN (%2)")
                        .arg(event == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW"),
                             watched.entityTypes.join(QStringLiteral(", ")));
        // PostgreSQL demands the parentheses around a WHEN condition.
        condition = sqlite ? QStringLiteral(" WHEN ") + condition : QStringLiteral(" WHEN (%1)").arg(condition);
    }
    const QString action = sqlite ? QStringLiteral("BEGIN %1; END").arg(bumpStatement())
                                  : QStringLiteral("EXECUTE PROCEDURE %1()").arg(bumpFunction);
    // Fires per row: a statement that changes three matching rows raises the version by three, and
    // one that changes none leaves it alone. Readers should therefore compare for difference, not
    // count changes.
    SqlRunner::run(
        db,
        QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW%4 %5")
            .arg(db.driver()->escapeIdentifier(name, QSqlDriver::TableName), event, table, condition, action));
}

} // namespace

const QString OperatorChangeCounter::Table = QStringLiteral("vexa_operator_changes");

// Can be run again at each start: what already exists is kept, the current version included.
void OperatorChangeCounter::install(ConnectionProvider& connections, TransactionManager& transactions,
                                    const StoreMapping& mapping)
{
    QSqlDatabase db = connections.database();
    const SqlDialect& dialect = SqlDialect::of(db);
    Transaction transaction(transactions);
    const QString lock = dialect.exclusiveLock();
    if (!lock.isEmpty())
        SqlRunner::run(db, lock, {installLockKey});
    // Table and row come before the triggers, whose UPDATE would otherwise fail or find no row to
    // raise.
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY, version %2 NOT NULL)")
                       .arg(Table, dialect.columnType(db::ValueKind::Int64)));
    SqlRunner::run(db,
                   QStringLiteral("INSERT INTO %1 (id, version) SELECT 1, 0 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM %1 WHERE id = 1)")
                       .arg(Table));
    // Read after the lock is taken, so that triggers from an installation this one waited for are
    // found.
    const QSet<QString> existing = triggerNames(db);
    // SQLite needs no function. On PostgreSQL it is created just before the first missing trigger,
    // which refers to it; when no trigger is missing it is left as it stands.
    bool functionReady = dialect.isSQLite();
    for (const Watched& watched : watchedTables(mapping)) {
        for (const QString& event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")}) {
            // The name is what identifies a trigger on later runs. The prefix takes 11 characters
            // and the ending 4 (_ins, _upd or _del), which leaves 48 for the table name within the
            // limit of 63.
            const QString name = QStringLiteral("vexa_opchg_%1_%2").arg(watched.table, event.left(3).toLower());
            Q_ASSERT(name.size() <= 63); // PostgreSQL would cut it
            if (existing.contains(name))
                continue;
            if (!functionReady)
                createBumpFunction(db);
            functionReady = true;
            createTrigger(db, name, event, watched);
        }
    }
    transaction.commit();
}

// An empty result means unknown, which callers must keep apart from 0, the valid version of a
// fresh installation. A missing counter row gives an empty result too.
std::optional<qint64> OperatorChangeCounter::read(ConnectionProvider& connections)
{
    if (!connections.isSet())
        return std::nullopt;
    try {
        QSqlQuery query =
            SqlRunner::run(connections.database(), QStringLiteral("SELECT version FROM %1 WHERE id = 1").arg(Table));
        if (query.next())
            return query.value(0).toLongLong();
    } catch (const common::APIException&) {
        // Logged where it failed; nothing cached is trusted meanwhile.
    }
    return std::nullopt;
}

} // namespace sarvik::backend
