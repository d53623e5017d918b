/*
 * Brings a database to the tables, columns, indexes and foreign keys that the store mapping asks
 * for, and records in a one-row meta table which model version and mapping hash it has reached.
 * The wanted shape is first described as plain table definitions, then compared with what the
 * database reports, and only what is lacking is added. All of this runs in one transaction, under
 * a lock where the dialect has one, so that processes starting together do not upgrade at once.
 * Data migrations run after the shape is in place and before the new version is stored. Callers
 * register migrations first, then call prepare, and only then ask about the bootstrap flag.
 */
#include "sarvik/backend/store/sql/SchemaManager.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/PendingChangeData.h"
#include "sarvik/db/UploadedConfiguration.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionChangeLog.h"
#include "sarvik/db/Recording.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

namespace {
// Key of the PostgreSQL advisory lock that serialises schema changes.
constexpr qint64 schemaLockKey = 0x7665786153636865; // "vexaSche"

struct ColumnDefinition
{
    QString name;
    QString type;
    QString constraint; // only when the table is created
};

struct ForeignKey
{
    QString column;
    QString references; // the table whose id the column holds
};

// The id column is not listed among the columns: the create statement puts it first, in the
// dialect's own form. The indexed names each get an index of their own when the table is created.
struct TableDefinition
{
    QString name;
    QList<ColumnDefinition> columns;
    QStringList indexed;
    QString tableConstraint;
    QList<ForeignKey> keys;
};

QString escapeTable(const QSqlDatabase& db, const QString& name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

QString escapeField(const QSqlDatabase& db, const QString& name)
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

// The first column of every row; the statement is done when this returns.
QStringList texts(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QStringList out;
    // The query object ends with this function, which closes its cursor. SQLite refuses to drop a
    // table while a statement is still reading, so the rebuild further down depends on that.
    QSqlQuery query = SqlRunner::run(db, sql, values);
    while (query.next())
        out << query.value(0).toString();
    return out;
}

// Names are stored in lower case, so anything looked up in the set has to be lower case too; a
// mapped name with a capital would seem to be missing.
QSet<QString> names(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSet<QString> out;
    for (const QString& name : texts(db, sql, values))
        out.insert(name.toLower());
    return out;
}

// Mapped columns carry no constraint and so accept null. That is what lets an upgrade add them to
// tables that already have rows.
QList<ColumnDefinition> mappedColumns(const QVector<StoreMapping::Column>& columns, const SqlDialect& dialect)
{
    QList<ColumnDefinition> out;
    for (const auto& column : columns)
        out << ColumnDefinition{column.name, dialect.columnType(column.kind), QString()};
    return out;
}

// PostgreSQL cuts names after 63 characters; long ones end in a digest instead.
QString objectName(const QString& table, const QString& kind, const QString& column)
{
    const QString name = table + kind + column;
    if (name.size() <= 63)
        return name;
    // The digest covers the whole name, so two long names that share their first 52 characters
    // still differ. 52 characters, an underscore and 10 hex digits make exactly 63.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    return name.left(52) + QLatin1Char('_') + QString::fromLatin1(digest);
}

// For the lock table's entity type this gives "vexa_resource_locks_ix_entity_type". The name is
// also how an existing index is recognised, so changing the scheme would create second copies of
// the query indexes.
QString indexName(const QString& table, const QString& column)
{
    return objectName(table, QStringLiteral("_ix_"), column);
}

// Cascading: a removed entity takes its relations along, as the persister
// removes them.
QString keyClause(const QSqlDatabase& db, const QString& table, const ForeignKey& key)
{
    return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (id) ON DELETE CASCADE")
        .arg(escapeField(db, SchemaManager::foreignKeyName(table, key.column)), escapeField(db, key.column),
             escapeTable(db, key.references));
}

// The order matters: entity tables come before the relation tables that reference them, so each
// referenced table exists when a key is declared. Dropping walks the same list backwards.
QList<TableDefinition> desiredTables(const StoreMapping& mapping, const SqlDialect& dialect)
{
    const QString integer = QStringLiteral("INTEGER");
    const QString notNull = QStringLiteral("NOT NULL");
    QList<TableDefinition> tables;
    for (const auto* table : mapping.entityTables()) {
        TableDefinition definition{
            table->name, {{QStringLiteral("entity_type"), integer, notNull}}, {QStringLiteral("entity_type")}, {}, {}};
        definition.columns += mappedColumns(table->columns, dialect);
        tables << definition;
    }
    for (const auto* table : mapping.relationTables()) {
        TableDefinition definition{
            table->name,
            {{QStringLiteral("first_id"), integer, notNull}, {QStringLiteral("second_id"), integer, notNull}},
            {QStringLiteral("first_id"), QStringLiteral("second_id")},
            {},
            {}};
        definition.columns += mappedColumns(table->columns, dialect);
        // An end without a mapped class has no table to point at, so its id column stays without a
        // key. The same holds for the second end.
        if (table->first)
            definition.keys << ForeignKey{QStringLiteral("first_id"), table->first->table->name};
        if (table->second)
            definition.keys << ForeignKey{QStringLiteral("second_id"), table->second->table->name};
        tables << definition;
    }
    // Holds a single row with id 1; the reads and updates of it all select that id.
    tables << TableDefinition{SchemaManager::MetaTable,
                              {{QStringLiteral("model_version"), integer, notNull},
                               {QStringLiteral("descriptor_hash"), QStringLiteral("TEXT"), notNull},
                               {QStringLiteral("bootstrap"), integer, notNull}},
                              {},
                              {},
                              {}};
    // The unique pair allows several holders on one resource but only one row per holder and
    // resource. The entity type and id may be null, for a lock that names no entity.
    tables << TableDefinition{SchemaManager::LockTable,
                              {{QStringLiteral("resource"), QStringLiteral("TEXT"), notNull},
                               {QStringLiteral("entity_type"), integer, {}},
                               {QStringLiteral("entity_id"), integer, {}},
                               {QStringLiteral("holder_token"), QStringLiteral("TEXT"), notNull},
                               {QStringLiteral("holder_name"), QStringLiteral("TEXT"), notNull},
                               {QStringLiteral("lock_type"), integer, notNull},
                               {QStringLiteral("expires_at"), dialect.columnType(db::ValueKind::Int64), notNull}},
                              {QStringLiteral("entity_type")},
                              QStringLiteral("UNIQUE (resource, holder_token)"),
                              {}};
    return tables;
}

// Indexes the hand-written projection queries filter and order by, beyond
// those every table has; the id ends each, as the queries' last order key.
// A text key index holds the texts as the card list orders them: none as
// empty, and on PostgreSQL in code order whatever the database's collation.
struct QueryIndex
{
    db::EntityType type;
    QList<common::Field> fields;
    bool textKey = false;
};

const QList<QueryIndex>& queryIndexes()
{
    static const QList<QueryIndex> indexes{
        {db::EntityType::Event, {db::Event::Time}},
        {db::EntityType::Event, {db::Event::Code, db::Event::Time}},
        {db::EntityType::Event, {db::Event::UserId}},
        {db::EntityType::Event, {db::Event::DoorId}},
        {db::EntityType::Event, {db::Event::ReaderId}},
        {db::EntityType::Event, {db::Event::TerminalId}},
        {db::EntityType::Event, {db::Event::CardNumber}},
        {db::EntityType::Card, {db::Card::FormattedNumberData}, true},
        {db::EntityType::CardStatus, {db::CardStatus::State}},
        {db::EntityType::PendingChangeData, {db::PendingChangeData::AcuId}},
        {db::EntityType::UploadedConfiguration,
         {db::UploadedConfiguration::AcuId, db::UploadedConfiguration::ItemType, db::UploadedConfiguration::ItemId}},
        {db::EntityType::UploadTransaction, {db::UploadTransaction::Started}},
        {db::EntityType::UploadTransactionChangeLog, {db::UploadTransactionChangeLog::UploadTransactionId}},
        // recordings: read by their events
        {db::EntityType::Recording, {db::Recording::EventId}},
    };
    return indexes;
}

// Runs on new and on upgraded databases alike, so it has to tolerate indexes that are there
// already. They are recognised by name alone: an index that is changed but keeps its name is not
// built again. A new entry in the list reaches an existing database only when prepare gets past
// its check of hash and version.
void createQueryIndexes(const QSqlDatabase& db, const StoreMapping& mapping)
{
    const bool sqlite = SqlDialect::of(db).isSQLite();
    for (const QueryIndex& index : queryIndexes()) {
        // The class and the slot are used without a null check, so each type and field in the list
        // above must be part of the mapping.
        const auto* cls = mapping.entityClass(int(index.type));
        QStringList columns;
        QStringList keys;
        for (const common::Field& field : index.fields) {
            const QString column = cls->table->columns.at(mapping.fieldSlot(*cls, field)->column).name;
            columns << column;
            if (!index.textKey)
                keys << escapeField(db, column);
            else if (sqlite)
                keys << QStringLiteral("COALESCE(%1, '')").arg(escapeField(db, column));
            else
                keys << QStringLiteral("(COALESCE(%1, '')) COLLATE \"C\"").arg(escapeField(db, column));
        }
        // Marks an index over an expression in its name, so it cannot be mistaken for a plain one
        // on the same column. Plain columns a and b of table t give "t_ix_a_b_id"; a text key on a
        // gives "t_ix_a_key_id".
        if (index.textKey)
            columns << QStringLiteral("key");
        columns << QStringLiteral("id");
        keys << escapeField(db, QStringLiteral("id"));
        SqlRunner::run(db,
                       QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                           .arg(escapeField(db, indexName(cls->table->name, columns.join(QLatin1Char('_')))),
                                escapeTable(db, cls->table->name), keys.join(QStringLiteral(", "))));
    }
}

// Rows whose end is gone cannot hold a key; they are logged and removed.
void removeOrphans(const QSqlDatabase& db, const QString& table, const ForeignKey& key)
{
    const QSqlQuery query =
        SqlRunner::run(db,
                       QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 e WHERE e.id = %1.%3)")
                           .arg(escapeTable(db, table), escapeTable(db, key.references), escapeField(db, key.column)));
    // The driver reports -1 when it cannot tell the number of rows, which also stays unlogged.
    if (query.numRowsAffected() > 0)
        qCWarning(lcVexaBackendCore).noquote() << QStringLiteral("Removed %1 rows of %2 whose %3 names no row of %4")
                                                      .arg(query.numRowsAffected())
                                                      .arg(table, key.column, key.references);
}

// SQLite adds no key to an existing table: it is made anew with its own
// definition plus the keys, keeping its rows, indexes, triggers and id sequence.
void rebuildWithKeys(const QSqlDatabase& db, const QString& table, const QList<ForeignKey>& keys)
{
    // Must run inside the caller's transaction, since between the drop and the rename the table
    // does not exist under its name. Everything that hangs on the old table is read before it is
    // dropped.
    const QVariantList name{table};
    const QString definition =
        texts(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), name).value(0);
    // Indexes that SQLite makes itself, as for a UNIQUE constraint, have no SQL text. They are
    // left out here because the new table's definition creates them again.
    const QStringList dependents = texts(db,
                                         QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', "
                                                        "'trigger') AND tbl_name = ? AND sql IS NOT NULL"),
                                         name);
    const QStringList sequence = texts(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), name);
    QStringList clauses;
    for (const ForeignKey& key : keys)
        clauses << keyClause(db, table, key);
    // The text from the first opening bracket up to, but without, the last closing one is reused,
    // and the keys and a new closing bracket follow. From "CREATE TABLE r (id INTEGER, first_id
    // INTEGER)" it keeps "(id INTEGER, first_id INTEGER", to which ", CONSTRAINT ...)" is added.
    const int open = definition.indexOf(QLatin1Char('('));
    const int close = definition.lastIndexOf(QLatin1Char(')'));
    const QString rebuilt = escapeTable(db, table + QStringLiteral("_rekeyed"));
    const QString escaped = escapeTable(db, table);
    SqlRunner::run(db,
                   QStringLiteral("CREATE TABLE %1 %2, %3)")
                       .arg(rebuilt, definition.mid(open, close - open), clauses.join(QStringLiteral(", "))));
    // SELECT * matches columns by position. That works because the new table is made from the old
    // one's own stored definition, with the columns in the same order; table constraints add no
    // columns.
    SqlRunner::run(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(rebuilt, escaped));
    // Takes the table's indexes and triggers along. No wanted table has a key to a relation table,
    // so the drop cascades to no other rows.
    SqlRunner::run(db, QStringLiteral("DROP TABLE %1").arg(escaped));
    SqlRunner::run(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, escaped));
    // Only after the rename, because these statements name the table by its old name.
    for (const QString& dependent : dependents)
        SqlRunner::run(db, dependent);
    // Copying rows sets the counter to the highest id still present, which may be lower than the
    // highest ever given. With 9 given and 7 the last row left, the next id would be 8 again;
    // restoring 9 makes it 10. The old entry is deleted first because this table does not stop a
    // second row of the same name.
    if (!sequence.isEmpty()) {
        SqlRunner::run(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), name);
        SqlRunner::run(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                       {table, sequence.first().toLongLong()});
    }
}

