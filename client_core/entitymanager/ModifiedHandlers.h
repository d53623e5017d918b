#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/DelegateConnection.h"
#include "sarvik/db/PointerHash.h"

#include <QHash>

#include <functional>
#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

// The modified handler that an entity manager keeps on each object it holds:
// at most one per object. Its keys are thus exactly the distinct objects of
// the store. Every handler is removed from its object when it is dropped,
// at the latest when this registry goes.
class PORVANE_CLIENT_CORE_EXPORT ModifiedHandlers
{
public:
    using EntityPtr = std::shared_ptr<db::Entity>;

    ModifiedHandlers() = default;
    ~ModifiedHandlers();
    ModifiedHandlers(const ModifiedHandlers&) = delete;
    ModifiedHandlers& operator=(const ModifiedHandlers&) = delete;

    // Replaces the handler the object had.
    void add(const EntityPtr& entity, std::function<void()> handler);
    void remove(const EntityPtr& entity);
    void removeAll();
    void reserve(int size) { modifiedHandlers.reserve(size); }
    int size() const { return modifiedHandlers.size(); }

private:
    QHash<EntityPtr, qorb::common::DelegateConnection> modifiedHandlers;
};

} // namespace sarvik::client
