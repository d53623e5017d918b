/*
 * Creates signal proxies on demand and hands out shared pointers to them. The public getters pass
 * their own map to obtain(), which finds or makes the proxy under the mutex; the all... methods
 * call those getters for every known type. The existing... lookups never create anything, so an
 * emitter can tell whether a proxy was ever requested.
 */
#include "sarvik/backend/store/changes/SignalProxyRegistry.h"

#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/RelationSignalProxy.h"

#include <QThread>

namespace sarvik::backend {

SignalProxyRegistry::SignalProxyRegistry(QThread* home) : _home(home) {}

SignalProxyRegistry::~SignalProxyRegistry() = default;

template <typename Proxy, typename Key>
std::shared_ptr<Proxy> SignalProxyRegistry::obtain(QHash<int, QMap<Key, std::shared_ptr<Proxy>>>& maps, int kind,
                                                   Key type)
{
    // Held across lookup and creation, so two threads asking at once get the same proxy.
    std::lock_guard<std::mutex> lock(_mutex);
    // operator[] adds a null entry when there is none, and the reference lets the new proxy be
    // stored straight into it.
    auto& proxy = maps[kind][type];
    if (!proxy) {
        proxy = std::make_shared<Proxy>();
        // A new QObject belongs to the thread that made it, and only that thread may push it
        // elsewhere. Moving it here, before anyone else has the pointer, lets any thread make the
        // first request. Without a home thread the proxy stays with the first caller's thread.
        if (_home && proxy->thread() != _home)
            proxy->moveToThread(_home);
    }
    return proxy;
}

std::shared_ptr<common::EntitySignalProxy> SignalProxyRegistry::entityProxy(EntitySignal kind, db::EntityType type)
{
    return obtain(_entity, int(kind), type);
}

std::shared_ptr<common::IDSignalProxy> SignalProxyRegistry::idProxy(IdSignal kind, db::EntityType type)
{
    return obtain(_ids, int(kind), type);
}

std::shared_ptr<common::RelationSignalProxy> SignalProxyRegistry::relationProxy(RelationSignal kind,
                                                                                db::RelationType type)
{
    return obtain(_relations, int(kind), type);
}

QMap<db::EntityType, std::shared_ptr<common::EntitySignalProxy>>
SignalProxyRegistry::allEntityProxies(EntitySignal kind)
{
    QMap<db::EntityType, std::shared_ptr<common::EntitySignalProxy>> out;
    // The mutex is taken anew for each type inside entityProxy(). Holding it around the loop would
    // deadlock, as it isn't recursive.
    for (auto it = db::EntityTypeHelper::EntityTypes.begin(); it != db::EntityTypeHelper::EntityTypes.end(); ++it)
        out.insert(it.key(), entityProxy(kind, it.key()));
    return out;
}

QMap<db::EntityType, std::shared_ptr<common::IDSignalProxy>> SignalProxyRegistry::allIdProxies(IdSignal kind)
{
    QMap<db::EntityType, std::shared_ptr<common::IDSignalProxy>> out;
    for (auto it = db::EntityTypeHelper::EntityTypes.begin(); it != db::EntityTypeHelper::EntityTypes.end(); ++it)
        out.insert(it.key(), idProxy(kind, it.key()));
    return out;
}

QMap<db::RelationType, std::shared_ptr<common::RelationSignalProxy>>
SignalProxyRegistry::allRelationProxies(RelationSignal kind)
{
    QMap<db::RelationType, std::shared_ptr<common::RelationSignalProxy>> out;
    for (auto it = db::RelationTypeHelper::RelationTypes.begin(); it != db::RelationTypeHelper::RelationTypes.end();
         ++it)
        out.insert(it.key(), relationProxy(kind, it.key()));
    return out;
}

std::shared_ptr<common::EntitySignalProxy> SignalProxyRegistry::existingEntityProxy(EntitySignal kind,
                                                                                    db::EntityType type) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // value() gives an empty map or a null pointer for a missing key and inserts nothing, unlike
    // operator[] in obtain().
    return _entity.value(int(kind)).value(type);
}

std::shared_ptr<common::IDSignalProxy> SignalProxyRegistry::existingIdProxy(IdSignal kind, db::EntityType type) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _ids.value(int(kind)).value(type);
}

std::shared_ptr<common::RelationSignalProxy> SignalProxyRegistry::existingRelationProxy(RelationSignal kind,
                                                                                        db::RelationType type) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _relations.value(int(kind)).value(type);
}

} // namespace sarvik::backend