// An existing relation table gains the keys it lacks; true when it did.
bool addMissingKeys(const QSqlDatabase& db, const TableDefinition& table)
{
    const SqlDialect& dialect = SqlDialect::of(db);
    // Only the column is compared: a key that exists on it counts as present, whatever it
    // references or does on delete.
    const QSet<QString> keyed = names(db, dialect.foreignKeyColumnsQuery(), {table.name});
    QList<ForeignKey> missing;
    // Collects the relation table and each table a missing key points to, since a row deleted
    // there would make an orphan just as a row inserted here would.
    QStringList locked{escapeTable(db, table.name)};
    for (const ForeignKey& key : table.keys) {
        if (!keyed.contains(key.column)) {
            missing << key;
            locked << escapeTable(db, key.references);
        }
    }
    // Tables without wanted keys, such as the entity tables, leave here, before any lock is taken.
    if (missing.isEmpty())
        return false;
    // No other workstation adds an orphan between the clean-up and the key.
    if (!dialect.isSQLite())
        SqlRunner::run(
            db, QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(locked.join(QStringLiteral(", "))));
    // Has to come before the keys: PostgreSQL refuses to add a key that existing rows violate.
    for (const ForeignKey& key : missing)
        removeOrphans(db, table.name, key);
    // One rebuild takes all missing keys together, so the rows are copied once even when both ends
    // lack theirs.
    if (dialect.isSQLite()) {
        rebuildWithKeys(db, table.name, missing);
        return true;
    }
    for (const ForeignKey& key : missing)
        SqlRunner::run(
            db,
            QStringLiteral("ALTER TABLE %1 ADD %2").arg(escapeTable(db, table.name), keyClause(db, table.name, key)));
    return true;
}

} // namespace

