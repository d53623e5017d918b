#pragma once

#include "vexa_backend_core_export.h"

#include <QMap>
#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace sarvik::backend {

class ConnectionProvider;
class StoreMapping;
class TransactionManager;

// Creates the tables of a new database and brings an older one up to the
// model: missing tables and columns are added, nothing is ever dropped or
// retyped. A database written by a newer model is refused untouched.
// Relation rows hold foreign keys to their ends' tables, deleted with them; an
// older database gains the keys, and loses the rows whose end is gone.
class VEXA_BACKEND_CORE_EXPORT SchemaManager
{
public:
    struct Status
    {
        int storedVersion = -1; // -1: the database was empty
        bool created = false;
        QStringList added; // "table" or "table.column"
    };
    using Migration = std::function<void(const QSqlDatabase& db)>;

    static const QString MetaTable;
    static const QString LockTable;
    // Made by the stored-file service when a database is chosen; dropped here.
    static const QString StoredFileTable;
    static const QString StoredFileTimeTable;
    // Made by the device side's event marks when a database is chosen; dropped here.
    static const QString DeviceEventMarkTable;
    // Made by the controller resets' due uploads when a database is chosen; dropped here.
    static const QString ResetUploadTable;

    // The name of the foreign key that a relation table's column holds.
    static QString foreignKeyName(const QString& table, const QString& column);

    SchemaManager(const StoreMapping& mapping, ConnectionProvider& connections, TransactionManager& transactions);

    // In one transaction. Throws APIException(DbConnectionError) for a newer
    // database, before anything is written to it.
    Status prepare();
    // -1 when the database has no meta table yet.
    int storedModelVersion();
    // Set when the schema was created, until clearBootstrap (which joins the
    // caller's transaction).
    bool isBootstrapPending();
    void clearBootstrap();
    // Drops every table of the store and, last, the tables given, which
    // other parts keep beside it (the change log's), in one transaction.
    void drop(const QStringList& tablesBeside);
    // A non-additive change to the model needs a migration to its version,
    // run in the upgrade's transaction after the additive part.
    void addMigration(int toVersion, Migration migration);

private:
    int readVersion(const QSqlDatabase& db);
    void refuseNewer(int storedVersion) const;
    QStringList ensureTables(const QSqlDatabase& db);
    void runMigrations(const QSqlDatabase& db, int storedVersion);

    const StoreMapping& _mapping;
    ConnectionProvider& _connections;
    TransactionManager& _transactions;
    QMap<int, Migration> _migrations;
};

} // namespace sarvik::backend
