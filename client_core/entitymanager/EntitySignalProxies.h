#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/RelationSignalProxy.h"

#include <QPair>

namespace sarvik::client {

// The entity manager's per-type change notifications: one proxy per entity
// type and kind of entity change, one per relation type and kind of relation
// change. The proxies are made when a listener first asks for them; until
// then nobody can be connected, so notifications are dropped unsent.
class PORVANE_CLIENT_CORE_EXPORT EntitySignalProxies
{
public:
    template <typename Proxy>
    using EntityProxyMap = common::IEntityService::EntityProxyMap<Proxy>;
    using RelationProxyMap = common::IEntityService::RelationProxyMap;
    using EntityList = common::IEntityService::EntityList;
    using Data = common::RelationSignalProxy::Data;
    using DataChange = QPair<Data, Data>;

    EntitySignalProxies();
    ~EntitySignalProxies();
    EntitySignalProxies(const EntitySignalProxies&) = delete;
    EntitySignalProxies& operator=(const EntitySignalProxies&) = delete;

    const EntityProxyMap<common::EntitySignalProxy>& persisting();
    const EntityProxyMap<common::IDSignalProxy>& persisted();
    const EntityProxyMap<common::EntitySignalProxy>& updating();
    const EntityProxyMap<common::IDSignalProxy>& updated();
    const EntityProxyMap<common::IDSignalProxy>& removing();
    const EntityProxyMap<common::IDSignalProxy>& removed();
    // Always empty: the manager sends no historic-change notifications.
    const EntityProxyMap<common::IDSignalProxy>& historicChanged() const { return historicChangedSignals; }
    const EntityProxyMap<common::IDSignalProxy>& relationsChanged();
    const RelationProxyMap& relationLinked();
    const RelationProxyMap& relationUnlinked();
    const RelationProxyMap& relationHistoricChanged() const { return relationHistoricChangedSignals; }
    const RelationProxyMap& relationChanged();

    void emitPersisting(db::EntityType type, const EntityList& entities);
    void emitPersisted(db::EntityType type, const QList<int>& ids);
    void emitUpdating(db::EntityType type, const EntityList& entities);
    void emitUpdated(db::EntityType type, const QList<int>& ids);
    void emitRemoving(db::EntityType type, const QList<int>& ids);
    void emitRemoved(db::EntityType type, const QList<int>& ids);
    void emitRelationsChanged(db::EntityType type, const QList<int>& ids);
    void emitRelationLinked(db::RelationType type, const QList<Data>& records);
    void emitRelationUnlinked(db::RelationType type, const QList<Data>& records);
    void emitRelationChanged(db::RelationType type, const QList<DataChange>& changes);

private:
    void create();

    bool created = false;
    EntityProxyMap<common::EntitySignalProxy> persistingSignals;
    EntityProxyMap<common::IDSignalProxy> persistedSignals;
    EntityProxyMap<common::EntitySignalProxy> updatingSignals;
    EntityProxyMap<common::IDSignalProxy> updatedSignals;
    EntityProxyMap<common::IDSignalProxy> removingSignals;
    EntityProxyMap<common::IDSignalProxy> removedSignals;
    EntityProxyMap<common::IDSignalProxy> historicChangedSignals;
    EntityProxyMap<common::IDSignalProxy> relationsChangedSignals;
    RelationProxyMap relationLinkedSignals;
    RelationProxyMap relationUnlinkedSignals;
    RelationProxyMap relationHistoricChangedSignals;
    RelationProxyMap relationChangedSignals;
};

} // namespace sarvik::client
