#pragma once

#include "entitymanager/EntityManager.h"
#include "models/filters/EntitySelectorFilter.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/HandleType.h"

#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

// The lists that the filter box's selectors narrow each other by. Every set
// is keyed by object identity: the page's entity manager holds one object
// per entity.
namespace sarvik::client {

template <typename Mid, typename Target>
using SecondRelation = std::function<QList<std::shared_ptr<Target>>(std::shared_ptr<Mid>)>;
template <typename Target>
using ParentRelation = std::function<std::shared_ptr<Target>(std::shared_ptr<Target>)>;

// One reading of the relation index: the Mid entities that no entity of a
// selector's type relates to. The lists that one check narrows share it
// while the check is handed round; any other refresh reads afresh.
struct NoneEntryReading
{
    bool shared = false;
    std::optional<QList<std::shared_ptr<db::Entity>>> entities;
};

// What the "none" entry of a selector stands for: the unrelated Mid
// entities; with a second relation, what it reaches from those. With a
// parent relation every result brings its ancestors.
template <typename Mid, typename Target>
QList<std::shared_ptr<db::Entity>> noneEntryEntities(const QList<std::shared_ptr<db::Entity>>& unrelated,
                                                     const SecondRelation<Mid, Target>& second,
                                                     const ParentRelation<Target>& parent)
{
    if (!second && !parent)
        return unrelated;
    QList<std::shared_ptr<db::Entity>> result;
    QSet<const db::Entity*> added;
    const auto add = [&result, &added](const std::shared_ptr<db::Entity>& entity) {
        if (!entity || added.contains(entity.get()))
            return false;
        added.insert(entity.get());
        result << entity;
        return true;
    };
    for (const auto& entity : unrelated) {
        if (!second) {
            add(entity);
        } else if (const auto mid = std::dynamic_pointer_cast<Mid>(entity)) {
            for (const auto& target : second(mid))
                add(target);
        }
    }
    if (parent) {
        const QList<std::shared_ptr<db::Entity>> walked = result;
        for (const auto& entity : walked) {
            const auto target = std::dynamic_pointer_cast<Target>(entity);
            auto ancestor = target ? parent(target) : nullptr;
            // An ancestor already listed has had its own walk.
            while (ancestor && add(ancestor))
                ancestor = parent(ancestor);
        }
    }
    return result;
}

// Gives the filter its "none" entry list, the owners that the Mid end's
// handle relates to nothing; its mode and mapping stay as they are.
template <typename Mid, typename Target>
void setupSelectorCrossFilter(core::EntitySelectorFilter* filter, std::shared_ptr<EntityManager> entities,
                              db::HandleType midHandle, std::shared_ptr<NoneEntryReading> reading,
                              SecondRelation<Mid, Target> second = {}, ParentRelation<Target> parent = {})
{
    filter->unassignedEntitiesFunction = [entities, midHandle, reading, second, parent] {
        if (!reading->shared)
            return noneEntryEntities<Mid, Target>(entities->getAllUnrelated(midHandle), second, parent);
        if (!reading->entities)
            reading->entities = entities->getAllUnrelated(midHandle);
        return noneEntryEntities<Mid, Target>(*reading->entities, second, parent);
    };
}

} // namespace sarvik::client
