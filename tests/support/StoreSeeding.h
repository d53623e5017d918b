#pragma once

// Entities and links put into a data set for the store, as a test seeds it.

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Event.h"

#include <QMap>

#include <functional>
#include <memory>

namespace fixtures {

// A new entity of T made by the store, in the set as created.
template <typename T>
std::shared_ptr<T> fresh(sarvik::backend::StoreEntityService& store, sarvik::common::DataSet& set)
{
    auto entity = std::static_pointer_cast<T>(store.create(T::type));
    set.addEntities({entity}, sarvik::common::DataSet::createdTag + entity->getTypeName());
    return entity;
}

// A new entity of T, filled and stored at once.
template <typename T>
std::shared_ptr<T> storedNew(sarvik::backend::StoreEntityService& store, const std::function<void(T&)>& fill = {})
{
    auto entity = std::static_pointer_cast<T>(store.create(T::type));
    if (fill)
        fill(*entity);
    store.persist(T::type, entity);
    return entity;
}

// A new relation R between the two ids, in the set as created.
template <typename R, typename... Fields>
void link(sarvik::common::DataSet& set, int first, int second, Fields... fields)
{
    set.addRelations({sarvik::common::RelationWithKeys(std::make_shared<R>(fields...), first, second)},
                     sarvik::common::DataSet::createdTag + R::typeName);
}

// The event of a passage a reader granted to the user, as the event
// collector stores it.
inline void grantedPassage(sarvik::db::Event& event, int userId, int readerId, const QDateTime& time)
{
    event.setCode(sarvik::db::EventCode::AccessGranted);
    event.setDeviceType(sarvik::db::EventDeviceType::Reader);
    event.setUserId(userId);
    event.setReaderId(readerId);
    event.setTime(time);
    event.setReceivedTime(time);
}

// A change set being built on a store and stored at once; the ids are the
// set's own until then.
class StoreChanges
{
public:
    explicit StoreChanges(sarvik::backend::StoreEntityService& store) : store(store) {}

    template <typename T>
    std::shared_ptr<T> create()
    {
        return fresh<T>(store, *set);
    }
    void link(std::shared_ptr<sarvik::db::Relation> relation, int first, int second)
    {
        set->addRelations({sarvik::common::RelationWithKeys(std::move(relation), first, second)},
                          sarvik::common::DataSet::createdTag);
    }
    // The stored ids by type and the set's id.
    QMap<sarvik::db::EntityType, QMap<int, int>> persist() { return ids = store.persistDataSet(set); }
    // The stored id of an entity of the set, once persisted.
    int stored(const std::shared_ptr<sarvik::db::Entity>& entity) const
    {
        return ids.value(entity->getType()).value(entity->getId(), entity->getId());
    }

    sarvik::backend::StoreEntityService& store;
    std::shared_ptr<sarvik::common::DataSet> set = std::make_shared<sarvik::common::DataSet>();
    QMap<sarvik::db::EntityType, QMap<int, int>> ids;
};

} // namespace fixtures