QString SchemaManager::foreignKeyName(const QString& table, const QString& column)
{
    return objectName(table, QStringLiteral("_fk_"), column);
}

// Written in lower case to match the lowered names read from the database. Only the first two are
// among the wanted tables and created here; the other four are just dropped here.
const QString SchemaManager::MetaTable = QStringLiteral("vexa_meta");
const QString SchemaManager::LockTable = QStringLiteral("vexa_resource_locks");
const QString SchemaManager::StoredFileTable = QStringLiteral("vexa_stored_files");
const QString SchemaManager::StoredFileTimeTable = QStringLiteral("vexa_stored_file_times");
const QString SchemaManager::DeviceEventMarkTable = QStringLiteral("vexa_device_event_marks");
const QString SchemaManager::ResetUploadTable = QStringLiteral("vexa_reset_uploads");

SchemaManager::SchemaManager(const StoreMapping& mapping, ConnectionProvider& connections,
                             TransactionManager& transactions)
    : _mapping(mapping), _connections(connections), _transactions(transactions)
{
}

int SchemaManager::readVersion(const QSqlDatabase& db)
{
    // Looks for the table before reading from it, because on PostgreSQL a failed select would
    // abort the transaction that prepare calls this in. A missing table and a missing row both
    // give -1.
    if (!names(db, SqlDialect::of(db).tableNamesQuery()).contains(MetaTable))
        return -1;
    QSqlQuery query = SqlRunner::run(db, QStringLiteral("SELECT model_version FROM %1 WHERE id = 1").arg(MetaTable));
    return query.next() ? query.value(0).toInt() : -1;
}

