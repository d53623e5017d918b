#include "local/ResultPreparation.h"

#include "sarvik/backend/APIDataSanitizer.h"
#include "sarvik/common/DataSet.h"

#include <stdexcept>

namespace sarvik::local {

std::shared_ptr<common::DataSet> prepareResultForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                     const AdministratorPtr& admin)
{
    return backend::APIDataSanitizer::prepareForAPI(std::move(dataSet), admin);
}

common::UserDataResponse prepareResultForAPI(common::UserDataResponse response, const AdministratorPtr& admin)
{
    response.dataSet_ = prepareResultForAPI(std::move(response.dataSet_), admin);
    return response;
}

common::FilterEntityChanges prepareResultForAPI(common::FilterEntityChanges changes, const AdministratorPtr& admin)
{
    changes.dataset_ = prepareResultForAPI(std::move(changes.dataset_), admin);
    return changes;
}

common::SMTPConnection prepareResultForAPI(common::SMTPConnection connection, const AdministratorPtr& admin)
{
    backend::APIDataSanitizer::prepareForAPI(connection, admin);
    return connection;
}

std::shared_ptr<db::Entity> cloneForAPI(const db::Entity& entity, const AdministratorPtr& admin)
{
    auto copy = entity.clone();
    backend::APIDataSanitizer::sanitizeEntity(*copy, admin);
    return copy;
}

void ensureClonedEntities(const std::shared_ptr<common::DataSet>& dataSet)
{
    if (!dataSet)
        return;
    for (const auto& entities : dataSet->getEntities()) {
        for (const auto& entity : entities)
            ensureClonedEntity(entity.get());
    }
}

void ensureClonedEntity(const db::Entity* entity)
{
    if (entity && entity->isServiceSet())
        throw std::runtime_error(
            "Tried to serve entities with their service set. Please serve clones of entities only.");
}

} // namespace sarvik::local
