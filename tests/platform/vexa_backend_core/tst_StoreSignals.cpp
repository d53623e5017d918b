// Change delivery through the hub and editing locks in the database, on
// SQLite and PostgreSQL.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/User.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using backend::EntitySignalHub;
using backend::ResourceLockStore;
using backend::StoreEntityService;
using common::LockableResource;
using common::Predicate;
using common::ResourceLockType;

namespace {

// Holds what one handler call received, so that a test can compare it afterwards. The ids are
// copied out of the entities, and the thread pointer is only compared, never followed.
struct Delivery
{
    int kind;
    QList<int> ids;
    QThread* thread;
};

// The id needs no stored user behind it: the lock tests use 42, 7 and 8 without creating any.
LockableResource userLock(int id)
{
    return {LockableResource::EntityKind, db::EntityType::User, id};
}

} // namespace

// Handlers run on the hub's thread, not on the test's. A test therefore subscribes, commits, calls
// waitUntilDelivered and only then reads what the handlers noted; reading earlier would race with
// them.
class tst_StoreSignals : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deliversInCommitOrderOnItsOwnThread();
    void deliversOnlyWhatMatches();
    void aTypeSubscriberIsToldWithoutSnapshots();
    void removalIsJudgedBeforeRemoval();
    void relationChangesAreDelivered();
    void removedEntityAnnouncesItsRelations();
    void committingNeverWaitsForASubscriber();
    void lockConflicts_data();
    void lockConflicts();
    void lockLifecycle();

private:
    std::shared_ptr<db::User> storeUser(const QString& name, bool guest = false);
    // Made first and reset last, because the store works on its connection.
    std::unique_ptr<StoreTestDatabase> database;
    std::shared_ptr<EntitySignalHub> hub;
    std::shared_ptr<StoreEntityService> store;
    QList<Delivery> deliveries;
    // Guards deliveries while a recorder appends to it. The test functions read the list without
    // this lock, which holds only because they wait for the hub first.
    std::mutex deliveriesMutex;
    EntitySignalHub::EntityHandler recorder();
};

// Runs before every test function and data row. The store is created with the hub, which is how
// its commits reach the handlers subscribed there.
void tst_StoreSignals::init()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    hub = std::make_shared<EntitySignalHub>();
    store = StoreEntityService::create(hub);
    store->setConnection(database->data());
    // Qt Test uses one object for the whole run, so the records of an earlier test would still be
    // here.
    deliveries.clear();
}

// Takes things down in the reverse order of their use: the store goes before the database it is
// connected to.
void tst_StoreSignals::cleanup()
{
    store.reset();
    hub.reset();
    database.reset();
}

// Serves entity and type subscriptions alike. A type subscriber is handed no entities, so its
// record has an empty id list. The handler captures the test object, which outlives each single
// test function.
EntitySignalHub::EntityHandler tst_StoreSignals::recorder()
{
    return [this](int kind, db::EntityType, const QList<std::shared_ptr<db::Entity>>& entities) {
        QList<int> ids;
        for (const auto& entity : entities)
            ids << entity->getId();
        // Taken after the ids are collected, so that the lock covers just the append.
        std::lock_guard<std::mutex> lock(deliveriesMutex);
        deliveries << Delivery{kind, ids, QThread::currentThread()};
    };
}

// Each call is a commit of its own and so gives one Persisted delivery to a subscriber that
// matches. The returned object is the persisted one, so its id can be compared with the delivered
// ids.
std::shared_ptr<db::User> tst_StoreSignals::storeUser(const QString& name, bool guest)
{
    auto user = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
    user->setDisplayName(name);
    user->setIsGuest(guest);
    store->persist(db::EntityType::User, user);
    return user;
}

