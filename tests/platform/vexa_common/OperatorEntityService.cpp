/*
 * Answers entity queries from two in-memory stores: a list searched by type and predicate, and a
 * hash of related pairs keyed by relation handle and owner id. addGroup() and addOperator() fill
 * both, groups first because an operator is given its groups as pointers. Instances have to come
 * from make(), since the entities are constructed with the pointer it sets.
 */
#include "OperatorEntityService.h"

#include "sarvik/db/AdminPrivilege.h"

#include <stdexcept>

using namespace sarvik;

std::shared_ptr<OperatorEntityService> OperatorEntityService::make()
{
    // The self pointer can only be set once a shared pointer owns the object, so it cannot be done
    // in the constructor.
    auto service = std::make_shared<OperatorEntityService>();
    service->setSelf(service);
    return service;
}

std::shared_ptr<OperatorEntityService> OperatorEntityService::self()
{
    return std::static_pointer_cast<OperatorEntityService>(getSelf());
}

std::shared_ptr<db::AdminGroup> OperatorEntityService::addGroup(bool hasAllPrivileges, const QMap<QString, int>& levels)
{
    // One counter numbers groups, records and operators alike: a first group with two levels gets
    // id 1 and its records 2 and 3.
    auto group = std::make_shared<db::AdminGroup>(true, self(), _nextId++);
    group->setHasAllPrivileges(hasAllPrivileges);
    auto& records = _related[{int(db::HandleType::AdminGroupsPrivilegesRelation_PrivilegesHandle), group->getId()}];
    for (auto it = levels.constBegin(); it != levels.constEnd(); ++it) {
        auto record = std::make_shared<db::AdminPrivilege>(true, self(), _nextId++);
        record->setPrivilege(it.key());
        record->setAccessLevel(db::AdminPrivilegeAccessLevel(it.value()));
        records << EntityRelationPair(record, nullptr);
    }
    addEntity(group);
    return group;
}

std::shared_ptr<db::Administrator>
OperatorEntityService::addOperator(const QString& userName, const QList<std::shared_ptr<db::AdminGroup>>& groups)
{
    auto admin = std::make_shared<db::Administrator>(true, self(), _nextId++);
    admin->setUsername(userName);
    auto& memberships = _related[{int(db::HandleType::AdminGroupRelation_AdminGroupsHandle), admin->getId()}];
    for (const auto& group : groups)
        memberships << EntityRelationPair(group, nullptr);
    addEntity(admin);
    return admin;
}

void OperatorEntityService::addEntity(const EntityPtr& entity)
{
    _entities << entity;
}

OperatorEntityService::EntityPtr OperatorEntityService::getOne(db::EntityType type, common::Predicate predicate,
                                                               common::EntityQueryMethod)
{
    // Counted before the hook and the failure, so a read that throws counts too. The hook runs
    // before the search, so an entity it adds can be found by this same read.
    ++operatorReads;
    if (duringRead)
        duringRead();
    if (failReads)
        throw std::runtime_error("database unreachable");
    for (const auto& entity : qAsConst(_entities)) {
        // Needs the exact type, unlike getAll(), which goes by isInstanceOf(). The entity added
        // first wins among several matches.
        if (entity->getType() == type && predicate.isSatisfiedBy(entity))
            return entity;
    }
    return nullptr;
}

OperatorEntityService::EntityList OperatorEntityService::getAll(db::EntityType type, common::EntityQueryMethod)
{
    ++listReads;
    EntityList found;
    for (const auto& entity : qAsConst(_entities)) {
        if (entity->isInstanceOf(type))
            found << entity;
    }
    return found;
}

OperatorEntityService::EntityRelationList OperatorEntityService::getAllRelation(db::HandleType handle, EntityPtr owner,
                                                                                common::RelationQueryMethod,
                                                                                common::EntityQueryMethod)
{
    // A null owner looks up id 0, which the counter never hands out, so the answer is an empty
    // list, as for an unknown key.
    return _related.value({int(handle), owner ? owner->getId() : 0});
}
