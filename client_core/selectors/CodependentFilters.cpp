/*
 * Turns relations between entities into filters, so that checks in one selector narrow another. A
 * path leads from a source entity over its first step to the middle type, then, where given, over
 * a second step to the target type and on to the targets' ancestors. The setup functions list the
 * paths of their group and hand them to addCodependentFilter, which gives the filter two
 * callbacks. One follows the path from a single entity, the other starts from the middle entities
 * that no source reaches; both finish in completed().
 */
#include "selectors/CodependentFilters.h"

#include "models/CheckableEntityModel.h"
#include "models/filters/EntitySelectorFilter.h"
#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QSet>

namespace sarvik::client {

using core::CheckableEntityModel;
using core::EntityModel;
using EntityList = CodependentFilters::EntityList;

namespace {

// The entities in the order first reached, each once (by identity).
class EntitySet
{
public:
    void add(const std::shared_ptr<db::Entity>& entity)
    {
        // Null is dropped here, so a getter that returns an empty pointer adds no entry.
        if (entity && !seen.contains(entity.get())) {
            seen.insert(entity.get());
            list << entity;
        }
    }
    void add(const EntityList& entities)
    {
        for (const auto& entity : entities)
            add(entity);
    }
    bool contains(const std::shared_ptr<db::Entity>& entity) const { return seen.contains(entity.get()); }
    const EntityList& entities() const { return list; }

private:
    // Raw pointers are enough for the lookup, because list holds a shared pointer to each entity
    // and keeps its address from being reused.
    QSet<const db::Entity*> seen;
    EntityList list;
};

EntityList allOf(common::IEntityService& service, db::EntityType type)
{
    return service.getAll(type, common::EntityQueryMethod::Current);
}

// A step left out reaches nothing.
EntityList apply(const CodependentFilters::RelationStep& step, const std::shared_ptr<db::Entity>& entity)
{
    return step ? step(entity) : EntityList();
}

// The step applied to every entity, united.
EntityList across(const CodependentFilters::RelationStep& step, const EntityList& entities)
{
    // Two doors that share a zone reach it twice, yet it is returned once, at the place where it
    // was first met.
    EntitySet reached;
    for (const auto& entity : entities)
        reached.add(apply(step, entity));
    return reached.entities();
}

// The second step and the ancestors, where the path has them.
EntityList completed(const CodependentFilters::CodependentPath& path, const EntityList& reached)
{
    // Without a second step the first one has already arrived at the target type, so its result is
    // taken as it is.
    const EntityList targets = path.second ? across(path.second, reached) : reached;
    if (!path.ancestors)
        return targets;
    // Targets with a common ancestor would add it repeatedly; the set keeps one. For Support and
    // Helpdesk, both under IT, the result is Support, IT, Helpdesk.
    EntitySet withAncestors;
    for (const auto& target : targets) {
        withAncestors.add(target);
        withAncestors.add(apply(path.ancestors, target));
    }
    return withAncestors.entities();
}

// Finds what "not in ..." stands for. The difference is taken at the middle type, not at the
// target. For readers narrowing zones, it collects the doors of all readers, keeps the doors that
// are not among them, and returns the zones of those doors.
EntityList unassigned(common::IEntityService& service, const CodependentFilters::CodependentPath& path)
{
    EntitySet reached;
    for (const auto& source : allOf(service, path.source))
        reached.add(apply(path.first, source));
    EntityList left;
    // This comparison is by pointer, so it relies on the service and the relation getters handing
    // out the same object for the same entity.
    for (const auto& entity : allOf(service, path.middle)) {
        if (!reached.contains(entity))
            left << entity;
    }
    // The remaining middle entities still have to be carried to the target type, and to its
    // ancestors, exactly like those reached from a checked entity.
    return completed(path, left);
}

CodependentFilters::RelationStep departmentAncestors()
{
    return [](const std::shared_ptr<db::Entity>& entity) {
        EntityList ancestors;
        if (const auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
            // ancestry() begins with the department itself; mid(1) leaves that out, since
            // completed() has already added the target.
            for (const auto& each : core::DepartmentUserSelectorModel::ancestry(department).mid(1))
                ancestors << each;
        }
        return ancestors;
    };
}

} // namespace

void CodependentFilters::addCodependentFilter(std::shared_ptr<common::IEntityService> service,
                                              CheckableEntityModel* source, CheckableEntityModel* target,
                                              const CodependentPath& path, EntityModel::FilterUpdate update)
{
    Q_ASSERT(service && source && target);
    // A path without a second step must name the same type as middle and target, otherwise
    // unassigned() would return entities of the wrong type.
    Q_ASSERT(path.second || path.middle == path.target);
    // The source model is passed to the filter at construction; the filter is then installed on
    // the other model, the target.
    auto* filter = new core::EntitySelectorFilter(source);
    filter->useCheckedEntities = false;
    // The path is captured by value, because the callers build it as a temporary that is gone long
    // before the filter asks again.
    filter->relatedEntitiesFunction = [path](const std::shared_ptr<db::Entity>& entity) {
        return completed(path, apply(path.first, entity));
    };
    // Capturing the shared pointer keeps the service alive for as long as the filter holds this
    // callback.
    filter->unassignedEntitiesFunction = [service, path] { return unassigned(*service, path); };
    target->addEntityFilter(filter, update, -1);
    // The filter read the source's checks before it knew the path.
    filter->refresh();
}

void CodependentFilters::setupDoorReaderZoneCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                         CheckableEntityModel* doors, CheckableEntityModel* zones,
                                                         CheckableEntityModel* readers)
{
    using db::AccessZone;
    using db::Door;
    using db::Reader;
    // The steps are built once and copied into each path that uses them.
    const auto doorZones = listStep(&Door::getAllZones<0>);
    const auto doorReaders = listStep(&Door::getAllReaders<0>);
    const auto zoneDoors = listStep(&AccessZone::getAllDoors<0>);
    const auto readerDoor = singleStep(&Reader::getDoor<0>);
    const auto link = [&](CheckableEntityModel* source, CheckableEntityModel* target, const CodependentPath& path) {
        // Manual leaves the moment of re-filtering to the owner of these selectors.
        addCodependentFilter(service, source, target, path, EntityModel::Manual);
    };
    link(doors, zones, {Door::type, AccessZone::type, AccessZone::type, doorZones, {}, {}});
    // A reader has no direct step to zones here, so the path goes through its door: reader R at
    // door D, with D in zones Z1 and Z2, leaves Z1 and Z2.
    link(readers, zones, {Reader::type, Door::type, AccessZone::type, readerDoor, doorZones, {}});
    link(zones, doors, {AccessZone::type, Door::type, Door::type, zoneDoors, {}, {}});
    link(readers, doors, {Reader::type, Door::type, Door::type, readerDoor, {}, {}});
    link(doors, readers, {Door::type, Reader::type, Reader::type, doorReaders, {}, {}});
    // The same detour in the other direction. Aux row 0 here means the readers of doors that
    // belong to no zone.
    link(zones, readers, {AccessZone::type, Door::type, Reader::type, zoneDoors, doorReaders, {}});
}