void tst_StoreSignals::deliversInCommitOrderOnItsOwnThread()
{
    // Subscribed before the first commit, as Ann's Persisted is among the expected deliveries.
    // Kinds are combined as bits.
    hub->subscribeEntities(QUuid::createUuid(), {db::EntityType::User}, common::ConstantPredicate::All,
                           EntitySignalHub::Persisted | EntitySignalHub::Updated, recorder());
    auto ann = storeUser(QStringLiteral("Ann"));
    ann->setDisplayName(QStringLiteral("Anne"));
    store->update(db::EntityType::User, ann);
    auto bob = storeUser(QStringLiteral("Bob"));
    QVERIFY(hub->waitUntilDelivered(5000));

    QCOMPARE(deliveries.size(), 3);
    // Three commits give three deliveries of one id each: Ann's two changes are neither merged nor
    // swapped, and Bob comes last.
    const QList<QPair<int, int>> expected = {{EntitySignalHub::Persisted, ann->getId()},
                                             {EntitySignalHub::Updated, ann->getId()},
                                             {EntitySignalHub::Persisted, bob->getId()}};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(deliveries.at(i).kind, expected.at(i).first);
        QCOMPARE(deliveries.at(i).ids, QList<int>{expected.at(i).second});
        QCOMPARE(deliveries.at(i).thread, hub->deliveryThread());
        // Checked besides the comparison above, which alone would also hold if the hub delivered
        // on the committing thread and named that one.
        QVERIFY(deliveries.at(i).thread != QThread::currentThread());
    }
}

void tst_StoreSignals::deliversOnlyWhatMatches()
{
    const QUuid token = QUuid::createUuid();
    // The filter is applied to each entity, not to the commit as a whole: of the guest and the
    // staff member persisted together below, only the guest may arrive.
    hub->subscribeEntities(token, {db::EntityType::User}, Predicate(Predicate::Equal, db::User::IsGuest, true),
                           EntitySignalHub::Persisted, recorder());
    auto set = std::make_shared<common::DataSet>();
    auto guest = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
    guest->setIsGuest(true);
    auto staff = store->create(db::EntityType::User);
    set->addEntities({guest, staff}, common::DataSet::createdTag);
    store->persistDataSet(set);
    storeUser(QStringLiteral("Another guest"), true);
    // Waits before unsubscribing, so that the count below does not depend on what happens to
    // deliveries still pending at that moment.
    QVERIFY(hub->waitUntilDelivered(5000));
    QVERIFY(hub->unsubscribe(token));
    // A guest again, so the filter would let it through: only the ended subscription keeps it out.
    // The wait that follows gives a wrong delivery the time to show up.
    storeUser(QStringLiteral("After the end"), true);
    QVERIFY(hub->waitUntilDelivered(5000));

    // One delivery comes from the data set and one from "Another guest".
    QCOMPARE(deliveries.size(), 2);
    QCOMPARE(deliveries.first().ids, QList<int>{guest->getId()});
}

// Only the kind reaches it, once per commit, and the store loads nothing
// for it; a snapshot subscriber of the same type still gets its entities.
void tst_StoreSignals::aTypeSubscriberIsToldWithoutSnapshots()
{
    hub->subscribeTypes(QUuid::createUuid(), {db::EntityType::User},
                        EntitySignalHub::Persisted | EntitySignalHub::Updated, recorder());
    // The two questions are separate for each type: a type subscription makes the hub want a
    // notice of users but no entities, and leaves departments unwanted.
    QVERIFY(hub->wantsNotice(db::EntityType::User));
    QVERIFY(!hub->wantsEntities(db::EntityType::User));
    QVERIFY(!hub->wantsNotice(db::EntityType::Department));
    auto ann = storeUser(QStringLiteral("Ann"));
    ann->setDisplayName(QStringLiteral("Anne"));
    store->update(db::EntityType::User, ann);
    QVERIFY(hub->waitUntilDelivered(5000));
    QCOMPARE(deliveries.size(), 2);
    QCOMPARE(deliveries.at(0).kind, int(EntitySignalHub::Persisted));
    QCOMPARE(deliveries.at(1).kind, int(EntitySignalHub::Updated));
    QCOMPARE(deliveries.at(0).ids + deliveries.at(1).ids, QList<int>{});

    // Nothing is pending after the wait, so the count starts at 0 again. The type subscription
    // stays in force, which is why Bob alone brings two deliveries below.
    deliveries.clear();
    hub->subscribeEntities(QUuid::createUuid(), {db::EntityType::User}, common::ConstantPredicate::All,
                           EntitySignalHub::Persisted, recorder());
    auto bob = storeUser(QStringLiteral("Bob"));
    QVERIFY(hub->waitUntilDelivered(5000));
    QCOMPARE(deliveries.size(), 2);
    QList<QList<int>> ids{deliveries.at(0).ids, deliveries.at(1).ids};
    // The order of two subscribers within one commit is not part of the test. Sorting puts the
    // empty list of the type subscriber before the list with Bob's id.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<QList<int>>{{}, {bob->getId()}}));
}

