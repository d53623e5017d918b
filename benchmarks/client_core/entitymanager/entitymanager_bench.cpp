// The entity manager against plain hashes of the same shared pointers.
// Loading: 100,000 users with their department memberships are loaded into
// a manager, which is then copied into its snapshot manager; the baseline
// files the same objects in a hash by id and the relations in a hash of id
// pairs, for the working store and again for the snapshot. Changes: 10,000
// of the users are changed and the manager writes its entity changes into a
// data set; the baseline walks the same objects' dirty flags into a vector.
// Rounds alternate and the best time of each side counts. Both sides must
// hold the same, non-empty content, or the run fails.
#include "BenchTiming.h"
#include "UserDepartmentSource.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace sarvik;
using client::EntityManager;
using common::DataSet;
using EntityPtr = std::shared_ptr<db::Entity>;
using RelationPtr = std::shared_ptr<db::Relation>;

namespace {

constexpr int kUsers = 100000;
constexpr int kDepartments = 100;
constexpr int kChanged = 10000;
// All of these are measured; with the best time counting, a slow first round does no harm.
constexpr int kRounds = 5;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "entitymanager_bench: %s\n", what);
    std::exit(1);
}

using Source = bench::UserDepartmentSource;

// Asks for clean objects, so that only the users changed in a round are dirty.
Source makeSource()
{
    return bench::makeUserDepartmentSource(kUsers, kDepartments, true);
}

// --- Baseline -----------------------------------------------------------------

struct Hashes
{
    // The id alone is enough as a key because the ids do not overlap: users have 1 to 100,000,
    // departments start at 100,001.
    QHash<int, EntityPtr> entities;
    // Keyed by user id and department id: user 1 belongs to department 100,001 + 1 % 100, so its
    // key is (1, 100002).
    QHash<QPair<int, int>, RelationPtr> relations;
};

// Flattens the data set's groups into two hashes. Only the shared pointers are copied, so both
// sides hold the very same objects.
Hashes fill(const DataSet& dataSet)
{
    Hashes hashes;
    for (const auto& set : dataSet.getEntities())
        for (const auto& entity : set)
            hashes.entities.insert(entity->getId(), entity);
    for (const auto& records : dataSet.getRelations())
        for (const auto& record : records)
            hashes.relations.insert(qMakePair(record.firstId, record.secondId), record.relation);
    return hashes;
}

// Inserts entry by entry on purpose of the measurement: assigning a QHash merely shares its data
// until one side writes, which would make the snapshot cost next to nothing.
Hashes copyOf(const Hashes& working)
{
    Hashes copy;
    for (auto it = working.entities.cbegin(); it != working.entities.cend(); ++it)
        copy.entities.insert(it.key(), it.value());
    for (auto it = working.relations.cbegin(); it != working.relations.cend(); ++it)
        copy.relations.insert(it.key(), it.value());
    return copy;
}

// Looks at all 100,100 entities, departments included, and keeps the persistent users with changed
// fields. Coming from a hash keyed by id, the result has no duplicates.
std::vector<EntityPtr> dirtyUsers(const Hashes& hashes)
{
    std::vector<EntityPtr> dirty;
    for (const auto& entity : hashes.entities) {
        if (entity->getType() == db::EntityType::User && entity->isPersistent() && entity->hasDirtyFields())
            dirty.push_back(entity);
    }
    return dirty;
}

// --- Checks ------------------------------------------------------------------------

int membershipsIn(EntityManager& manager, const Source& source)
{
    // Each user is in exactly one department, so the sum over all departments must equal the
    // number of users.
    int count = 0;
    for (const auto& department : source.departments)
        count += manager.getRelationCount(db::DepartmentUserRelation::UsersHandle, department,
                                          common::ConstantPredicate::All, common::RelationQueryMethod::All,
                                          common::EntityQueryMethod::All);
    return count;
}

