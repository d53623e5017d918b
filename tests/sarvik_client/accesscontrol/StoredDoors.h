/*
 * Builds a controller, its doors, their readers and the relations between them in one data set,
 * then persists it in a single call. Two lambdas file each entity and relation under the created
 * tag of its type. The ids that the entities carry after create() tie the relations together
 * before anything is persisted.
 */
#pragma once

// A controller stored with its doors, each through readers of its own.

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace fixtures {

// The controller of that name with its doors, each through that many readers, numbered on its ports in order.
inline void storeControllerWithDoors(sarvik::backend::StoreEntityService& store, const QString& name,
                                     const QList<QPair<QString, int>>& doors)
{
    using sarvik::common::DataSet;
    namespace db = sarvik::db;
    auto set = std::make_shared<DataSet>();
    const auto add = [&](db::EntityType type) {
        auto entity = store.create(type);
        set->addEntities({entity}, DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        // Read before the move below, which leaves the pointer empty.
        const QString typeName = relation->getTypeName();
        set->addRelations({sarvik::common::RelationWithKeys(std::move(relation), first, second)},
                          DataSet::createdTag + typeName);
    };
    auto acu = std::static_pointer_cast<db::ACU>(add(db::EntityType::ACU));
    acu->setName(name);
    // Counts on across the doors instead of starting again at each: a door with two readers and a
    // next one with one take the ports 1, 2 and 3.
    int port = 0;
    for (const auto& [doorName, readers] : doors) {
        auto door = std::static_pointer_cast<db::Door>(add(db::EntityType::Door));
        door->setName(doorName);
        for (int n = 0; n < readers; ++n) {
            auto reader = std::static_pointer_cast<db::Reader>(add(db::EntityType::Reader));
            reader->setDerivedName(doorName + QStringLiteral(" reader %1").arg(n + 1));
            link(std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In), door->getId(),
                 reader->getId());
            auto onPort = std::make_shared<db::ReaderACURelation>();
            onPort->setNumber(++port);
            link(onPort, reader->getId(), acu->getId());
        }
    }
    store.persistDataSet(set);
}

} // namespace fixtures
