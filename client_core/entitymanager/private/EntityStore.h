#pragma once

#include "porvane_client_core_export.h"

#include "entitymanager/EntityManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sarvik::client {

// The entity manager's objects by type and id. An object is filed under its
// own type and under every type it inherits from, so that a look-up by any
// of them finds it; the look-ups are inline, being on every hot path.
class PORVANE_CLIENT_CORE_EXPORT EntityStore
{
public:
    using EntityPtr = EntityManager::EntityPtr;
    using EntitiesById = EntityManager::EntitiesById;
    using ByType = QMap<db::EntityType, EntitiesById>;

    void insert(db::EntityType type, int id, const EntityPtr& entity);
    void remove(db::EntityType type, int id);
    // Files the object under the new id, which it takes itself.
    void renumber(const EntityPtr& entity, int from, int to);
    void clear() { byType.clear(); }
    // Room for that many more objects of the type.
    void reserve(db::EntityType type, int more);

    // The objects filed under the type, or null.
    const EntitiesById* ofType(db::EntityType type) const
    {
        const auto it = byType.constFind(type);
        return it == byType.constEnd() ? nullptr : &it.value();
    }
    // The held object itself, not a copy of the pointer: valid while the
    // store's entities do not change.
    const EntityPtr* held(int type, int id) const
    {
        const EntitiesById* filed = ofType(db::EntityType(type));
        if (!filed)
            return nullptr;
        const auto it = filed->constFind(id);
        return it == filed->constEnd() ? nullptr : &it.value();
    }
    EntityPtr find(int type, int id) const
    {
        const EntitiesById* filed = ofType(db::EntityType(type));
        return filed ? filed->value(id) : nullptr;
    }
    // Every object once, under its own type.
    QVector<EntityPtr> flat() const;
    bool isEmpty() const { return byType.isEmpty(); }
    const ByType& all() const { return byType; }
    // Replaces every object at once (the other's or their clones).
    void assign(ByType objects) { byType = std::move(objects); }

    // The objects that keep passes, in ascending id order.
    template <typename Keep>
    static EntityManager::EntityList inIdOrder(const EntitiesById& byId, Keep keep)
    {
        std::vector<std::pair<int, const EntityPtr*>> kept;
        kept.reserve(size_t(byId.size()));
        for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
            if (keep(it.value()))
                kept.emplace_back(it.key(), &it.value());
        }
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        EntityManager::EntityList out;
        out.reserve(int(kept.size()));
        for (const auto& entry : kept)
            out << *entry.second;
        return out;
    }

private:
    ByType byType;
};

} // namespace sarvik::client