void checkLoaded(EntityManager& manager, const Hashes& working, const Hashes& snapshot, const Source& source)
{
    // The snapshot manager has to pass the same checks as the manager itself, so an empty or
    // partial copy cannot pass as a fast one.
    EntityManager& mirror = *manager.getRelationSnapshotEntityManager();
    for (EntityManager* side : {&manager, &mirror}) {
        if (side->getAll(db::EntityType::User, common::EntityQueryMethod::All).size() != kUsers
            || side->getAll(db::EntityType::Department, common::EntityQueryMethod::All).size() != kDepartments)
            fail("the manager does not hold every entity");
        if (membershipsIn(*side, source) != kUsers)
            fail("the manager does not hold every membership");
    }
    for (const Hashes* side : {&working, &snapshot}) {
        if (side->entities.size() != kUsers + kDepartments || side->relations.size() != kUsers)
            fail("the baseline does not hold every entity and relation");
    }
    // Samples users 1, 50,000 and 100,000 and compares addresses: the manager, its snapshot and
    // the baseline must share one object, not hold equal copies.
    for (int id : {1, kUsers / 2, kUsers}) {
        const EntityPtr held = manager.findEntity(int(db::EntityType::User), id);
        if (!held || held != working.entities.value(id) || held != mirror.findEntity(int(db::EntityType::User), id))
            fail("the two sides hold different objects");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Built once and shared by all rounds, so changes made to the users carry over from one round
    // to the next.
    const Source source = makeSource();
    // The largest value, so the first measured time always replaces it.
    const qint64 none = std::numeric_limits<qint64>::max();
    qint64 loadOurs = none, loadBaseline = none, changesOurs = none, changesBaseline = none;

    for (int round = 0; round < kRounds; ++round) {
        // Removes the flags the previous round's changes left; otherwise the users would be loaded
        // already dirty.
        for (const auto& user : source.users)
            user->clearDirty();
        // Both sides start each round empty, and the old contents are released at the end of the
        // loop body, outside the timed calls.
        std::shared_ptr<EntityManager> manager;
        Hashes working, snapshot;
        bench::keepBest(loadOurs, [&] {
            manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
            manager->loadData(source.dataSet);
            manager->snapshotRelations();
        });
        bench::keepBest(loadBaseline, [&] {
            working = fill(*source.dataSet);
            snapshot = copyOf(working);
        });
        // Runs between the timed parts, so its lookups count for neither side.
        checkLoaded(*manager, working, snapshot, source);

        // Takes every tenth user: indexes 0, 10, 20 up to 99,990. The round number in the text
        // gives each round a name different from the last one.
        for (int i = 0; i < kChanged; ++i)
            source.users.at(i * (kUsers / kChanged))->setFirstName(QStringLiteral("changed in round %1").arg(round));
        std::shared_ptr<DataSet> changes;
        std::vector<EntityPtr> dirty;
        bench::keepBest(changesOurs, [&] {
            changes = manager->getDataSetForPersist();
            manager->addEntityChangesToDataSet<db::User>(changes);
        });
        // Reads the same flags the manager has just read, so this finds the changed users only
        // while those flags are still set.
        bench::keepBest(changesBaseline, [&] { dirty = dirtyUsers(working); });
        // A missing tag gives an empty set, which then fails the size check.
        const auto updated = changes->getTaggedEntities().value(DataSet::updatedTag + db::User::typeName);
        if (updated.size() != kChanged || int(dirty.size()) != kChanged)
            fail("the sides did not find every changed user");
        // With equal sizes and no duplicates in dirty, finding each of its users in updated proves
        // that the two sets are the same.
        for (const auto& entity : dirty) {
            if (!updated.contains(entity))
                fail("the sides found different changed users");
        }
        if (!changes->getTaggedEntities().value(DataSet::createdTag + db::User::typeName).isEmpty()
            || !changes->getTaggedEntities().value(DataSet::deletedTag + db::User::typeName).isEmpty())
            fail("unchanged users were reported as created or deleted");
    }
    std::printf("users %d, departments %d, memberships %d, changed users %d (both sides)\n", kUsers, kDepartments,
                kUsers, kChanged);
    // The times are kept in nanoseconds; dividing by 1e6 gives milliseconds.
    std::printf("ours:     load and copy %.1f ms, changes %.1f ms\n", loadOurs / 1e6, changesOurs / 1e6);
    std::printf("baseline: load and copy %.1f ms, changes %.1f ms\n", loadBaseline / 1e6, changesBaseline / 1e6);
    // Compares the best times, which may come from different rounds. Above 1 the manager is
    // slower.
    std::printf("ratio entitymanager_load %.2f\n", double(loadOurs) / double(loadBaseline));
    std::printf("ratio entitymanager_changes %.2f\n", double(changesOurs) / double(changesBaseline));
    // The ratios do not affect the exit code; only a failed check ends the run with 1.
    return 0;
}
