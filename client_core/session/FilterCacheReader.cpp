/*
 * Builds a filter's result in two stages. First the requested entities are fetched by type,
 * filtered, cloned into the result and remembered by id; then the relations are walked from those
 * remembered owners, and a link counts only if its other end was remembered too. Most relation
 * types are described by a table of passes that one loop handles, while the links between
 * departments have a walk of their own. The store is locked per fetch, so the caller has to keep a
 * read open with the store's beginRead and endRead if all fetches are to see the same manager.
 */
#include "session/FilterCacheReader.h"

#include "entitymanager/EntityManager.h"
#include "session/FilterCacheStore.h"
#include "session/FilterLoadData.h"

#include "sarvik/common/HandlePredicate.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeTicketRulesRelation.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <functional>

namespace sarvik::client::core {

namespace {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using common::RelationWithKeys;
using EntityPtr = std::shared_ptr<db::Entity>;
using RelationPtr = std::shared_ptr<db::Relation>;
using EntityType = db::EntityType;
using RelationType = db::RelationType;
// A related entity with its relation record (null where the accessor gives none).
using Related = QList<QPair<EntityPtr, RelationPtr>>;
using Methods = QPair<EntityQueryMethod, RelationQueryMethod>;

// An object whose type keeps no history fails the cast and counts as not ended.
template <typename T>
bool isEnded(const T& object)
{
    const auto* historic = dynamic_cast<const db::IHistoric*>(&object);
    return historic && historic->isHistoricEnded();
}

// Query methods other than Current let ended entities through.
bool leftOut(const EntityPtr& entity, EntityQueryMethod method)
{
    return method == EntityQueryMethod::Current && isEnded(*entity);
}

// Widens the typed pairs of an accessor to base pointers, so that one loop can treat all relation
// types alike.
template <typename List>
Related withRecords(const List& pairs)
{
    Related out;
    for (const auto& pair : pairs)
        out << qMakePair(EntityPtr(pair.first), RelationPtr(pair.second));
    return out;
}

// The null record tells the walk to make a relation with the pass's fresh function instead of
// cloning one.
template <typename List>
Related withoutRecords(const List& entities)
{
    Related out;
    for (const auto& entity : entities)
        out << qMakePair(EntityPtr(entity), RelationPtr());
    return out;
}

template <db::HandleType H>
common::HandlePredicate<H> every()
{
    return common::HandlePredicate<H>(common::ConstantPredicate::All);
}

// One relation pass: the owners of one type and, through the accessor, the
// related entities of another.
struct Pass
{
    RelationType type;
    EntityType ownerType;
    EntityType relatedType;
    // Key order: owner first, or related first.
    bool ownerFirst;
    // The methods come as entity method, then relation method; the accessors that take them expect
    // the reverse, hence m.second before m.first in the table.
    std::function<Related(const EntityPtr& owner, const Methods& methods)> fetch;
    // For accessors without records: the relation to hand out.
    std::function<RelationPtr()> fresh;
};

// The cast is unchecked, so the type named in a fetch function must agree with the ownerType of
// its pass.
template <typename O>
std::shared_ptr<O> as(const EntityPtr& owner)
{
    return std::static_pointer_cast<O>(owner);
}

// Built once, on first use, and shared by all reads. The position of a row matters: run() walks
// the first row before the sub-department links and the others after them. A row whose accessor
// gives no records needs a fresh function.
const QList<Pass>& passes()
{
    using namespace db;
    static const QList<Pass> table{
        {RelationType::DepartmentUserRelation, EntityType::Department, EntityType::User, false,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(as<Department>(owner)->getManyUsers<1>(every<DepartmentUserRelation::UsersHandle>(),
                                                                       m.second, m.first));
         },
         nullptr},
        {RelationType::AccessGroupUserRelation, EntityType::AccessGroup, EntityType::User, false,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(as<AccessGroup>(owner)->getManyUsers<1>(every<AccessGroupUserRelation::UsersHandle>(),
                                                                        m.second, m.first));
         },
         nullptr},
        {RelationType::DoorReaderRelation, EntityType::Door, EntityType::Reader, true,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(
                 as<Door>(owner)->getManyReaders<1>(every<DoorReaderRelation::ReadersHandle>(), m.second, m.first));
         },
         nullptr},
        {RelationType::ZoneDoorRelation, EntityType::AccessZone, EntityType::Door, true,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(
                 as<AccessZone>(owner)->getManyDoors<1>(every<ZoneDoorRelation::DoorsHandle>(), m.second, m.first));
         },
         nullptr},
        {RelationType::GuestTypeUsersRelation, EntityType::GuestType, EntityType::User, true,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(as<GuestType>(owner)->getManyGuests<1>(every<GuestTypeUsersRelation::GuestsHandle>(),
                                                                       m.second, m.first));
         },
         nullptr},
        {RelationType::GuestTypeTicketRulesRelation, EntityType::GuestType, EntityType::TicketRule, true,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(as<GuestType>(owner)->getManyTicketRules<1>(
                 every<GuestTypeTicketRulesRelation::TicketRulesHandle>(), m.second, m.first));
         },
         nullptr},
        {RelationType::TicketRuleUsersRelation, EntityType::User, EntityType::TicketRule, false,
         [](const EntityPtr& owner, const Methods& m) {
             return withRecords(as<User>(owner)->getManyTicketRule<1>(
                 every<TicketRuleUsersRelation::TicketRuleHandle>(), m.second, m.first));
         },
         nullptr},
        {RelationType::VisitorCompanyUserRelation, EntityType::User, EntityType::VisitorCompany, false,
         [](const EntityPtr& owner, const Methods&) {
             // No query method is passed on here, so ended companies are dropped by the walk's own
             // check. Without a record there is no relation history to test.
             return withoutRecords(
                 as<User>(owner)->getManyCompany<0>(every<VisitorCompanyUserRelation::CompanyHandle>()));
         },
         [] { return std::make_shared<VisitorCompanyUserRelation>(); }},
    };
    return table;
}

