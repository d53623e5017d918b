#pragma once

#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

class QSqlError;

namespace sarvik::db {
class Relation;
}

namespace sarvik::backend {

class PersistRun;

// The save step for relations, after the entities: removals (historic ones
// closed unless forced), moves in place (or an insert when the old record is
// not stored; a card link that changes its holder is closed and stored anew)
// and inserts. Temporary ids resolve to the ids the save's new
// entities got. A row whose end does not exist is refused, naming the
// relation and the end: the foreign keys find a missing row, this step an end
// of another class in a shared table.
class RelationChanges
{
public:
    explicit RelationChanges(PersistRun& run) : _run(run) {}

    void write();

private:
    void remove(const common::RelationWithKeys& record);
    // Ends the historic row now, announcing it as unlinked when asked.
    void close(const StoreMapping::RelationTable& table, int row, const common::RelationWithKeys& record,
               bool announce);
    void move(const common::RelationWithKeys& record);
    void insert(const StoreMapping::RelationTable& table, const common::RelationWithKeys& record, int firstId,
                int secondId);
    // A card link saved with another holder.
    bool isHolderChange(const StoreMapping::RelationTable& table, int oldFirstId, int oldSecondId, int firstId,
                        int secondId) const;
    // Stores a new row; the record as stored.
    common::RelationWithKeys write(const StoreMapping::RelationTable& table, const db::Relation& relation, int firstId,
                                   int secondId);

    // Runs a statement that writes a row; a missing end is refused by relation and end.
    void writeRow(const StoreMapping::RelationTable& table, QSqlQuery& query, const QVariantList& values);
    [[noreturn]] void refuseMissingEnd(const StoreMapping::RelationTable& table, const QSqlError& error, int firstId,
                                       int secondId) const;
    bool isStored(const StoreMapping::EntityClass& side, int id) const;
    void checkSharedEnds() const;
    [[noreturn]] void refuse(const StoreMapping::RelationTable& table, bool first, int id) const;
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
    // Ids written to ends whose class shares its table, by relation table and end (true: first).
    QMap<QPair<const StoreMapping::RelationTable*, bool>, QList<int>> _sharedEnds;
};

} // namespace sarvik::backend