void SchemaManager::refuseNewer(int storedVersion) const
{
    // The -1 of a database without a version passes as well, so a new one is not refused. An equal
    // version passes too; prepare then decides by the hash whether there is work to do.
    if (storedVersion <= _mapping.model().getVersion())
        return;
    const QString text = QStringLiteral("The database was written by a newer version of this program (data model %1; "
                                        "this program knows data models up to %2). It was left unchanged.")
                             .arg(storedVersion)
                             .arg(_mapping.model().getVersion());
    qCWarning(lcVexaBackendCore).noquote() << text;
    throw common::APIException(common::APIException::DbConnectionError, text);
}

int SchemaManager::storedModelVersion()
{
    return readVersion(_connections.database());
}

SchemaManager::Status SchemaManager::prepare()
{
    QSqlDatabase db = _connections.database();
    Status status;
    // Checked before the journal mode is set, since that already changes the file and a newer
    // database is to stay as it is.
    refuseNewer(readVersion(db));
    // SQLite cannot switch to write-ahead logging inside a transaction, so this has to stay ahead
    // of the one below.
    if (SqlDialect::of(db).isSQLite())
        SqlRunner::run(db, QStringLiteral("PRAGMA journal_mode = WAL"));

    Transaction transaction(_transactions);
    const QString lock = SqlDialect::of(db).exclusiveLock();
    if (!lock.isEmpty())
        SqlRunner::run(db, lock, {schemaLockKey});
    status.storedVersion = readVersion(db); // another process may have been first
    refuseNewer(status.storedVersion);
    const QString hash = _mapping.descriptorHash();
    QString storedHash;
    // A version of 0 or more shows that the meta table exists, so this select has something to
    // read.
    if (status.storedVersion >= 0) {
        QSqlQuery query =
            SqlRunner::run(db, QStringLiteral("SELECT descriptor_hash FROM %1 WHERE id = 1").arg(MetaTable));
        storedHash = query.next() ? query.value(0).toString() : QString();
    }
    // Both must match: the hash catches a mapping that changed without a new version number, and
    // the version catches a migration that leaves the mapping alone. Nothing has been written by
    // this point, so there is nothing to commit.
    if (storedHash == hash && status.storedVersion == _mapping.model().getVersion())
        return status;

    // The shape comes before the migrations because they may fill columns that were only just
    // added, as the step to model 2 does with pinned_alerts.
    status.added = ensureTables(db);
    createQueryIndexes(db, _mapping);
    const int version = _mapping.model().getVersion();
    // A new database is built in its current shape and has no older rows, so it skips the
    // migrations and starts with the bootstrap flag set.
    if (status.storedVersion < 0) {
        status.created = true;
        SqlRunner::run(
            db,
            QStringLiteral("INSERT INTO %1 (id, model_version, descriptor_hash, bootstrap) VALUES (1, ?, ?, 1)")
                .arg(MetaTable),
            {version, hash});
    } else {
        // When only the hash differs, this runs no step and the update just stores the new hash.
        // The bootstrap flag is not touched, so a pending one stays pending through an upgrade.
        runMigrations(db, status.storedVersion);
        SqlRunner::run(
            db, QStringLiteral("UPDATE %1 SET model_version = ?, descriptor_hash = ? WHERE id = 1").arg(MetaTable),
            {version, hash});
    }
    // An exception from any step above leaves before this line, so the new version is never
    // committed ahead of the changes it stands for. The log line follows the commit and tells only
    // of what was kept.
    transaction.commit();
    if (!status.added.isEmpty() && !status.created)
        qCInfo(lcVexaBackendCore).noquote() << "Database upgraded, added:" << status.added.join(QStringLiteral(", "));
    return status;
}

