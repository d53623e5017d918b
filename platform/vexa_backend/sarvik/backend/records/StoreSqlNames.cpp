/*
 * Looks up tables and columns in the store's mapping and writes them as SQL text for the connected
 * database. Mapped names pass through escape, which has the connection's driver quote them.
 * Aliases, expressions and directions go into the text exactly as given, so callers must pass only
 * SQL of their own there, never a user's input.
 */
#include "sarvik/backend/records/StoreSqlNames.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/StoreMapping.h"

#include <QSqlDriver>

namespace sarvik::backend {

QString StoreSqlNames::escape(const QString& identifier) const
{
    return _store.connections().database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString StoreSqlNames::table(int entityType) const
{
    return escape(_store.mapping().entityClass(entityType)->table->name);
}

QString StoreSqlNames::column(const QString& alias, int entityType, const common::Field& field) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    const auto* slot = _store.mapping().fieldSlot(*cls, field);
    // The field must be mapped for this entity type, since slot is dereferenced next.
    Q_ASSERT(slot);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
}

QString StoreSqlNames::relationTable(int relationType) const
{
    return escape(_store.mapping().relationTable(relationType)->name);
}

QString StoreSqlNames::relationBound(const QString& alias, int relationType, int slot) const
{
    const auto* relation = _store.mapping().relationTable(relationType);
    // Slots and columns are numbered apart: the slot found for the bound holds the index into the
    // table's columns.
    return alias + QLatin1Char('.') + escape(relation->columns.at(relation->slotAt(slot)->column).name);
}

QString StoreSqlNames::currentRelation(const QString& alias, int relationType) const
{
    return SqlPredicateCompiler::currentRelationCondition(_store.connections().database(), alias,
                                                          *_store.mapping().relationTable(relationType));
}

QString StoreSqlNames::currentEntity(const QString& alias, int entityType) const
{
    return SqlPredicateCompiler::currentEntityCondition(_store.connections().database(), alias,
                                                        *_store.mapping().entityClass(entityType));
}

QString StoreSqlNames::textKey(const QString& expression, bool caseless) const
{
    // A caseless key for u.name becomes lower(COALESCE(u.name, '')), with the collation added
    // after it outside SQLite.
    QString key = QStringLiteral("COALESCE(%1, '')").arg(expression);
    if (caseless)
        key = QStringLiteral("lower(%1)").arg(key);
    // The database's own collation may skip punctuation; code order does not.
    if (!isSQLite())
        key += QStringLiteral(" COLLATE \"C\"");
    return key;
}

QString StoreSqlNames::nullableKey(const QString& expression, const QString& direction)
{
    // For n.x and DESC the first key ranks missing values 0 and others 1, descending, so the
    // missing come last. Stating the rank keeps this the same on databases that place NULL
    // differently by default.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END %2, %1 %2").arg(expression, direction);
}

bool StoreSqlNames::isSQLite() const
{
    return SqlDialect::of(_store.connections().database()).isSQLite();
}

} // namespace sarvik::backend