void CodependentFilters::setupUserGroupDepartmentCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                              CheckableEntityModel* users,
                                                              CheckableEntityModel* departments,
                                                              CheckableEntityModel* accessGroups)
{
    using db::AccessGroup;
    using db::Department;
    using db::User;
    const auto departmentUsers = listStep(&Department::getAllUsers<0>);
    const auto groupUsers = listStep(&AccessGroup::getAllUsers<0>);
    const auto userGroup = singleStep(&User::getAccessGroup<0>);
    const auto userDepartment = singleStep(&User::getDepartment<0>);
    const auto ancestors = departmentAncestors();
    // The references captured here are used before the function returns; what outlives it is
    // copied by addCodependentFilter.
    const auto link = [&](CheckableEntityModel* source, CheckableEntityModel* target, const CodependentPath& path) {
        addCodependentFilter(service, source, target, path, EntityModel::Automatic);
    };
    link(departments, users, {Department::type, User::type, User::type, departmentUsers, {}, {}});
    link(accessGroups, users, {AccessGroup::type, User::type, User::type, groupUsers, {}, {}});
    link(users, accessGroups, {User::type, AccessGroup::type, AccessGroup::type, userGroup, {}, {}});
    // Departments and access groups are related through their users: checking a department leaves
    // the groups its users belong to.
    link(departments, accessGroups, {Department::type, User::type, AccessGroup::type, departmentUsers, userGroup, {}});
    // Departments form a tree, so the two links that target them also pass the ancestors. A user
    // in Support then keeps IT above it as well, and Support stays reachable.
    link(users, departments, {User::type, Department::type, Department::type, userDepartment, {}, ancestors});
    link(accessGroups, departments,
         {AccessGroup::type, User::type, Department::type, groupUsers, userDepartment, ancestors});
}

void CodependentFilters::setupVisitorVisitorTypeCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                             CheckableEntityModel* visitors,
                                                             CheckableEntityModel* visitorTypes)
{
    using db::GuestType;
    using db::User;
    // Visitors are User entities, reached from their GuestType; both directions are single steps,
    // so the middle type equals the target type.
    addCodependentFilter(service, visitorTypes, visitors,
                         {GuestType::type, User::type, User::type, listStep(&GuestType::getAllGuests<0>), {}, {}},
                         EntityModel::Automatic);
    addCodependentFilter(service, visitors, visitorTypes,
                         {User::type, GuestType::type, GuestType::type, singleStep(&User::getGuestType<0>), {}, {}},
                         EntityModel::Automatic);
}

} // namespace sarvik::client
