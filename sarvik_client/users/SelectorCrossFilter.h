#pragma once

#include "models/filters/EntitySelectorFilter.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/Entity.h"

#include <QList>
#include <QSet>

#include <functional>
#include <memory>

// The lists that the filter box's selectors narrow each other by. Every set
// is keyed by object identity: the page's entity manager holds one object
// per entity.
namespace sarvik::client {

template <typename Mid, typename Target>
using SecondRelation = std::function<QList<std::shared_ptr<Target>>(std::shared_ptr<Mid>)>;
template <typename Target>
using ParentRelation = std::function<std::shared_ptr<Target>(std::shared_ptr<Target>)>;
// How many entities of the selector's own type relate to a Mid entity.
// Each Mid entity is asked: listing what every group or department holds
// was slow with thousands of members.
template <typename Mid>
using SourceCount = std::function<int(const std::shared_ptr<Mid>&)>;

// What the "none" entry of a selector stands for: the Mid entities that no
// entity of the selector's type relates to; with a second relation, what it
// reaches from those. With a parent relation every result brings its
// ancestors.
template <typename Mid, typename Target>
QList<std::shared_ptr<db::Entity>>
noneEntryEntities(const std::shared_ptr<common::IEntityService>& entities, const SourceCount<Mid>& sourceCount,
                  const SecondRelation<Mid, Target>& second, const ParentRelation<Target>& parent)
{
    QList<std::shared_ptr<db::Entity>> result;
    QSet<const db::Entity*> added;
    const auto add = [&result, &added](const std::shared_ptr<db::Entity>& entity) {
        if (!entity || added.contains(entity.get()))
            return false;
        added.insert(entity.get());
        result << entity;
        return true;
    };
    for (const auto& entity : entities->getAll(Mid::type, common::EntityQueryMethod::Current)) {
        const auto mid = std::dynamic_pointer_cast<Mid>(entity);
        if (!mid || sourceCount(mid) > 0)
            continue;
        if (!second) {
            add(entity);
        } else {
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

// Gives the filter its "none" entry list; its mode and mapping stay as they are.
template <typename Mid, typename Target>
void setupSelectorCrossFilter(core::EntitySelectorFilter* filter, std::shared_ptr<common::IEntityService> entities,
                              SourceCount<Mid> sourceCount, SecondRelation<Mid, Target> second = {},
                              ParentRelation<Target> parent = {})
{
    filter->unassignedEntitiesFunction = [entities, sourceCount, second, parent] {
        return noneEntryEntities<Mid, Target>(entities, sourceCount, second, parent);
    };
}

} // namespace sarvik::client
