#pragma once

#include "sarvik/backend/StoreMapping.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QStringList>
#include <QVariantList>

namespace sarvik::db {
class Relation;
}

namespace sarvik::backend {

class PersistRun;

// The save step for relations, after the entities: removals (historic ones
// closed unless forced), moves in place (or an insert when the old record is
// not stored) and inserts. Temporary ids resolve to the ids the save's new
// entities got.
class RelationChanges
{
public:
    explicit RelationChanges(PersistRun& run) : _run(run) {}

    void write();

private:
    void remove(const common::RelationWithKeys& record);
    void move(const common::RelationWithKeys& record);
    void insert(const StoreMapping::RelationTable& table, const common::RelationWithKeys& record, int firstId,
                int secondId);

    const StoreMapping::RelationTable& tableOf(const common::RelationWithKeys& record) const;
    // A stored id for a possibly temporary one.
    int resolve(const StoreMapping::EntityClass& side, int id) const;
    // The row that holds the record: an equal one, else the only current one; 0 for none.
    int findRow(const StoreMapping::RelationTable& table, int firstId, int secondId, const db::Relation& relation);
    QVariantList attributeValues(const StoreMapping::RelationTable& table, const db::Relation& relation,
                                 bool inserting) const;
    QStringList attributeColumns(const StoreMapping::RelationTable& table) const;
    // The record as stored: final ids, a copy of the relation with its values as written.
    common::RelationWithKeys storedRecord(const StoreMapping::RelationTable& table, const db::Relation& relation,
                                          int firstId, int secondId, const QVariantList& values) const;

    PersistRun& _run;
};

} // namespace sarvik::backend
