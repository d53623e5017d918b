#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/db/ValueKind.h"

#include <QString>

class QSqlDatabase;
class QSqlError;

namespace sarvik::backend {

// What differs between SQLite and PostgreSQL: column types, identity
// columns, transaction start, locks, catalogue queries and the few string
// functions predicates need. Everything else is common SQL.
class VEXA_BACKEND_CORE_EXPORT SqlDialect
{
public:
    enum class Kind { SQLite, PostgreSQL };

    static const SqlDialect& sqlite();
    static const SqlDialect& postgres();
    // By the connection's driver; QSQLITE or QPSQL.
    static const SqlDialect& of(const QSqlDatabase& db);

    Kind kind() const { return _kind; }
    bool isSQLite() const { return _kind == Kind::SQLite; }

    QString columnType(db::ValueKind kind) const;
    // The id column of every table, an identity that never reuses values.
    QString idColumn() const;
    // PostgreSQL answers the new id through RETURNING, SQLite through lastInsertId.
    bool insertReturnsId() const { return _kind == Kind::PostgreSQL; }
    QString beginTransaction() const;
    // Serialises schema changes and lock updates across processes; empty when
    // the transaction start already does (SQLite takes the write lock).
    // One bound value: the lock key.
    QString exclusiveLock() const;
    // The server's current time in milliseconds since the epoch; empty where
    // the database runs on this machine (SQLite).
    QString serverTimeQuery() const;
    // Names of the tables in the current schema, and of one table's columns
    // (one bound value: the table name).
    QString tableNamesQuery() const;
    QString columnNamesQuery() const;
    // The columns of one table that hold a foreign key (one bound value: the table name).
    QString foreignKeyColumnsQuery() const;
    // Whether a statement failed for a missing referenced row.
    bool isForeignKeyViolation(const QSqlError& error) const;
    // Case-sensitive text tests. contains: one bound value (the text);
    // endsWith: the text's length, then the text.
    QString containsExpr(const QString& column) const;
    QString endsWithExpr(const QString& column) const;
    // startsWith: the text's length, then the text.
    QString startsWithExpr(const QString& column) const;

private:
    explicit SqlDialect(Kind kind) : _kind(kind) {}

    Kind _kind;
};

} // namespace sarvik::backend