class Read
{
public:
    Read(FilterCacheStore& store, const FilterLoadData& request) : store(store), request(request) {}

    FilterCacheReader::FilterData run()
    {
        // The entities have to be collected before any walk, because the walks find their owners
        // and check the related ends in ids. The condition applies to users alone; a user it
        // rejects loses its relations as well, since its id is never remembered.
        collect<db::User>(&request.userPredicate);
        collect<db::Department>();
        collect<db::AccessGroup>();
        collect<db::Reader>();
        collect<db::Door>();
        collect<db::AccessZone>();
        collect<db::GuestType>();
        collect<db::TicketRule>();
        collect<db::VisitorCompany>();
        collect<db::ActivityCode>();
        collect<db::WorktimeTerminal>();
        const auto& table = passes();
        walk(table.at(0));
        walkSubDepartments();
        for (int i = 1; i < table.size(); ++i)
            walk(table.at(i));
        return result;
    }

private:
    template <typename T>
    void collect(const common::Predicate* condition = nullptr)
    {
        const auto wanted = request.entityTypes.constFind(T::type);
        // A type that was not asked for gets no entry in ids, which later makes every walk that
        // needs it return early.
        if (wanted == request.entityTypes.constEnd())
            return;
        const EntityQueryMethod method = wanted.value();
        const auto fetched = store.withCurrent([method](EntityManager& manager) { return manager.getAll<T>(method); });
        // Creates the entry even if nothing passes the filter; a walk then runs over an empty map
        // and adds nothing.
        QMap<int, EntityPtr>& byId = ids[T::type];
        for (const auto& entity : fetched) {
            if (leftOut(entity, method) || (condition && !condition->isSatisfiedBy(entity)))
                continue;
            // The cached object itself is remembered because its accessors lead to its relations,
            // while the result gets a clone, so changes to one don't show in the other.
            byId.insert(entity->getId(), entity);
            result.first[T::type].insert(entity->clone());
        }
    }

    // The owner was remembered earlier, but its relations belong to the cache and are therefore
    // read under the current manager's lock.
    Related fetch(const Pass& pass, const EntityPtr& owner, const Methods& methods)
    {
        return store.withCurrent([&](EntityManager&) { return pass.fetch(owner, methods); });
    }

