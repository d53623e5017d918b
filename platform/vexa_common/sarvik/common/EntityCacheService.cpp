#include "sarvik/common/EntityCacheService.h"

#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QHash>

#include <mutex>

namespace sarvik::common {

namespace {

bool concernsOperators(db::EntityType type)
{
    return type == db::EntityType::Administrator || type == db::EntityType::AdminGroup
        || type == db::EntityType::AdminPrivilege;
}

bool concernsOperators(db::RelationType type)
{
    return type == db::RelationType::AdminGroupRelation || type == db::RelationType::AdminGroupsPrivilegesRelation;
}

// The type and every type it is filed under, whose lists it appears in.
QList<int> typeAndAncestors(db::EntityType type)
{
    QList<int> types{int(type)};
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    const auto* entity = model ? model->entityByTypeId(int(type)) : nullptr;
    for (const auto* parent = entity ? entity->getParent() : nullptr; parent; parent = parent->getParent())
        types.append(parent->getTypeId());
    return types;
}

QList<std::shared_ptr<db::Entity>> cloned(const QList<std::shared_ptr<db::Entity>>& entities)
{
    QList<std::shared_ptr<db::Entity>> clones;
    clones.reserve(entities.size());
    for (const auto& entity : entities) {
        if (entity)
            clones.append(entity->clone());
    }
    return clones;
}

} // namespace

// A read stores its result only when no invalidation of what it read came in
// meanwhile: each cached part counts its invalidations.
struct EntityCacheService::Private
{
    std::shared_ptr<IEntityService> entityService;
    std::mutex mutex;
    quint64 operatorsGeneration = 0;
    QHash<QString, std::optional<AuthorizationHelper::Operator>> operators;
    QHash<int, quint64> listGenerations;
    quint64 listsEpoch = 0;
    QHash<int, QList<std::shared_ptr<db::Entity>>> lists;

    std::optional<AuthorizationHelper::Operator> findOperator(const QString& userName)
    {
        if (userName.isEmpty() || !entityService)
            return std::nullopt;
        quint64 generation = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto cached = operators.constFind(userName);
            if (cached != operators.constEnd())
                return *cached;
            generation = operatorsGeneration;
        }
        auto found = AuthorizationHelper::readOperator(*entityService, userName);
        std::lock_guard<std::mutex> lock(mutex);
        if (generation == operatorsGeneration)
            operators.insert(userName, found);
        return found;
    }
};

EntityCacheService::EntityCacheService(std::shared_ptr<IEntityService> entityService) : d(std::make_unique<Private>())
{
    d->entityService = std::move(entityService);
}

EntityCacheService::~EntityCacheService() = default;

std::shared_ptr<db::Administrator> EntityCacheService::getAdministrator(const QString& userName)
{
    const auto found = d->findOperator(userName);
    return found && found->administrator ? found->administrator->cloneConcrete() : nullptr;
}

std::optional<PrivilegeSet> EntityCacheService::getPrivileges(const QString& userName)
{
    const auto found = d->findOperator(userName);
    return found ? std::optional<PrivilegeSet>(found->privileges) : std::nullopt;
}

QList<std::shared_ptr<db::Entity>> EntityCacheService::getAll(db::EntityType type)
{
    if (!d->entityService)
        return {};
    quint64 generation = 0;
    quint64 epoch = 0;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        const auto cached = d->lists.constFind(int(type));
        if (cached != d->lists.constEnd())
            return cloned(*cached);
        generation = d->listGenerations.value(int(type));
        epoch = d->listsEpoch;
    }
    const auto loaded = cloned(d->entityService->getAll(type, EntityQueryMethod::Current));
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (generation == d->listGenerations.value(int(type)) && epoch == d->listsEpoch)
            d->lists.insert(int(type), loaded);
    }
    return cloned(loaded);
}

void EntityCacheService::invalidate(db::EntityType type)
{
    const auto affected = typeAndAncestors(type);
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const int listType : affected) {
        ++d->listGenerations[listType];
        d->lists.remove(listType);
    }
    if (concernsOperators(type)) {
        ++d->operatorsGeneration;
        d->operators.clear();
    }
}

void EntityCacheService::invalidate(db::RelationType type)
{
    if (!concernsOperators(type))
        return;
    std::lock_guard<std::mutex> lock(d->mutex);
    ++d->operatorsGeneration;
    d->operators.clear();
}

void EntityCacheService::invalidateAll()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    ++d->operatorsGeneration;
    d->operators.clear();
    ++d->listsEpoch;
    d->lists.clear();
}

} // namespace sarvik::common
