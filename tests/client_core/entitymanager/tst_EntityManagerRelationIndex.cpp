// The relation index, by relation type and either end, kept right through
// loading, local changes, revert, another session's change and persisting:
// after each case the index, the queries from both ends and a scan of the
// held relations all agree, and so do the owners in no relation.
#include "EntityManagerTestSupport.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace sarvik;
using namespace emtest;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using common::RelationWithKeys;
using Membership = db::DepartmentUserRelation;

namespace {

// Users 1 to 4 and departments 10 and 11; 1 and 2 in 10, 3 in 11, 4 in none,
// loaded from a data set and taken as the snapshot.
struct Site
{
    // Members are initialised in the order they are declared, so the manager, entities and
    // memberships exist before the constructor body loads them.
    std::shared_ptr<EntityManager> manager = managerWithSnapshot();
    QList<std::shared_ptr<db::User>> users{user(1), user(2), user(3), user(4)};
    QList<std::shared_ptr<db::Department>> departments{department(10), department(11)};
    // The keys are read as "user>department" by loadedSet, and the same notation is used for
    // expected and actual results throughout.
    QHash<QString, std::shared_ptr<Membership>> loaded{
        {"1>10", membership()}, {"2>10", membership()}, {"3>11", membership()}};

    // The snapshot is taken after loading, so it holds the three memberships. Taken earlier, it
    // would give the revert case nothing to go back to.
    Site()
    {
        manager->loadData(loadedSet());
        manager->snapshotRelations();
    }

    // Builds a new set at each call but fills it with the same entity and relation objects, so
    // loading again brings back the original objects and not copies.
    std::shared_ptr<DataSet> loadedSet() const
    {
        auto set = std::make_shared<DataSet>();
        DataSet::EntitySet entities;
        for (const auto& person : users)
            entities << person;
        for (const auto& department : departments)
            entities << department;
        set->addEntities(entities);
        DataSet::RelationSet relations;
        for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
            const QStringList ends = it.key().split('>');
            relations << RelationWithKeys(it.value(), ends.at(0).toInt(), ends.at(1).toInt());
        }
        set->addRelations(relations);
        return set;
    }

    // Looks the object up by id at the moment of use, so a step that runs after an object was
    // replaced works with the one now held.
    EntityPtr held(db::EntityType type, int id) const { return manager->findEntity(int(type), id); }
    EntityPtr person(int id) const { return held(db::EntityType::User, id); }
    EntityPtr unit(int id) const { return held(db::EntityType::Department, id); }

    void link(int userId, int departmentId)
    {
        manager->linkRelation(Membership::DepartmentHandle, person(userId), unit(departmentId), membership());
    }
    // The relation to remove has to be the stored object, so it is looked up first; value(0)
    // passes null when the two are not linked.
    void unlink(int userId, int departmentId)
    {
        const auto stored = manager->findRelation(int(Membership::type), person(userId), unit(departmentId));
        manager->unlinkRelation(Membership::DepartmentHandle, person(userId), unit(departmentId), stored.value(0),
                                false, false, QDateTime());
    }
    // Hands over the stored relation together with a fresh membership for the new department, so
    // moving there and back ends with the same pair of ids but another relation object.
    void move(int userId, int from, int to)
    {
        const auto stored = manager->findRelation(int(Membership::type), person(userId), unit(from));
        manager->relinkRelation(Membership::DepartmentHandle, person(userId), unit(from), unit(to), stored.value(0),
                                membership());
    }

    // The memberships the queries give from the users' side and from the
    // departments' side, each as "user>department".
    QStringList answeredFrom(bool usersSide) const
    {
        QStringList out;
        // The handle names the side being asked for: a user is asked for his departments, a
        // department for its users.
        const auto handle = usersSide ? Membership::DepartmentHandle : Membership::UsersHandle;
        const auto type = usersSide ? db::EntityType::User : db::EntityType::Department;
        for (const auto& owner : manager->getAll(type, EntityQueryMethod::All)) {
            for (const auto& pair :
                 manager->getAllRelation(handle, owner, RelationQueryMethod::All, EntityQueryMethod::All)) {
                // The ids are swapped for the department side so that both directions give the
                // same text, such as "1>10", and can be compared with one expected list.
                out << (usersSide ? QStringLiteral("%1>%2").arg(owner->getId()).arg(pair.first->getId())
                                  : QStringLiteral("%1>%2").arg(pair.first->getId()).arg(owner->getId()));
            }
        }
        out.sort();
        return out;
    }

