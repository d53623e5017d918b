/*
 * Builds the select lists for entity and relation tables and turns the rows they produce back into
 * objects. Lists and readers agree by position alone: the fixed columns first, then the mapped
 * ones in the table's order, so a change on one side needs the same change on the other. The
 * caller passes the index at which its part of the row begins, which lets one row carry an entity
 * and a relation side by side.
 */
#include "sarvik/backend/store/sql/EntityLoader.h"

#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Relation.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

namespace {

QString columnList(const QSqlDatabase& db, const QString& alias, const QStringList& fixed,
                   const QVector<StoreMapping::Column>& columns)
{
    QStringList parts;
    const QString prefix = alias + QLatin1Char('.');
    for (const QString& name : fixed)
        parts << prefix + name;
    for (const auto& column : columns)
        parts << prefix + db.driver()->escapeIdentifier(column.name, QSqlDriver::FieldName);
    return parts.join(QStringLiteral(", "));
}

void readSlots(const QSqlQuery& query, int first, const QVector<StoreMapping::Slot>& bindings,
               db::EntityFieldStore& store)
{
    for (const auto& slot : bindings) {
        // A slot's column counts from the first mapped column, not from the start of the row: with
        // first = 2, slot column 3 is read from result column 5.
        const QVariant stored = query.value(first + slot.column);
        if (stored.isNull())
            continue;
        store.loadFieldValue(slot.slot, SqlValueCodec::fromStorage(slot.kind, slot.complexType, stored));
    }
}

} // namespace

QString EntityLoader::entityColumns(const QSqlDatabase& db, const StoreMapping::EntityTable& table,
                                    const QString& alias)
{
    return columnList(db, alias, {QStringLiteral("id"), QStringLiteral("entity_type")}, table.columns);
}

QString EntityLoader::relationColumns(const QSqlDatabase& db, const StoreMapping::RelationTable& table,
                                      const QString& alias)
{
    return columnList(db, alias, {QStringLiteral("id"), QStringLiteral("first_id"), QStringLiteral("second_id")},
                      table.columns);
}

QString EntityLoader::relationEndColumns(const QSqlDatabase& db, const StoreMapping::RelationTable& table,
                                         const QString& alias)
{
    return columnList(db, alias, {QStringLiteral("first_id"), QStringLiteral("second_id")}, table.columns);
}

std::shared_ptr<db::Entity> EntityLoader::readEntity(const QSqlQuery& query, int first,
                                                     const StoreMapping::EntityTable& table,
                                                     const std::weak_ptr<common::IEntityService>& service,
                                                     const QVector<StoreMapping::Slot>* bindings) const
{
    const int type = query.value(first + 1).toInt();
    const auto* cls = _mapping.entityClass(type);
    // A type stored in another table is refused as well, because its bindings would count that
    // table's columns and read the wrong values here.
    if (!cls || cls->table != &table)
        return nullptr;
    auto entity = db::createEntity(static_cast<db::EntityType>(type), true, nullptr, query.value(first).toInt());
    if (entity) {
        entity->setService(service);
        // The 2 skips id and entity_type. Bindings given by the caller are numbered by its own,
        // narrower select list.
        readSlots(query, first + 2, bindings ? *bindings : cls->bindings, *entity);
    }
    return entity;
}

EntityLoader::RelationRow EntityLoader::readRelation(const QSqlQuery& query, int first,
                                                     const StoreMapping::RelationTable& table) const
{
    // A relation row is the row id followed by a row of ends, hence the start one column further
    // on.
    RelationRow row = readRelationEnds(query, first + 1, table);
    row.rowId = query.value(first).toInt();
    return row;
}

EntityLoader::RelationRow EntityLoader::readRelationEnds(const QSqlQuery& query, int first,
                                                         const StoreMapping::RelationTable& table) const
{
    RelationRow row;
    row.firstId = query.value(first).toInt();
    row.secondId = query.value(first + 1).toInt();
    row.relation = db::createRelation(static_cast<db::RelationType>(table.descriptor->getTypeId()));
    // The ids of the ends are filled in even when no relation could be created; callers check
    // relation before they use the row.
    if (row.relation)
        readSlots(query, first + 2, table.bindings, *row.relation);
    return row;
}

} // namespace sarvik::backend
