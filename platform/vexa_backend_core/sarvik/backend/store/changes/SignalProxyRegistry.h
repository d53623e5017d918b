/*
 * Declares a mutex-guarded store of signal proxies, held in three maps, one for each proxy class.
 * Each map is keyed first by the signal kind as an int and then by entity or relation type.
 * Entries are added when first requested and not removed again, so repeated requests for the same
 * kind and type return the same object.
 */
#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QHash>
#include <QMap>

#include <memory>
#include <mutex>

class QThread;

namespace sarvik::common {
class EntitySignalProxy;
class IDSignalProxy;
class RelationSignalProxy;
} // namespace sarvik::common

namespace sarvik::backend {

// The in-process change signals of the store, one proxy per kind and type,
// made on first request and living on the store's thread.
class VEXA_BACKEND_CORE_EXPORT SignalProxyRegistry
{
public:
    // The enums' values overlap (Persisting, Persisted and Linked are all 0), which does no harm
    // because each enum indexes a map of its own.
    enum class EntitySignal { Persisting, Updating };
    enum class IdSignal { Persisted, Updated, Removing, Removed, HistoricChanged, RelationsChanged };
    enum class RelationSignal { Linked, Unlinked, HistoricChanged, Changed };

    // home may be null; proxies then stay on whichever thread first asks for them.
    explicit SignalProxyRegistry(QThread* home);
    ~SignalProxyRegistry();

    std::shared_ptr<common::EntitySignalProxy> entityProxy(EntitySignal kind, db::EntityType type);
    std::shared_ptr<common::IDSignalProxy> idProxy(IdSignal kind, db::EntityType type);
    std::shared_ptr<common::RelationSignalProxy> relationProxy(RelationSignal kind, db::RelationType type);
    // Every type's proxy of the kind.
    QMap<db::EntityType, std::shared_ptr<common::EntitySignalProxy>> allEntityProxies(EntitySignal kind);
    QMap<db::EntityType, std::shared_ptr<common::IDSignalProxy>> allIdProxies(IdSignal kind);
    QMap<db::RelationType, std::shared_ptr<common::RelationSignalProxy>> allRelationProxies(RelationSignal kind);
    // Only proxies someone asked for; null otherwise (nothing to emit to).
    std::shared_ptr<common::EntitySignalProxy> existingEntityProxy(EntitySignal kind, db::EntityType type) const;
    std::shared_ptr<common::IDSignalProxy> existingIdProxy(IdSignal kind, db::EntityType type) const;
    std::shared_ptr<common::RelationSignalProxy> existingRelationProxy(RelationSignal kind,
                                                                       db::RelationType type) const;

private:
    // Defined in the source file, which is enough because it is private and only used there.
    template <typename Proxy, typename Key>
    std::shared_ptr<Proxy> obtain(QHash<int, QMap<Key, std::shared_ptr<Proxy>>>& maps, int kind, Key type);

    // Not owned: the registry neither starts, stops nor deletes the thread.
    QThread* _home;
    // Guards the three maps, not the proxies themselves; mutable so that the const lookups can
    // lock it.
    mutable std::mutex _mutex;
    QHash<int, QMap<db::EntityType, std::shared_ptr<common::EntitySignalProxy>>> _entity;
    QHash<int, QMap<db::EntityType, std::shared_ptr<common::IDSignalProxy>>> _ids;
    QHash<int, QMap<db::RelationType, std::shared_ptr<common::RelationSignalProxy>>> _relations;
};

} // namespace sarvik::backend
