#include "models/filters/EntitySelectorFilter.h"

#include "models/CheckableEntityModel.h"

namespace sarvik::client::core {

EntitySelectorFilter::EntitySelectorFilter(CheckableEntityModel* sourceModel)
    : EntityModelFilter(sourceModel), sourceModel(sourceModel)
{
    connect(sourceModel, &CheckableEntityModel::checkedChanged, this, &EntitySelectorFilter::refresh);
    refresh();
}

void EntitySelectorFilter::refresh()
{
    entities.clear();
    passing.clear();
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
    Q_EMIT invalidated();
}

bool EntitySelectorFilter::filterAcceptsEntity(std::shared_ptr<db::Entity> entity)
{
    return filterEmpty || passing.contains(entity.get());
}

bool EntitySelectorFilter::isFilterEmpty()
{
    return filterEmpty;
}

} // namespace sarvik::client::core
