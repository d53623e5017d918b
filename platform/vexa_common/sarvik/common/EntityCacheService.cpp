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
    return EntityCacheService::operatorEntityTypes().contains(type);
}

bool concernsOperators(db::RelationType type)
{
    return EntityCacheService::operatorRelationTypes().contains(type);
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
    ChangeProbe probe;
    std::optional<qint64> seenChange;

    // Under the mutex.
    void dropLists(const QList<int>& types)
    {
        for (const int listType : types) {
            ++listGenerations[listType];
            lists.remove(listType);
        }
    }

    void dropOperators()
    {
        ++operatorsGeneration;
        operators.clear();
    }

    // Drops the operator data when the probe's answer moved on since it was
    // read, or when there is no answer. The generations keep reads that
    // overlap this from being cached.
    void followChanges()
    {
        ChangeProbe current;
        {
            std::lock_guard<std::mutex> lock(mutex);
            current = probe;
        }
        if (!current)
            return;
        const std::optional<qint64> change = current(); // reads the database: outside the lock
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (change && change == seenChange)
                return;
        }
        QList<int> listTypes;
        for (const db::EntityType type : operatorEntityTypes())
            listTypes += typeAndAncestors(type);
        std::lock_guard<std::mutex> lock(mutex);
        seenChange = change;
        dropOperators();
        dropLists(listTypes);
    }

    std::optional<AuthorizationHelper::Operator> findOperator(const QString& userName)
    {
        if (userName.isEmpty() || !entityService)
            return std::nullopt;
        followChanges();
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

const QList<db::EntityType>& EntityCacheService::operatorEntityTypes()
{
    static const QList<db::EntityType> types{db::EntityType::Administrator, db::EntityType::AdminGroup,
                                             db::EntityType::AdminPrivilege};
    return types;
}

const QList<db::RelationType>& EntityCacheService::operatorRelationTypes()
{
    static const QList<db::RelationType> types{db::RelationType::AdminGroupRelation,
                                               db::RelationType::AdminGroupsPrivilegesRelation,
                                               db::RelationType::DepartmentAdministratorsRelation};
    return types;
}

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
    if (concernsOperators(type))
        d->followChanges();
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
    d->dropLists(affected);
    if (concernsOperators(type))
        d->dropOperators();
}

void EntityCacheService::invalidate(db::RelationType type)
{
    if (!concernsOperators(type))
        return;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->dropOperators();
}

void EntityCacheService::invalidateAll()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->dropOperators();
    d->seenChange.reset();
    ++d->listsEpoch;
    d->lists.clear();
}

void EntityCacheService::setChangeProbe(ChangeProbe probe)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->probe.swap(probe);
    d->seenChange.reset();
}

} // namespace sarvik::common
