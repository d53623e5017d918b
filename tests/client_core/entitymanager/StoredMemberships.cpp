/*
 * Takes users, departments and memberships out of a store as one data set, and reads from a
 * manager which user is in which department. A test can load the first into a manager and compare
 * it through the second.
 */
#include "StoredMemberships.h"

#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

namespace emtest {

using namespace sarvik;
using common::DataSet;
using common::EntityQueryMethod;

std::shared_ptr<DataSet> readStore(backend::StoreEntityService& store)
{
    using backend::StoreEntityService;
    auto set = std::make_shared<DataSet>();
    const auto users = StoreEntityService::cloned(store.getAll(db::EntityType::User, EntityQueryMethod::Current));
    const auto departments =
        StoreEntityService::cloned(store.getAll(db::EntityType::Department, EntityQueryMethod::Current));
    set->addEntities(DataSet::EntitySet(users.begin(), users.end()));
    set->addEntities(DataSet::EntitySet(departments.begin(), departments.end()));
    QList<int> ids;
    for (const auto& entity : users)
        ids << entity->getId();
    // Asked from the users' side, the result is keyed by user id with pairs of department and
    // relation. A record therefore takes the key as its first id and the department's as its
    // second.
    const auto memberships = store.getRelationsOf(db::DepartmentUserRelation::DepartmentHandle, ids,
                                                  common::RelationQueryMethod::Current, EntityQueryMethod::All);
    DataSet::RelationSet records;
    for (auto it = memberships.cbegin(); it != memberships.cend(); ++it) {
        // The relation is cloned like the entities, so the client does not share objects with the
        // store.
        for (const auto& pair : it.value())
            records << common::RelationWithKeys(pair.second->clone(), it.key(), pair.first->getId());
    }
    set->addRelations(records);
    return set;
}

Picture pictureOf(client::EntityManager& manager)
{
    Picture picture;
    for (const auto& person : manager.getAll<db::User>(EntityQueryMethod::Current)) {
        const auto department = person->getDepartment();
        // Keyed by display name, so users of one name would overwrite each other and tests need
        // distinct names.
        picture.insert(person->getDisplayName(), department ? department->getName() : QString());
    }
    return picture;
}

} // namespace emtest
