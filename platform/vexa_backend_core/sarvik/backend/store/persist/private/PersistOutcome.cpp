/*
 * Carries a finished save over to the objects in memory and to those listening for changes. The
 * run's lists are the only source: its id map updates the entities, its loads fill in stored
 * values, and its batches and relation changes become signals. The objects are updated first,
 * because the handlers and signals that follow pass those same objects on.
 */
#include "sarvik/backend/store/persist/private/PersistOutcome.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/changes/RelatedSnapshots.h"
#include "sarvik/backend/store/changes/SignalProxyRegistry.h"
#include "sarvik/backend/store/persist/private/PersistRun.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/RelationSignalProxy.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

#include <QHash>

namespace sarvik::backend {

namespace {

using Item = PersistRun::Item;

} // namespace

void PersistOutcome::apply(common::DataSet& dataSet, const std::shared_ptr<common::SignalTag>& tag)
{
    // The order matters: handlers and signal receivers look at the entities, which must have their
    // final ids and values by then.
    applyToObjects();
    dataSet.invokePersistedHandlers(_run.idMap);
    emitSignals(dataSet, tag);
    publish();
}

void PersistOutcome::applyToObjects()
{
    // idMap is keyed by type and then by the temporary id, which oldId still holds after the
    // entity has taken its new one.
    for (const Item& item : qAsConst(_run.inserts)) {
        item.entity->setId(_run.idMap.value(item.entity->getType()).value(item.oldId));
        item.entity->setPersistent(true);
    }
    // These are the values the save chose itself, such as the end time of a closed entity, kept
    // back until now so that a failed save leaves the objects as they were.
    for (const PersistRun::Load& load : qAsConst(_run.loads))
        load.target->loadFieldValue(load.slot, load.value);
    // Comes after the loads, so that the entities end up clean whatever the loads did to their
    // marks.
    for (const Item& item : _run.inserts + _run.updates)
        item.entity->clearDirty();
    // Closed entities are marked as well as deleted ones, since both come from the removals.
    for (const Item& item : qAsConst(_run.removals))
        item.entity->setRemoved(true);
}

void PersistOutcome::publish()
{
    EntitySignalHub* hub = _run.parts.hub;
    if (!hub)
        return;
    EntitySignalHub::Commit commit;
    commit.entities = _run.batches;
    // Maps a kind and relation type to the position of its batch. Positions stay right while
    // commit.relations grows, which pointers to its elements might not.
    QMap<QPair<int, int>, int> batchOf;
    for (const PersistRun::RelationChange& change : qAsConst(_run.relationChanges)) {
        // The kind is a set of bits, so one change can go into several batches. Linked, Unlinked
        // and Linked changes of one type give two batches, at positions 0 and 1, with the third
        // change joining position 0.
        for (int kind : {int(EntitySignalHub::Linked), int(EntitySignalHub::Unlinked),
                         int(EntitySignalHub::RelationHistoricChanged), int(EntitySignalHub::Moved)}) {
            if (!(change.kind & kind))
                continue;
            const QPair<int, int> key{kind, int(change.record.relation->getType())};
            if (!batchOf.contains(key)) {
                batchOf.insert(key, commit.relations.size());
                commit.relations << EntitySignalHub::RelationBatch{kind, change.record.relation->getType(), {}};
            }
            commit.relations[batchOf.value(key)].relations << change.record;
        }
    }
    // Runs once all batches are filled and before they are handed over, as it works on the
    // finished list.
    RelatedSnapshots::attach(_run.parts, *hub, commit.relations);
    hub->publish(commit);
}

void PersistOutcome::emitSignals(const common::DataSet& set, const std::shared_ptr<common::SignalTag>& tag)
{
    using R = SignalProxyRegistry;
    SignalProxyRegistry& proxies = _run.parts.proxies;
    // A signal for a type also goes to the proxies of its base types, so a listener on a base type
    // hears of derived entities.
    const auto forTypes = [&](db::EntityType type, auto&& fn) {
        for (const db::EntityType t : _run.mapping.withBases(int(type)))
            fn(t);
    };
    const auto emitEntities = [&](R::EntitySignal kind, const QList<Item>& items) {
        QMap<db::EntityType, QList<std::shared_ptr<db::Entity>>> byType;
        for (const Item& item : items)
            byType[item.entity->getType()] << item.entity;
        for (auto it = byType.begin(); it != byType.end(); ++it)
            forTypes(it.key(), [&](db::EntityType t) {
                // Only proxies that already exist are used; a type without one is skipped.
                if (auto proxy = proxies.existingEntityProxy(kind, t))
                    proxy->emitDirectSignal(it.value(), tag);
            });
    };
    const auto emitIds = [&](R::IdSignal kind, const QMap<db::EntityType, QList<int>>& ids) {
        for (auto it = ids.begin(); it != ids.end(); ++it)
            forTypes(it.key(), [&](db::EntityType t) {
                if (auto proxy = proxies.existingIdProxy(kind, t))
                    proxy->emitDirectSignal(it.value(), tag);
            });
    };
    // Despite their names, Persisting, Updating and Removing are sent here, after the objects were
    // updated, so receivers of Persisting already see final ids.
    emitEntities(R::EntitySignal::Persisting, _run.inserts);
    emitEntities(R::EntitySignal::Updating, _run.updates);
    // A copy, so that adding the closed ids leaves removedIds as it is. Closed entities are
    // therefore signalled as Removing and Removed, and again as HistoricChanged.
    QMap<db::EntityType, QList<int>> removing = _run.removedIds;
    for (auto it = _run.closedIds.begin(); it != _run.closedIds.end(); ++it)
        removing[it.key()] += it.value();
    emitIds(R::IdSignal::Removing, removing);
    emitIds(R::IdSignal::Persisted, _run.finalIds(_run.inserts));
    emitIds(R::IdSignal::Updated, _run.updatedIds());
    emitIds(R::IdSignal::Removed, removing);
    emitIds(R::IdSignal::HistoricChanged, _run.closedIds);
    QMap<db::EntityType, QList<int>> changedRelations;
    for (auto it = _run.relationsChanged.begin(); it != _run.relationsChanged.end(); ++it)
        changedRelations.insert(it.key(), it.value().values());
    emitIds(R::IdSignal::RelationsChanged, changedRelations);
    emitRelationSignals(set, tag);
}

void PersistOutcome::emitRelationSignals(const common::DataSet& set, const std::shared_ptr<common::SignalTag>& tag)
{
    using R = SignalProxyRegistry;
    SignalProxyRegistry& proxies = _run.parts.proxies;
    // The set's entities by their final ids, looked up once per relation end:
    // a scan of the set per end made large saves quadratic.
    QHash<QPair<int, int>, std::shared_ptr<db::Entity>> byId;
    if (!_run.relationChanges.isEmpty()) {
        const auto& entities = set.getEntities();
        for (auto it = entities.begin(); it != entities.end(); ++it) {
            for (const auto& entity : it.value())
                byId.insert({int(it.key()), entity->getId()}, entity);
        }
    }
    // Gives null for an entity that is not in the data set, so a receiver may get a relation with
    // one or both ends empty.
    const auto entity = [&](db::EntityType type, int id) { return byId.value({int(type), id}); };
    const auto data = [&](const common::RelationWithKeys& r) {
        return common::RelationSignalProxy::Data{entity(r.relation->getFirstType(), r.firstId),
                                                 entity(r.relation->getSecondType(), r.secondId), r.relation};
    };
    // Moved has no entry here; a move reaches the proxies through the Changed signal below.
    const QList<QPair<int, R::RelationSignal>> kinds = {
        {EntitySignalHub::Linked, R::RelationSignal::Linked},
        {EntitySignalHub::Unlinked, R::RelationSignal::Unlinked},
        {EntitySignalHub::RelationHistoricChanged, R::RelationSignal::HistoricChanged}};
    for (const PersistRun::RelationChange& change : qAsConst(_run.relationChanges)) {
        const auto type = change.record.relation->getType();
        for (const auto& kind : kinds) {
            if (change.kind & kind.first) {
                if (auto proxy = proxies.existingRelationProxy(kind.second, type))
                    proxy->emitDirectSignal({data(change.record)}, tag);
            }
        }
        // Changed carries a before and an after. A link leaves the before empty, an unlink leaves
        // the after empty, and a change with an old relation fills both: moving card 7 from user 3
        // to user 4 gives the pair (3, 7) and (4, 7).
        if (auto proxy = proxies.existingRelationProxy(R::RelationSignal::Changed, type)) {
            common::RelationSignalProxy::Data none;
            QPair<common::RelationSignalProxy::Data, common::RelationSignalProxy::Data> pair{none, none};
            if (change.kind & EntitySignalHub::Linked)
                pair.second = data(change.record);
            else if (change.kind & EntitySignalHub::Unlinked)
                pair.first = data(change.record);
            else if (const auto* old = change.record.getOldRelation())
                pair = {data(*old), data(change.record)};
            proxy->emitDirectChangeSignal({pair}, tag);
        }
    }
}

} // namespace sarvik::backend