// Only ever adds: a column the mapping no longer has stays in place, and a column whose type
// differs from the mapping is not altered. The result lists new tables as "table" and new columns
// as "table.column"; added keys are only counted and logged.
QStringList SchemaManager::ensureTables(const QSqlDatabase& db)
{
    const SqlDialect& dialect = SqlDialect::of(db);
    const QSet<QString> existing = names(db, dialect.tableNamesQuery());
    QStringList added;
    int keyed = 0;
    for (const TableDefinition& table : desiredTables(_mapping, dialect)) {
        if (!existing.contains(table.name)) {
            QStringList definitions;
            // The trim removes the blank that an empty constraint leaves at the end of the joined
            // parts.
            for (const auto& column : table.columns)
                definitions << QStringList{escapeField(db, column.name), column.type, column.constraint}
                                   .join(QLatin1Char(' '))
                                   .trimmed();
            if (!table.tableConstraint.isEmpty())
                definitions << table.tableConstraint;
            for (const ForeignKey& key : table.keys)
                definitions << keyClause(db, table.name, key);
            SqlRunner::run(
                db,
                QStringLiteral("CREATE TABLE %1 (%2, %3)")
                    .arg(escapeTable(db, table.name), dialect.idColumn(), definitions.join(QStringLiteral(", "))));
            added << table.name;
            for (const QString& column : table.indexed)
                SqlRunner::run(db,
                               QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                   .arg(escapeField(db, indexName(table.name, column)), escapeTable(db, table.name),
                                        escapeField(db, column)));
        } else {
            const QSet<QString> columns = names(db, dialect.columnNamesQuery(), {table.name});
            for (const auto& column : table.columns) {
                if (columns.contains(column.name))
                    continue;
                // The constraint is left out on purpose: a NOT NULL column without a default
                // cannot be added to a table that has rows.
                SqlRunner::run(db,
                               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(escapeTable(db, table.name), escapeField(db, column.name), column.type));
                added << table.name + QLatin1Char('.') + column.name;
            }
            // Needed only for tables that were there before; a table created above got its keys in
            // the create statement.
            if (addMissingKeys(db, table))
                ++keyed;
        }
    }
    if (keyed > 0)
        qCInfo(lcVexaBackendCore).noquote() << "Database upgraded, foreign keys added to" << keyed << "relation tables";
    return added;
}

