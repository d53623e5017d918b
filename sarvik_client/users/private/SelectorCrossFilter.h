#pragma once

#include "entitymanager/EntityManager.h"
#include "models/filters/EntitySelectorFilter.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/HandleType.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// The lists that the filter box's selectors narrow each other by. Every
// answer is keyed by object identity: the page's entity manager holds one
// object per entity.
namespace sarvik::client {

// The Targets right below one (a department's child departments).
template <typename Target>
using ChildrenOf = std::function<QList<std::shared_ptr<Target>>(const std::shared_ptr<Target>&)>;

// The answers of a "none" entry while one check is handed round the lists
// it narrows: each entity is asked once. Any other refresh asks afresh,
// since the memberships may have changed in between.
struct NoneEntryReading
{
    bool shared = false;
    QHash<const db::Entity*, bool> answers;
};

// Whether the "none" entry of a selector lets the target through, asked
// of the relation index entity by entity, so that a list decides it only
// for the rows it shows. The target passes when the mid handle relates it
// to nothing current; given a handle to its members (a group's or a
// department's users), when one of them is so related to nothing; given
// its children, also when one below it passes.
template <typename Target>
bool noneEntryPasses(const EntityManager& entities, db::HandleType midHandle, NoneEntryReading& reading,
                     std::optional<db::HandleType> mids, const ChildrenOf<Target>& children,
                     const std::shared_ptr<Target>& target)
{
    if (reading.shared) {
        const auto known = reading.answers.constFind(target.get());
        if (known != reading.answers.constEnd())
            return *known;
    }
    bool passes =
        mids ? entities.anyRelatedUnrelated(*mids, target, midHandle) : entities.isUnrelated(midHandle, target);
    if (!passes && children) {
        const auto below = children(target);
        passes = std::any_of(below.cbegin(), below.cend(), [&](const std::shared_ptr<Target>& child) {
            return child && noneEntryPasses<Target>(entities, midHandle, reading, mids, children, child);
        });
    }
    if (reading.shared)
        reading.answers.insert(target.get(), passes);
    return passes;
}

// Gives the filter its "none" entry: the Targets that noneEntryPasses lets
// through, or for the Mids themselves the index's list of the unrelated
// ones; its mode and mapping stay as they are.
template <typename Target>
void setupSelectorCrossFilter(core::EntitySelectorFilter* filter, std::shared_ptr<EntityManager> entities,
                              db::HandleType midHandle, std::shared_ptr<NoneEntryReading> reading,
                              std::optional<db::HandleType> mids = {}, ChildrenOf<Target> children = {})
{
    filter->unassignedPredicate = [entities, midHandle, reading, mids, children](const auto& entity) {
        const auto target = std::dynamic_pointer_cast<Target>(entity);
        return target && noneEntryPasses<Target>(*entities, midHandle, *reading, mids, children, target);
    };
    // A pass over a list of many Mids reads them all at once.
    if (!mids && !children)
        filter->unassignedEntitiesFunction = [entities, midHandle] { return entities->getAllUnrelated(midHandle); };
}

} // namespace sarvik::client
