#include "entitymanager/EntitySignalProxies.h"

#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/SignalTag.h"

namespace sarvik::client {

namespace {

template <typename Map, typename Payload>
void send(bool created, const Map& map, typename Map::key_type type, const Payload& payload)
{
    if (!created)
        return;
    if (const auto proxy = map.value(type))
        proxy->emitDirectSignal(payload, nullptr);
}

} // namespace

EntitySignalProxies::EntitySignalProxies() = default;

EntitySignalProxies::~EntitySignalProxies() = default;

void EntitySignalProxies::create()
{
    if (created)
        return;
    created = true;
    const auto& entityTypes = db::EntityTypeHelper::EntityTypes;
    for (auto it = entityTypes.keyBegin(); it != entityTypes.keyEnd(); ++it) {
        persistingSignals.insert(*it, std::make_shared<common::EntitySignalProxy>());
        persistedSignals.insert(*it, std::make_shared<common::IDSignalProxy>());
        updatingSignals.insert(*it, std::make_shared<common::EntitySignalProxy>());
        updatedSignals.insert(*it, std::make_shared<common::IDSignalProxy>());
        removingSignals.insert(*it, std::make_shared<common::IDSignalProxy>());
        removedSignals.insert(*it, std::make_shared<common::IDSignalProxy>());
        relationsChangedSignals.insert(*it, std::make_shared<common::IDSignalProxy>());
    }
    const auto& relationTypes = db::RelationTypeHelper::RelationTypes;
    for (auto it = relationTypes.keyBegin(); it != relationTypes.keyEnd(); ++it) {
        relationLinkedSignals.insert(*it, std::make_shared<common::RelationSignalProxy>());
        relationUnlinkedSignals.insert(*it, std::make_shared<common::RelationSignalProxy>());
        relationChangedSignals.insert(*it, std::make_shared<common::RelationSignalProxy>());
    }
}

const EntitySignalProxies::EntityProxyMap<common::EntitySignalProxy>& EntitySignalProxies::persisting()
{
    create();
    return persistingSignals;
}

const EntitySignalProxies::EntityProxyMap<common::IDSignalProxy>& EntitySignalProxies::persisted()
{
    create();
    return persistedSignals;
}

const EntitySignalProxies::EntityProxyMap<common::EntitySignalProxy>& EntitySignalProxies::updating()
{
    create();
    return updatingSignals;
}

const EntitySignalProxies::EntityProxyMap<common::IDSignalProxy>& EntitySignalProxies::updated()
{
    create();
    return updatedSignals;
}

const EntitySignalProxies::EntityProxyMap<common::IDSignalProxy>& EntitySignalProxies::removing()
{
    create();
    return removingSignals;
}

const EntitySignalProxies::EntityProxyMap<common::IDSignalProxy>& EntitySignalProxies::removed()
{
    create();
    return removedSignals;
}

const EntitySignalProxies::EntityProxyMap<common::IDSignalProxy>& EntitySignalProxies::relationsChanged()
{
    create();
    return relationsChangedSignals;
}

const EntitySignalProxies::RelationProxyMap& EntitySignalProxies::relationLinked()
{
    create();
    return relationLinkedSignals;
}

const EntitySignalProxies::RelationProxyMap& EntitySignalProxies::relationUnlinked()
{
    create();
    return relationUnlinkedSignals;
}

const EntitySignalProxies::RelationProxyMap& EntitySignalProxies::relationChanged()
{
    create();
    return relationChangedSignals;
}

void EntitySignalProxies::emitPersisting(db::EntityType type, const EntityList& entities)
{
    send(created, persistingSignals, type, entities);
}

void EntitySignalProxies::emitPersisted(db::EntityType type, const QList<int>& ids)
{
    send(created, persistedSignals, type, ids);
}

void EntitySignalProxies::emitUpdating(db::EntityType type, const EntityList& entities)
{
    send(created, updatingSignals, type, entities);
}

void EntitySignalProxies::emitUpdated(db::EntityType type, const QList<int>& ids)
{
    send(created, updatedSignals, type, ids);
}

void EntitySignalProxies::emitRemoving(db::EntityType type, const QList<int>& ids)
{
    send(created, removingSignals, type, ids);
}

void EntitySignalProxies::emitRemoved(db::EntityType type, const QList<int>& ids)
{
    send(created, removedSignals, type, ids);
}

void EntitySignalProxies::emitRelationsChanged(db::EntityType type, const QList<int>& ids)
{
    send(created, relationsChangedSignals, type, ids);
}

void EntitySignalProxies::emitRelationLinked(db::RelationType type, const QList<Data>& records)
{
    send(created, relationLinkedSignals, type, records);
}

void EntitySignalProxies::emitRelationUnlinked(db::RelationType type, const QList<Data>& records)
{
    send(created, relationUnlinkedSignals, type, records);
}

void EntitySignalProxies::emitRelationChanged(db::RelationType type, const QList<DataChange>& changes)
{
    if (!created)
        return;
    if (const auto proxy = relationChangedSignals.value(type))
        proxy->emitDirectChangeSignal(changes, nullptr);
}

} // namespace sarvik::client