void tst_StoreSignals::removalIsJudgedBeforeRemoval()
{
    auto department = std::static_pointer_cast<db::Department>(store->create(db::EntityType::Department));
    department->setName(QStringLiteral("Closing"));
    store->persist(db::EntityType::Department, department);
    // Subscribed after the department is stored. The name filter has to hold for Removed as well
    // as for Removing, so the match cannot rest on looking the department up after it is gone.
    hub->subscribeEntities(QUuid::createUuid(), {db::EntityType::Department},
                           Predicate(Predicate::Equal, db::Department::Name, QStringLiteral("Closing")),
                           EntitySignalHub::Removing | EntitySignalHub::Removed, recorder());
    store->remove(db::EntityType::Department, department);
    QVERIFY(hub->waitUntilDelivered(5000));
    QCOMPARE(deliveries.size(), 2);
    QCOMPARE(deliveries.at(0).kind, int(EntitySignalHub::Removing));
    QCOMPARE(deliveries.at(1).kind, int(EntitySignalHub::Removed));
    // The test's own object still has its id after the removal.
    QCOMPARE(deliveries.at(1).ids, QList<int>{department->getId()});
}

void tst_StoreSignals::relationChangesAreDelivered()
{
    auto department = std::static_pointer_cast<db::Department>(store->create(db::EntityType::Department));
    store->persist(db::EntityType::Department, department);
    auto ann = storeUser(QStringLiteral("Ann"));
    auto bob = storeUser(QStringLiteral("Bob"));
    // validFrom belongs to the link, not to the user or the department, so the field is built from
    // the relation's descriptor and handle.
    const auto validFrom = common::Field::RelationField(
        *db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(
            int(db::RelationType::DepartmentUserRelation)),
        db::toString(db::DepartmentUserRelation::UsersHandle), QStringLiteral("validFrom"));
    // Filled on the delivery thread without a lock, so it may be read only after the wait.
    QList<QPair<int, QPair<int, int>>> seen;
    // Moved is asked for although none is expected: if the hub sent one, it would appear in seen
    // and fail the comparison.
    hub->subscribeRelations(QUuid::createUuid(), {db::RelationType::DepartmentUserRelation},
                            Predicate(Predicate::GreaterOrEqual, validFrom, QDate(2024, 1, 1)),
                            EntitySignalHub::Linked | EntitySignalHub::Unlinked | EntitySignalHub::Moved,
                            [&](int kind, db::RelationType, const QList<common::RelationWithKeys>& relations) {
                                for (const auto& r : relations)
                                    seen << qMakePair(kind, qMakePair(r.firstId, r.secondId));
                            });
    // Returns the relation because unlinking needs the very link that was made.
    const auto link = [&](const std::shared_ptr<db::User>& user, const QDate& from) {
        auto relation = std::make_shared<db::DepartmentUserRelation>();
        relation->setValidFrom(from);
        store->linkRelation(db::DepartmentUserRelation::UsersHandle, department, user, relation);
        return relation;
    };
    link(ann, QDate(2020, 1, 1)); // does not match
    // The 1st of March 2024 is not before the filter's 1st of January 2024, so both this link and
    // its end are delivered.
    auto current = link(bob, QDate(2024, 3, 1));
    store->unlinkRelation(db::DepartmentUserRelation::UsersHandle, department, bob, current, true, false, QDateTime());
    QVERIFY(hub->waitUntilDelivered(5000));
    // The keys come as user, then department, although linkRelation and unlinkRelation are given
    // the department first.
    const QList<QPair<int, QPair<int, int>>> expected = {
        {EntitySignalHub::Linked, {bob->getId(), department->getId()}},
        {EntitySignalHub::Unlinked, {bob->getId(), department->getId()}}};
    QCOMPARE(seen, expected);
}

