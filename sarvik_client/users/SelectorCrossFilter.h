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

template <typename Source, typename Mid>
using FirstRelation = std::function<QList<std::shared_ptr<Mid>>(std::shared_ptr<Source>)>;
template <typename Mid, typename Target>
using SecondRelation = std::function<QList<std::shared_ptr<Target>>(std::shared_ptr<Mid>)>;
template <typename Target>
using ParentRelation = std::function<std::shared_ptr<Target>(std::shared_ptr<Target>)>;
// How many Source entities relate to a Mid entity: the first relation read
// from its other end.
template <typename Mid>
using SourceCount = std::function<int(const std::shared_ptr<Mid>&)>;

// What the "none" entry of a selector stands for: without a second relation
// the Target entities that no Source entity relates to; with one, what the
// second relation reaches from the Mid entities that no Source entity
// relates to. With a parent relation every result brings its ancestors.
// With a source count, a Mid entity is asked instead of listing what every
// Source entity reaches, which thousands of members made slow.
template <typename Source, typename Mid, typename Target>
QList<std::shared_ptr<db::Entity>>
noneEntryEntities(const std::shared_ptr<common::IEntityService>& entities, const FirstRelation<Source, Mid>& first,
                  const SecondRelation<Mid, Target>& second, const ParentRelation<Target>& parent,
                  const SourceCount<Mid>& sourceCount = {})
{
    const auto all = [&entities](db::EntityType type) {
        return entities->getAll(type, common::EntityQueryMethod::Current);
    };
    QSet<const db::Entity*> reached;
    if (!sourceCount) {
        for (const auto& entity : all(Source::type)) {
            if (const auto source = std::dynamic_pointer_cast<Source>(entity)) {
                for (const auto& related : first(source)) {
                    if (related)
                        reached.insert(related.get());
                }
            }
        }
    }
    const auto isReached = [&](const std::shared_ptr<db::Entity>& entity) {
        if (!sourceCount)
            return reached.contains(entity.get());
        const auto mid = std::dynamic_pointer_cast<Mid>(entity);
        return !mid || sourceCount(mid) > 0;
    };
    QList<std::shared_ptr<db::Entity>> result;
    QSet<const db::Entity*> added;
    const auto add = [&result, &added](const std::shared_ptr<db::Entity>& entity) {
        if (!entity || added.contains(entity.get()))
            return false;
        added.insert(entity.get());
        result << entity;
        return true;
    };
    const db::EntityType looseType = second ? Mid::type : Target::type;
    for (const auto& entity : all(looseType)) {
        if (isReached(entity))
            continue;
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

// Gives the filter its "none" entry list; its mode and mapping stay as they are.
template <typename Source, typename Mid, typename Target>
void setupSelectorCrossFilter(core::EntitySelectorFilter* filter, std::shared_ptr<common::IEntityService> entities,
                              FirstRelation<Source, Mid> first, SecondRelation<Mid, Target> second = {},
                              ParentRelation<Target> parent = {}, SourceCount<Mid> sourceCount = {})
{
    filter->unassignedEntitiesFunction = [entities, first, second, parent, sourceCount] {
        return noneEntryEntities<Source, Mid, Target>(entities, first, second, parent, sourceCount);
    };
}

} // namespace sarvik::client
