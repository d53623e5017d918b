#include "entitymanager/private/EntityStore.h"

#include "sarvik/common/DataSet.h"

namespace sarvik::client {

namespace {

// The further types under which an entity of a type is filed; the model
// never changes, so neither does the map.
const QMultiMap<db::EntityType, db::EntityType>& inheritanceMap()
{
    static const QMultiMap<db::EntityType, db::EntityType> map = common::DataSet::getInheritanceMap();
    return map;
}

} // namespace

void EntityStore::insert(db::EntityType type, int id, const EntityPtr& entity)
{
    byType[type].insert(id, entity);
    const auto& inheritance = inheritanceMap();
    for (auto it = inheritance.constFind(type); it != inheritance.constEnd() && it.key() == type; ++it)
        byType[it.value()].insert(id, entity);
}

void EntityStore::renumber(const EntityPtr& entity, int from, int to)
{
    remove(entity->getType(), from);
    entity->setId(to);
    insert(entity->getType(), to, entity);
}

void EntityStore::remove(db::EntityType type, int id)
{
    const auto dropFrom = [this, id](db::EntityType filedType) {
        auto it = byType.find(filedType);
        if (it == byType.end())
            return;
        it->remove(id);
        if (it->isEmpty())
            byType.erase(it);
    };
    dropFrom(type);
    const auto& inheritance = inheritanceMap();
    for (auto it = inheritance.constFind(type); it != inheritance.constEnd() && it.key() == type; ++it)
        dropFrom(it.value());
}

void EntityStore::reserve(db::EntityType type, int more)
{
    EntitiesById& byId = byType[type];
    byId.reserve(byId.size() + more);
}

// Every object is filed once under its own type, whatever else it is filed under.
QVector<EntityStore::EntityPtr> EntityStore::flat() const
{
    QVector<EntityPtr> out;
    for (auto typeIt = byType.cbegin(); typeIt != byType.cend(); ++typeIt) {
        for (const auto& entity : *typeIt) {
            if (entity->getType() == typeIt.key())
                out << entity;
        }
    }
    return out;
}

} // namespace sarvik::client
