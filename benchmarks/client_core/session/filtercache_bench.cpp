// The filter cache's change application against a plain hash of clones.
// A cache holding 100,000 users with their department memberships takes
// 10,000 changes of one user each, as the backend's change stream brings
// them; each must reach what reads see. The baseline puts a clone of each
// changed user into one hash by id. Rounds alternate and the best time of
// each side counts. Both sides must end with the same, changed users, or the
// run fails.
#include "BenchTiming.h"
#include "UserDepartmentSource.h"

#include "entitymanager/EntityManager.h"
#include "session/FilterCacheStore.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace sarvik;
using client::EntityManager;
using client::core::FilterCacheStore;
using common::DataSet;
using common::FilterEntityChanges;
using EntityPtr = std::shared_ptr<db::Entity>;

namespace {

constexpr int kUsers = 100000;
constexpr int kDepartments = 100;
constexpr int kChanges = 10000;
constexpr int kRounds = 3;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "filtercache_bench: %s\n", what);
    std::exit(1);
}

QString nameIn(int round, int id)
{
    return QStringLiteral("round %1 user %2").arg(round).arg(id);
}

// Users 1..kUsers, departments kUsers+1.., every user in one department.
std::shared_ptr<DataSet> makeSource()
{
    const bench::UserDepartmentSource source = bench::makeUserDepartmentSource(kUsers, kDepartments, false);
    for (const auto& user : source.users)
        user->setFirstName(nameIn(-1, user->getId()));
    return source.dataSet;
}

int changedId(int index)
{
    return 1 + index * (kUsers / kChanges);
}

// One change per user, as the stream delivers them: a data set of its own.
QList<FilterEntityChanges> makeChanges(int round)
{
    QList<FilterEntityChanges> changes;
    for (int i = 0; i < kChanges; ++i) {
        auto user = std::make_shared<db::User>(true, nullptr, changedId(i));
        user->setFirstName(nameIn(round, changedId(i)));
        user->setDisplayName(QStringLiteral("User %1").arg(changedId(i)));
        FilterEntityChanges change;
        change.dataset_ = std::make_shared<DataSet>();
        change.dataset_->addEntities({user});
        changes << change;
    }
    return changes;
}

QHash<int, EntityPtr> cloneAll(const DataSet& dataSet)
{
    QHash<int, EntityPtr> hash;
    for (const auto& set : dataSet.getEntities())
        for (const auto& entity : set)
            hash.insert(entity->getId(), entity->clone());
    return hash;
}

QString firstName(const EntityPtr& entity)
{
    return entity ? std::static_pointer_cast<db::User>(entity)->getFirstName() : QString();
}

void check(FilterCacheStore& store, const QHash<int, EntityPtr>& hash, int round)
{
    store.withCurrent([&](EntityManager& manager) {
        if (manager.getAll(db::EntityType::User, common::EntityQueryMethod::All).size() != kUsers
            || hash.size() != kUsers + kDepartments)
            fail("a side lost or gained entities");
        for (int i = 0; i < kChanges; ++i) {
            const int id = changedId(i);
            const auto held = manager.findEntity(int(db::EntityType::User), id);
            if (firstName(held) != nameIn(round, id) || firstName(hash.value(id)) != nameIn(round, id))
                fail("a side missed a change");
            if (manager.getRelationCount(db::DepartmentUserRelation::DepartmentHandle, held,
                                         common::ConstantPredicate::All, common::RelationQueryMethod::All,
                                         common::EntityQueryMethod::All)
                != 1)
                fail("a changed user lost its membership");
        }
        if (firstName(manager.findEntity(int(db::EntityType::User), 2)) != nameIn(-1, 2))
            fail("an unchanged user changed");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto source = makeSource();
    FilterCacheStore store;
    store.load(source);
    QHash<int, EntityPtr> hash = cloneAll(*source);
    const qint64 none = std::numeric_limits<qint64>::max();
    qint64 ours = none, baseline = none;

    for (int round = 0; round < kRounds; ++round) {
        const auto changes = makeChanges(round);
        bench::keepBest(ours, [&] {
            for (const auto& change : changes) {
                std::exception_ptr failure;
                store.enqueue(change);
                store.applyQueued(failure);
                if (failure)
                    fail("a change failed");
            }
        });
        bench::keepBest(baseline, [&] {
            for (const auto& change : changes)
                for (const auto& set : change.dataset_->getEntities())
                    for (const auto& entity : set)
                        hash.insert(entity->getId(), entity->clone());
        });
        check(store, hash, round);
    }
    std::printf("users %d, departments %d, single-user changes %d (both sides)\n", kUsers, kDepartments, kChanges);
    std::printf("ours:     %.1f ms\n", ours / 1e6);
    std::printf("baseline: %.1f ms\n", baseline / 1e6);
    std::printf("ratio filtercache_changes %.2f\n", double(ours) / double(baseline));
    return 0;
}