void SchemaManager::runMigrations(const QSqlDatabase& db, int storedVersion)
{
    // Goes up one version at a time, so each step can count on the one before. From stored version
    // 1 to model 3 it runs the steps to 2 and to 3. Each version in between needs a registered
    // step, even one that does nothing, because a gap ends the upgrade with an exception.
    for (int version = storedVersion + 1; version <= _mapping.model().getVersion(); ++version) {
        const auto migration = _migrations.value(version);
        if (!migration)
            throw common::APIException(common::APIException::DbConnectionError,
                                       QStringLiteral("No upgrade to data model %1 is known").arg(version));
        migration(db);
    }
}

// The version is the one the step leads to, not the one it starts from. Steps have to be
// registered before prepare, which looks them up while it upgrades.
void SchemaManager::addMigration(int toVersion, Migration migration)
{
    _migrations.insert(toVersion, std::move(migration));
}

// Reads the meta table without checking that it exists, so prepare has to have run. A missing row
// counts as not pending.
bool SchemaManager::isBootstrapPending()
{
    QSqlDatabase db = _connections.database();
    QSqlQuery query = SqlRunner::run(db, QStringLiteral("SELECT bootstrap FROM %1 WHERE id = 1").arg(MetaTable));
    return query.next() && query.value(0).toInt() != 0;
}

void SchemaManager::clearBootstrap()
{
    // The flag lives in the database, so if the program ends before this commit, the bootstrap is
    // still pending at the next start.
    Transaction transaction(_transactions);
    SqlRunner::run(_connections.database(), QStringLiteral("UPDATE %1 SET bootstrap = 0 WHERE id = 1").arg(MetaTable));
    transaction.commit();
}

// The meta table goes too, so a later prepare finds no version and builds the database as a new
// one, with the bootstrap pending again.
void SchemaManager::drop(const QStringList& tablesBeside)
{
    Transaction transaction(_transactions);
    QSqlDatabase db = _connections.database();
    // Relation tables first: they reference the entity tables.
    const QList<TableDefinition> tables = desiredTables(_mapping, SqlDialect::of(db));
    for (auto it = tables.crbegin(); it != tables.crend(); ++it)
        SqlRunner::run(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(escapeTable(db, it->name)));
    // These tables are not in the wanted list and may never have been created, hence IF EXISTS.
    // The caller's tables go last, in the order given.
    for (const QString& table :
         QStringList{StoredFileTable, StoredFileTimeTable, DeviceEventMarkTable, ResetUploadTable} + tablesBeside)
        SqlRunner::run(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(escapeTable(db, table)));
    transaction.commit();
}

} // namespace sarvik::backend