    void walk(const Pass& pass)
    {
        const auto wanted = request.relationTypes.constFind(pass.type);
        // Asking for the relation type is not enough: both entity types must have been asked for
        // too, otherwise the result holds no relation of this type.
        if (wanted == request.relationTypes.constEnd() || !ids.contains(pass.ownerType)
            || !ids.contains(pass.relatedType))
            return;
        const Methods methods = wanted.value();
        const QMap<int, EntityPtr> relatedIds = ids.value(pass.relatedType);
        for (const auto& owner : ids.value(pass.ownerType)) {
            // Checked again because the relation type has its own entity method. With All for
            // users but Current for this relation, an ended user is in the result but its relation
            // is not.
            if (leftOut(owner, methods.first))
                continue;
            for (const auto& item : fetch(pass, owner, methods)) {
                // The accessor knows nothing of the user condition or of the other filters applied
                // while collecting, so the related end is looked up among the remembered ids. The
                // record's own history is tested separately, with the second method.
                if (!relatedIds.contains(item.first->getId()) || leftOut(item.first, methods.first)
                    || (item.second && methods.second == RelationQueryMethod::Current && isEnded(*item.second)))
                    continue;
                const RelationPtr relation = item.second ? item.second->clone() : pass.fresh();
                // The keys must follow the relation's own direction, whichever end was walked. For
                // DepartmentUserRelation ownerFirst is false, so department 5 with user 7 is
                // stored as first id 7, second id 5.
                const EntityPtr& first = pass.ownerFirst ? owner : item.first;
                const EntityPtr& second = pass.ownerFirst ? item.first : owner;
                result.second[pass.type].insert(RelationWithKeys(relation, first->getId(), second->getId()));
            }
        }
    }

    // Parent and sub-department records both come from the sub-department links.
    void walkSubDepartments()
    {
        const auto parent = request.relationTypes.constFind(RelationType::DepartmentParentRelation);
        // Both relation types have to be requested; with just one of them, neither is returned.
        if (parent == request.relationTypes.constEnd()
            || !request.relationTypes.contains(RelationType::DepartmentSubDepartmentsRelation)
            || !ids.contains(EntityType::Department))
            return;
        // The entity method given for the parent relation governs the records of both types.
        const EntityQueryMethod method = parent.value().first;
        // Used for its fetch function alone. The loop below sets the key order and makes the
        // relations itself, so ownerFirst and the empty fresh function are not consulted.
        const Pass pass{RelationType::DepartmentSubDepartmentsRelation,
                        EntityType::Department,
                        EntityType::Department,
                        true,
                        [method](const EntityPtr& owner, const Methods&) {
                            return withoutRecords(as<db::Department>(owner)->getManySubDepartments<0>(
                                every<db::DepartmentSubDepartmentsRelation::SubDepartmentsHandle>(),
                                RelationQueryMethod::All, method));
                        },
                        nullptr};
        // One map serves both ends, as a sub-department is itself a department and has to have
        // been collected like its parent.
        const QMap<int, EntityPtr> departments = ids.value(EntityType::Department);
        for (const auto& department : departments) {
            if (leftOut(department, method))
                continue;
            // The empty methods are ignored: the fetch function uses the method it captured.
            for (const auto& item : fetch(pass, department, {})) {
                if (!departments.contains(item.first->getId()) || leftOut(item.first, method))
                    continue;
                const int sub = item.first->getId();
                // Each link yields two mirrored records. If department 3 has sub-department 8, the
                // parent record gets the keys 8, 3 and the sub-department record the keys 3, 8.
                result.second[RelationType::DepartmentParentRelation].insert(
                    RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), sub, department->getId()));
                result.second[RelationType::DepartmentSubDepartmentsRelation].insert(RelationWithKeys(
                    std::make_shared<db::DepartmentSubDepartmentsRelation>(), department->getId(), sub));
            }
        }
    }

    FilterCacheStore& store;
    // Held by reference, like the store, so both must outlive this object.
    const FilterLoadData& request;
    // The cached entities that passed, by type and id.
    QMap<EntityType, QMap<int, EntityPtr>> ids;
    FilterCacheReader::FilterData result;
};

} // namespace

// A new Read for each call keeps the remembered ids from leaking into the next result.
FilterCacheReader::FilterData FilterCacheReader::read(FilterCacheStore& store, const FilterLoadData& loadData)
{
    return Read(store, loadData).run();
}

} // namespace sarvik::client::core
