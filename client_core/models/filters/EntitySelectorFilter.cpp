#include "models/filters/EntitySelectorFilter.h"

#include "models/CheckableEntityModel.h"

#include <algorithm>

namespace sarvik::client::core {

EntitySelectorFilter::EntitySelectorFilter(CheckableEntityModel* sourceModel)
    : EntityModelFilter(sourceModel), sourceModel(sourceModel)
{
    connect(sourceModel, &CheckableEntityModel::checkedChanged, this, &EntitySelectorFilter::refresh);
    refresh();
}

void EntitySelectorFilter::refresh()
{
    QSet<const db::Entity*> before;
    before.swap(passing);
    const bool wasEmpty = filterEmpty;
    entities.clear();
    const EntityList checked = sourceModel->getCheckedEntities();
    if (useCheckedEntities) {
        entities = checked;
        for (const auto& entity : checked)
            passing.insert(entity.get());
        filterEmpty = entities.isEmpty();
    } else {
        auto add = [&](const EntityList& more) {
            for (const auto& entity : more) {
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
        if (unassignedChecked && unassignedEntitiesFunction)
            add(unassignedEntitiesFunction());
        filterEmpty = checked.isEmpty() && !unassignedChecked;
    }
    // The models follow only a change, and keep the rows they hide when it
    // only narrows.
    if (filterEmpty == wasEmpty && (filterEmpty || passing == before))
        return;
    narrowed = !filterEmpty && (wasEmpty || std::all_of(passing.cbegin(), passing.cend(), [&before](auto* entity) {
                                    return before.contains(entity);
                                }));
    Q_EMIT invalidated();
    narrowed = false;
}

bool EntitySelectorFilter::narrowedOnly() const
{
    return narrowed;
}

bool EntitySelectorFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    return filterEmpty || passing.contains(entity.get());
}

bool EntitySelectorFilter::isFilterEmpty()
{
    return filterEmpty;
}

} // namespace sarvik::client::core
