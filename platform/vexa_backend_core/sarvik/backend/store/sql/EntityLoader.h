#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/sql/StoreMapping.h"

#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class Entity;
class Relation;
} // namespace sarvik::db

namespace sarvik::backend {

// Select lists and the rows they produce, turned into entities and
// relation records.
class VEXA_BACKEND_CORE_EXPORT EntityLoader
{
public:
    struct RelationRow
    {
        int rowId = 0;
        int firstId = 0;
        int secondId = 0;
        std::shared_ptr<db::Relation> relation;
    };

    explicit EntityLoader(const StoreMapping& mapping) : _mapping(mapping) {}

    // "<alias>.id, <alias>.entity_type, <alias>.<column>, ..." and its width.
    static QString entityColumns(const QSqlDatabase& db, const StoreMapping::EntityTable& table, const QString& alias);
    static int entityColumnCount(const StoreMapping::EntityTable& table) { return 2 + table.columns.size(); }
    // "<alias>.id, <alias>.first_id, <alias>.second_id, <alias>.<column>, ...".
    static QString relationColumns(const QSqlDatabase& db, const StoreMapping::RelationTable& table,
                                   const QString& alias);
    // The same without the row id: "<alias>.first_id, <alias>.second_id, ...".
    static QString relationEndColumns(const QSqlDatabase& db, const StoreMapping::RelationTable& table,
                                      const QString& alias);

    // The entity of the row whose entity columns start at first; empty for a
    // type this model does not know. NULLs keep the class's defaults. Given
    // bindings, only those slots are read, their columns counted after the
    // id and the type, and the other fields keep the defaults too.
    std::shared_ptr<db::Entity> readEntity(const QSqlQuery& query, int first, const StoreMapping::EntityTable& table,
                                           const std::weak_ptr<common::IEntityService>& service,
                                           const QVector<StoreMapping::Slot>* bindings = nullptr) const;
    RelationRow readRelation(const QSqlQuery& query, int first, const StoreMapping::RelationTable& table) const;
    // A row of relationEndColumns; its row id stays 0.
    RelationRow readRelationEnds(const QSqlQuery& query, int first, const StoreMapping::RelationTable& table) const;

private:
    const StoreMapping& _mapping;
};

} // namespace sarvik::backend