// The foreign keys delete the rows with the entity: they are read before.
void tst_StoreSignals::removedEntityAnnouncesItsRelations()
{
    // An access group keeps no history: its links go with it.
    auto group = std::static_pointer_cast<db::AccessGroup>(store->create(db::EntityType::AccessGroup));
    store->persist(db::EntityType::AccessGroup, group);
    auto ann = storeUser(QStringLiteral("Ann"));
    store->linkRelation(db::AccessGroupUserRelation::UsersHandle, group, ann,
                        std::make_shared<db::AccessGroupUserRelation>());
    QList<QPair<int, int>> unlinked;
    // Only Unlinked is asked for, and the test never unlinks anything itself: the one expected
    // delivery must come out of removing the group.
    hub->subscribeRelations(QUuid::createUuid(), {db::RelationType::AccessGroupUserRelation},
                            common::ConstantPredicate::All, EntitySignalHub::Unlinked,
                            [&](int, db::RelationType, const QList<common::RelationWithKeys>& relations) {
                                for (const auto& r : relations)
                                    unlinked << qMakePair(r.firstId, r.secondId);
                            });
    store->remove(db::EntityType::AccessGroup, group);
    QVERIFY(hub->waitUntilDelivered(5000));
    QCOMPARE(unlinked, (QList<QPair<int, int>>{{ann->getId(), group->getId()}}));
}

void tst_StoreSignals::committingNeverWaitsForASubscriber()
{
    // entered counts the handler calls that have begun, and release holds each of them until the
    // test lets it go.
    QSemaphore entered;
    QSemaphore release;
    hub->subscribeEntities(QUuid::createUuid(), {db::EntityType::User}, common::ConstantPredicate::All,
                           EntitySignalHub::Persisted, [&](int, db::EntityType, const auto&) {
                               entered.release();
                               release.acquire();
                           });
    storeUser(QStringLiteral("First"));
    QVERIFY(entered.tryAcquire(1, 5000)); // the subscriber now blocks the hub
    QElapsedTimer timer;
    timer.start();
    // The permits are given only after this loop, on this same thread. A commit that waited for
    // the handler would therefore hang here for good; the timer catches waits that end by
    // themselves.
    for (int i = 0; i < 5; ++i)
        storeUser(QStringLiteral("More %1").arg(i));
    QVERIFY(timer.elapsed() < 5000);
    // One permit for "First" and five for the loop. With fewer, the delivery thread would stay
    // blocked and the wait below would fail.
    release.release(6);
    QVERIFY(hub->waitUntilDelivered(5000));
    // The entry of "First" was taken above, so five remain: no commit made meanwhile was lost.
    QVERIFY(entered.tryAcquire(5, 5000));
}

// Each row has Alice hold a lock on user 42 and then asks for another, either as Bob or as Alice
// herself.
void tst_StoreSignals::lockConflicts_data()
{
    QTest::addColumn<ResourceLockType>("held");
    QTest::addColumn<bool>("sameHolder");
    QTest::addColumn<ResourceLockType>("requested");
    QTest::addColumn<bool>("granted");
    const auto read = ResourceLockType::Read;
    const auto write = ResourceLockType::Write;
    QTest::newRow("readers share") << read << false << read << true;
    QTest::newRow("a writer waits for a reader") << read << false << write << false;
    QTest::newRow("a reader waits for a writer") << write << false << read << false;
    QTest::newRow("writers exclude each other") << write << false << write << false;
    // The one row with the same holder: a holder's own lock does not stand in its way.
    QTest::newRow("own read lock becomes a write lock") << read << true << write << true;
}