    // The current owners of one side in no membership: listed in one walk
    // over the index, or asked owner by owner.
    QList<int> unrelated(bool usersSide, bool listed) const
    {
        const auto handle = usersSide ? Membership::DepartmentHandle : Membership::UsersHandle;
        const auto type = usersSide ? db::EntityType::User : db::EntityType::Department;
        QList<int> ids;
        for (const auto& owner :
             listed ? manager->getAllUnrelated(handle) : manager->getAll(type, EntityQueryMethod::Current)) {
            // When listed is true the owners are already filtered and isUnrelated is not asked,
            // which keeps the two ways of answering independent of each other.
            if (listed || manager->isUnrelated(handle, owner))
                ids << owner->getId();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The same from the memberships a case leaves.
    QList<int> withoutMembership(bool usersSide, const QStringList& memberships) const
    {
        // The expectation comes from the list of pairs, not from the index. With "1>10" and "2>10"
        // left, users 3 and 4 and department 11 are expected to be without membership.
        QSet<int> members;
        for (const QString& pair : memberships)
            members << pair.split('>').at(usersSide ? 0 : 1).toInt();
        QList<int> ids;
        // Candidates are read from the manager after the steps, so a removed department is not
        // expected among the unrelated ones and a newly stored user is considered.
        for (const auto& owner : manager->getAll(usersSide ? db::EntityType::User : db::EntityType::Department,
                                                 EntityQueryMethod::Current)) {
            if (!members.contains(owner->getId()))
                ids << owner->getId();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

using Steps = std::function<void(Site&)>;

void reloadAfterLocalChanges(Site& site)
{
    site.link(4, 11);
    site.unlink(1, 10);
    // Has to precede the load it applies to. A plain load adds to the relations already held, so
    // the local link of user 4 would survive it.
    site.manager->replaceOnNextLoad(true);
    site.manager->loadData(site.loadedSet());
}

// Another workstation moved user 2 to department 11: the set holds user 2
// complete with his one membership, and a fresh object of him.
void anotherSessionMoves(Site& site)
{
    auto set = std::make_shared<DataSet>();
    set->addEntities(DataSet::EntitySet{user(2)});
    set->addRelations(DataSet::RelationSet{RelationWithKeys(membership(), 2, 11)});
    // Complete holds for the user side, and user 2 is the one user in the set: his 2>10 goes and
    // 2>11 comes, while users 1 and 3 keep theirs. The update callback is empty because no
    // membership is both held and arriving.
    Access::mergeRelations(*site.manager, Membership::type, db::EntityType::User, db::EntityType::Department, set, true,
                           false, [](const EntityManager::RelationPtr&, const EntityManager::RelationPtr&) {});
}

// A new user linked under his temporary id, then stored under id 50.
void persistNewMember(Site& site)
{
    const auto created = site.manager->create(db::EntityType::User);
    const int temporary = created->getId();
    site.link(temporary, 11);
    // The set is taken while the user still has his temporary id. Then he gets id 50, and the
    // handlers receive the mapping from the old id to the new one, after which the index must
    // answer with "50>11".
    const auto set = site.manager->getDataSetForPersist();
    created->setId(50);
    set->invokePersistedHandlers({{db::EntityType::User, {{temporary, 50}}}});
}

} // namespace

// QtTest keeps column values by metatype, so the function type must be declared before it can
// serve as a data column.
Q_DECLARE_METATYPE(Steps)

class tst_EntityManagerRelationIndex : public QObject
{
    Q_OBJECT

private slots:
    void indexAgreesWithTheHeldRelations_data();
    void indexAgreesWithTheHeldRelations();
};

// Expected lists are written in text order, as the answers are sorted as strings before they are
// compared. The first row takes no step and so checks the loaded state itself.
void tst_EntityManagerRelationIndex::indexAgreesWithTheHeldRelations_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("memberships");
    const QStringList loaded{"1>10", "2>10", "3>11"};
    QTest::newRow("loaded") << Steps([](Site&) {}) << loaded;
    QTest::newRow("link") << Steps([](Site& s) { s.link(4, 11); }) << QStringList{"1>10", "2>10", "3>11", "4>11"};
    QTest::newRow("link into a second department")
        << Steps([](Site& s) { s.link(1, 11); }) << QStringList{"1>10", "1>11", "2>10", "3>11"};
    QTest::newRow("unlink") << Steps([](Site& s) { s.unlink(2, 10); }) << QStringList{"1>10", "3>11"};
    // Leaves department 11 without members, so it must turn up among the unrelated departments,
    // next to users 3 and 4 on the other side.
    QTest::newRow("unlink the last member") << Steps([](Site& s) { s.unlink(3, 11); }) << QStringList{"1>10", "2>10"};
    QTest::newRow("relink") << Steps([](Site& s) { s.move(1, 10, 11); }) << QStringList{"1>11", "2>10", "3>11"};
    QTest::newRow("relink there and back") << Steps([](Site& s) {
        s.move(1, 10, 11);
        s.move(1, 11, 10);
    }) << loaded;
    QTest::newRow("unlink then link elsewhere") << Steps([](Site& s) {
        s.unlink(3, 11);
        s.link(3, 10);
    }) << QStringList{"1>10", "2>10", "3>10"};
    // Removing department 10 must also take 1>10 and 2>10 out of the index, although both users
    // stay.
    QTest::newRow("department removed") << Steps([](Site& s) {
        s.manager->remove(int(db::EntityType::Department), s.unit(10));
    }) << QStringList{"3>11"};
    QTest::newRow("user removed") << Steps([](Site& s) { s.manager->remove(int(db::EntityType::User), s.person(3)); })
                                  << QStringList{"1>10", "2>10"};
    // Before the copy the memberships are 1>11, 3>11 and 4>11. Copying the snapshot back must undo
    // an added, a moved and a removed one together.
    QTest::newRow("revert to the snapshot") << Steps([](Site& s) {
        s.link(4, 11);
        s.move(1, 10, 11);
        s.unlink(2, 10);
        s.manager->copyData(s.manager->getRelationSnapshotEntityManager(), false);
    }) << loaded;
    QTest::newRow("revert by reading anew") << Steps(reloadAfterLocalChanges) << loaded;
    QTest::newRow("another session moves a member")
        << Steps(anotherSessionMoves) << QStringList{"1>10", "2>11", "3>11"};
    // Replaces the object of user 1 without naming any relation; his membership must be found
    // through the new object.
    QTest::newRow("another object of a held user") << Steps([](Site& s) {
        s.manager->loadEntites(EntityManager::EntitySet{user(1, QStringLiteral("renamed"))}, true);
    }) << loaded;
    QTest::newRow("persisted new member") << Steps(persistNewMember) << QStringList{"1>10", "2>10", "3>11", "50>11"};
}

void tst_EntityManagerRelationIndex::indexAgreesWithTheHeldRelations()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, memberships);
    Site site;
    steps(site);
    const auto type = Membership::type;
    // A relation is entered once under each end, so "1>10" is expected twice in both the held
    // relations and the index. A single entry would mean that one end was not kept up.
    QStringList twice;
    for (const QString& pair : memberships)
        twice << pair << pair;
    twice.sort();
    QCOMPARE(Access::heldRelations(*site.manager, type), twice);
    QCOMPARE(Access::indexEntries(*site.manager, type), twice);
    QCOMPARE(site.answeredFrom(true), memberships);
    QCOMPARE(site.answeredFrom(false), memberships);
    // Compares the walk over the index and the question owner by owner with the same expectation,
    // so a difference between the two also shows.
    for (const bool usersSide : {true, false}) {
        const QList<int> expected = site.withoutMembership(usersSide, memberships);
        QCOMPARE(site.unrelated(usersSide, true), expected);
        QCOMPARE(site.unrelated(usersSide, false), expected);
    }
    // The snapshot keeps what was loaded, whatever the store did since.
    const auto snapshot = site.manager->getRelationSnapshotEntityManager();
    // Guards against steps that reach through to the snapshot: its index must still have both
    // entries of the three loaded memberships, even after a revert has copied from it.
    QCOMPARE(Access::indexEntries(*snapshot, type), (QStringList{"1>10", "1>10", "2>10", "2>10", "3>11", "3>11"}));
}

QTEST_GUILESS_MAIN(tst_EntityManagerRelationIndex)
#include "tst_EntityManagerRelationIndex.moc"
