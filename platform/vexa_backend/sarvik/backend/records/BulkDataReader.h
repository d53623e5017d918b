#pragma once

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/Field.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <functional>
#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Entity;
}

namespace sarvik::backend {

class StoreEntityService;

// Whole entity types and the relations among them, read with one query per
// type and served as clones: the data behind filter lists and the read
// benchmarks.
class BulkDataReader
{
public:
    struct Selection
    {
        QList<db::EntityType> entities;
        QList<db::RelationType> relations;
        // For the entities and the relation records alike.
        common::EntityQueryMethod method = common::EntityQueryMethod::All;
        // Types of which only these fields are read, the others left at the
        // class's defaults: for entities that are shown and never saved.
        QMap<db::EntityType, QList<common::Field>> fieldsOnly{};
    };
    // Told the share done (0-100) after each type; false stops the read.
    using Progress = std::function<bool(int percent)>;

    // What the operators' filter lists offer: users, departments, access
    // groups, readers, doors, access zones, guest types, ticket rules,
    // visitor companies, activity codes and attendance terminals, with the
    // links between them, ended ones included.
    static const Selection& filterData();

    // What was read until a stop, or everything.
    static std::shared_ptr<common::DataSet> read(StoreEntityService& store, const Selection& selection,
                                                 const Progress& progress = {});
    // The records of one relation type whose first entities have these ids,
    // keyed in storage order.
    static QSet<common::RelationWithKeys> relationsOf(StoreEntityService& store, db::RelationType type,
                                                      const QList<int>& firstIds, common::EntityQueryMethod method);
    // The records of one relation type between entities of these ids, with
    // one scan of the relation's table: for sides of abstract kinds, whose
    // ids the caller gathers from the kinds derived from them.
    static QSet<common::RelationWithKeys> relationsBetween(StoreEntityService& store, db::RelationType type,
                                                           const QList<int>& firstIds, const QList<int>& secondIds,
                                                           common::EntityQueryMethod method);
    // Removes the records of these types whose ends the set does not hold
    // (the client's entity manager refuses such a set): a link from a
    // timeline group to a timeline of the other kind, say.
    static void dropDanglingRelations(common::DataSet& data, const QList<db::RelationType>& types);
    // Just loaded entities as clones: those nobody else holds are only
    // unbound from the store, which spares a copy of each.
    static QSet<std::shared_ptr<db::Entity>> detached(QList<std::shared_ptr<db::Entity>> loaded);
};

} // namespace sarvik::backend
