/*
 * Holds the set of entities that the checked rows of a source model allow, and answers other
 * models' filtering from it. Each checkedChanged runs refresh(), which rebuilds the set, compares
 * it with the one before and emits invalidated() only if the answers may differ.
 * filterAcceptsEntity() then reads the set, and where the "none" row is decided by a predicate it
 * asks that for the rest. Whoever changes the function members must call refresh() afterwards,
 * since nothing watches them.
 */
#include "models/filters/EntitySelectorFilter.h"

#include "models/CheckableEntityModel.h"

#include <algorithm>

namespace sarvik::client::core {

namespace {
// About where a listing of 100,000 users costs what the questions it saves do.
constexpr int ListAfterQuestions = 5000;
} // namespace

EntitySelectorFilter::EntitySelectorFilter(CheckableEntityModel* sourceModel)
    : EntityModelFilter(sourceModel), sourceModel(sourceModel)
{
    connect(sourceModel, &CheckableEntityModel::checkedChanged, this, &EntitySelectorFilter::refresh);
    refresh();
}

void EntitySelectorFilter::refresh()
{
    // The old state is put aside before anything is rebuilt, because both the early return and the
    // narrowing test below compare against it.
    QSet<const db::Entity*> before;
    before.swap(passing);
    const bool wasEmpty = filterEmpty;
    const bool wasAsked = unassignedAsked;
    entities.clear();
    unassignedAsked = false;
    unassignedQuestions = 0;
    unassignedListed.reset();
    const EntityList checked = sourceModel->getCheckedEntities();
    if (useCheckedEntities) {
        entities = checked;
        for (const auto& entity : checked)
            passing.insert(entity.get());
        filterEmpty = entities.isEmpty();
    } else {
        auto add = [&](const EntityList& more) {
            for (const auto& entity : more) {
                // Two checked entities may yield the same related one. The set keeps it from
                // entering the list twice.
                if (entity && !passing.contains(entity.get())) {
                    passing.insert(entity.get());
                    entities << entity;
                }
            }
        };
        for (const auto& entity : checked) {
            if (relatedEntitiesFunction)
                add(relatedEntitiesFunction(entity));
        }
        const bool unassignedChecked = sourceModel->getCheckedAuxItems().contains(0);
        unassignedAsked = unassignedChecked && unassignedPredicate;
        if (unassignedChecked && unassignedEntitiesFunction && !unassignedPredicate)
            add(unassignedEntitiesFunction());
        filterEmpty = checked.isEmpty() && !unassignedChecked;
    }
    // The models follow only a change, and keep the rows they hide when it
    // only narrows.
    if (filterEmpty == wasEmpty && (filterEmpty || (passing == before && !unassignedAsked && !wasAsked)))
        return;
    const auto passedBefore = [&](const std::shared_ptr<db::Entity>& entity) {
        return before.contains(entity.get()) || (wasAsked && unassignedPredicate(entity));
    };
    // Hidden rows may stay hidden only if nothing new can pass: from no filter to some filter, or
    // when each entity now listed passed before. From {A, B} to {A} narrows; from {A} to {A, B}
    // does not. The flag holds only while the signal is being delivered.
    narrowed = !filterEmpty
        && (wasEmpty || (!unassignedAsked && std::all_of(entities.cbegin(), entities.cend(), passedBefore)));
    Q_EMIT invalidated();
    narrowed = false;
}

bool EntitySelectorFilter::narrowedOnly() const
{
    return narrowed;
}

const QSet<const db::Entity*>* EntitySelectorFilter::passingEntities() const
{
    // Null tells the caller that the set alone does not decide, and that it has to ask entity by
    // entity.
    return filterEmpty || unassignedAsked ? nullptr : &passing;
}

bool EntitySelectorFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (filterEmpty || passing.contains(entity.get()))
        return true;
    if (!unassignedAsked)
        return false;
    // The 5001st question since the last refresh builds the listing. Without a listing function
    // the counter stands still and the predicate goes on answering.
    if (!unassignedListed && unassignedEntitiesFunction && ++unassignedQuestions > ListAfterQuestions) {
        unassignedListed.emplace();
        for (const auto& listed : unassignedEntitiesFunction())
            unassignedListed->insert(listed.get());
    }
    return unassignedListed ? unassignedListed->contains(entity.get()) : unassignedPredicate(entity);
}

bool EntitySelectorFilter::isFilterEmpty()
{
    return filterEmpty;
}

} // namespace sarvik::client::core