void tst_StoreSignals::lockConflicts()
{
    QFETCH(ResourceLockType, held);
    QFETCH(bool, sameHolder);
    QFETCH(ResourceLockType, requested);
    QFETCH(bool, granted);
    // Works through the store's connections and transactions, hence on this test's database. The
    // real clock will do, as no lock has to expire here.
    ResourceLockStore locks(store->connections(), store->transactions(), backend::systemClock());
    const ResourceLockStore::Holder alice{QStringLiteral("token-a"), QStringLiteral("Alice")};
    const ResourceLockStore::Holder bob{QStringLiteral("token-b"), QStringLiteral("Bob")};
    // Alice's lock on 7 is never asked for again. It is there so that the conflicts below can be
    // seen to name 42 alone.
    QVERIFY(locks.acquire({{userLock(42), held}, {userLock(7), ResourceLockType::Write}}, alice));
    const auto& other = sameHolder ? alice : bob;
    // All or nothing: the free resource 8 is not taken either when 42 is refused.
    QCOMPARE(locks.acquire({{userLock(8), requested}, {userLock(42), requested}}, other), granted);
    QCOMPARE(locks.locksOf(db::EntityType::User).contains(8), granted);
    // Only asks and takes nothing. After a granted request, the new holder has or shares the lock,
    // so no conflict is left.
    const auto conflicts = locks.conflictingHolders({{userLock(42), requested}}, other);
    QCOMPARE(conflicts.isEmpty(), granted);
    if (!granted)
        QCOMPARE(conflicts, (QSet<QPair<QString, QString>>{{userLock(42).toString(), QStringLiteral("Alice")}}));
}

void tst_StoreSignals::lockLifecycle()
{
    // Time stands still unless the test moves it: the store's clock reads this variable by
    // reference.
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    ResourceLockStore locks(store->connections(), store->transactions(), [&] { return now; });
    int changes = 0;
    // The count is compared right after each call, so the callback must have run before the call
    // returns.
    locks.onChanged([&] { ++changes; });
    const ResourceLockStore::Holder alice{QStringLiteral("token-a"), QStringLiteral("Alice")};
    const ResourceLockStore::Holder bob{QStringLiteral("token-b"), QStringLiteral("Bob")};
    const ResourceLockStore::LockMap write{{userLock(42), ResourceLockType::Write}};
    // Counted from the start, Alice locks at 0 and renews at 100, Bob is refused at 200 and
    // succeeds at 221. Without the renewal her lock would have ended at 120 and Bob's first try
    // would succeed.
    const auto seconds = [&](int s) { now = now.addSecs(s); };

    QVERIFY(locks.acquire(write, alice));
    QCOMPARE(changes, 1);
    seconds(100);
    QVERIFY(locks.renew(write, alice));
    QCOMPARE(changes, 1); // a renewal changes nobody's view
    seconds(100);
    QVERIFY(!locks.acquire(write, bob)); // renewed 100 s ago: still Alice's
    seconds(21);
    // Expired 120 s after the renewal: no longer in anyone's way, even before it is purged.
    QVERIFY(locks.conflictingHolders(write, bob).isEmpty());
    QVERIFY(locks.locksOf(db::EntityType::User).isEmpty());
    QVERIFY(locks.acquire(write, bob));
    QCOMPARE(locks.locksOf(db::EntityType::User), (QMap<int, QString>{{42, QStringLiteral("Bob")}}));
    // Bob's refused try added nothing, and taking over an expired lock counts as one change, not
    // two.
    QCOMPARE(changes, 2);
    // A renewal does not win back a lock that has passed to someone else.
    QVERIFY(!locks.renew(write, alice));
    locks.release(write, bob);
    QCOMPARE(changes, 3);
    QVERIFY(locks.locksOf(db::EntityType::User).isEmpty());
    // Succeeds at the same moment, as the release frees the lock without waiting for expiry. It
    // also leaves a lock of Alice in the table for the query below to search.
    QVERIFY(locks.acquire(write, alice));

    // Holders are known by a digest of their token, never the token itself.
    QSqlQuery query = backend::SqlRunner::run(
        store->connections().database(),
        QStringLiteral("SELECT COUNT(*) FROM vexa_resource_locks WHERE holder_token = ?"), {alice.token});
    // COUNT returns a row even when nothing matches, so the answer is in its value.
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

QTEST_MAIN(tst_StoreSignals)
#include "tst_StoreSignals.moc"
