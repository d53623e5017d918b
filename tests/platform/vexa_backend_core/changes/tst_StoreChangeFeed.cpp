// Two stores on one database stand for two workstations: what one commits
// reaches the other's hub as its own changes, on SQLite and PostgreSQL.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/ChangeAnnouncer.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Relation.h"
#include "sarvik/db/User.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

using namespace sarvik;
using backend::ChangeLog;
using backend::ChangeRecord;
using backend::EntitySignalHub;
using backend::ResourceLockStore;
using backend::StoreEntityService;
using common::Predicate;

namespace {

// Another workstation hears a commit within a second; the bound leaves a
// sanitizer build on a busy machine and a slow disk its margin.
constexpr int HeardWithinMs = 5000;

constexpr int allEntityKinds = EntitySignalHub::Persisted | EntitySignalHub::Updated | EntitySignalHub::Removing
    | EntitySignalHub::Removed | EntitySignalHub::HistoricChanged;
constexpr int allRelationKinds = EntitySignalHub::Linked | EntitySignalHub::Unlinked
    | EntitySignalHub::RelationHistoricChanged | EntitySignalHub::Moved;

QString describe(const common::RelationWithKeys& r)
{
    const auto relation = std::static_pointer_cast<db::DepartmentUserRelation>(r.relation);
    QString text =
        QStringLiteral("%1-%2 from %3").arg(r.firstId).arg(r.secondId).arg(relation->getValidFrom().toString());
    if (const auto* old = r.getOldRelation())
        text += QStringLiteral(" was ") + describe(*old);
    return text;
}

// A workstation: its store and what its hub's subscribers were told.
struct Workstation
{
    // Declared before the hub and the store, so they outlive the feed's and
    // the hub's threads that still deliver while a workstation goes.
    std::mutex mutex;
    QStringList heard;
    int reloads = 0;
    std::shared_ptr<EntitySignalHub> hub = std::make_shared<EntitySignalHub>();
    std::shared_ptr<StoreEntityService> store = StoreEntityService::create(hub);

    explicit Workstation(const common::DatabaseConnectionData& data)
    {
        store->setConnection(data);
        // Guests are left out: the removal is judged by the removed snapshot.
        hub->subscribeEntities(
            QUuid::createUuid(), {db::EntityType::User}, Predicate(Predicate::Equal, db::User::IsGuest, false),
            allEntityKinds, [this](int kind, db::EntityType type, const QList<std::shared_ptr<db::Entity>>& list) {
                QStringList names;
                for (const auto& entity : list)
                    names << QStringLiteral("%1 %2")
                                 .arg(entity->getId())
                                 .arg(std::static_pointer_cast<db::User>(entity)->getDisplayName());
                hear(QStringLiteral("entity %1 %2: %3").arg(kind).arg(int(type)).arg(names.join(", ")));
            });
        hub->subscribeRelations(QUuid::createUuid(), {db::RelationType::DepartmentUserRelation},
                                common::ConstantPredicate::All, allRelationKinds,
                                [this](int kind, db::RelationType, const QList<common::RelationWithKeys>& records) {
                                    QStringList texts;
                                    for (const auto& r : records)
                                        texts << describe(r);
                                    hear(QStringLiteral("relation %1: %2").arg(kind).arg(texts.join(", ")));
                                });
        hub->subscribeReload(QUuid::createUuid(), [this] {
            std::lock_guard<std::mutex> lock(mutex);
            ++reloads;
        });
    }

    void hear(const QString& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        heard << text;
    }
    QStringList told()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return heard;
    }
    int reloadCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reloads;
    }
    // Everything committed so far has reached the subscribers.
    bool settled(int timeoutMs)
    {
        return store->changeFeed().waitUntilCaughtUp(timeoutMs) && hub->waitUntilDelivered(timeoutMs);
    }
    std::shared_ptr<db::User> user(const QString& name, bool guest = false)
    {
        auto user = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
        user->setDisplayName(name);
        user->setIsGuest(guest);
        return user;
    }
};

// A feed held inside the announcement of the first commit it hears, until released. Shared with the handler, which
// stays registered after the test function.
struct HeldAnnouncement
{
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> first{true};
};

std::shared_ptr<HeldAnnouncement> holdTheFirstAnnouncement(backend::ChangeFeed& feed)
{
    auto held = std::make_shared<HeldAnnouncement>();
    feed.onRemoteCommit([held](const QList<ChangeRecord>&) {
        if (!held->first.exchange(false))
            return;
        held->entered.release();
        held->release.acquire();
    });
    return held;
}

} // namespace

class tst_StoreChangeFeed : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theOtherHearsWhatALocalSubscriberHears();
    void aThousandChangesArriveInOrderOnce();
    void aLostListeningConnectionCatchesUp();
    void changesMadeWhileCutOffAllArrive();
    void aCommitThatCannotBeToldReloads();
    void aStoreGoesWithItsOwnerWhileItsFeedReads();
    void aRolledBackSaveIsNeverHeard();
    void aCommitLargerThanAChunkArrivesWhole_data();
    void aCommitLargerThanAChunkArrivesWhole();
    void pruningPastTheLastSeenRowReloadsOnce();
    void pruningKeepsWhatIsYoungerThanTheRetention();
    void lockChangesAreLogged();
    void removedTextsArriveAsWritten();
    void aFieldSetAloneIsHeardAsAnUpdate();
    void aFailedLogWriteUndoesTheSave_data();
    void aFailedLogWriteUndoesTheSave();
    void idsAreWrittenCompactly_data();
    void idsAreWrittenCompactly();
    void relationRecordsKeepTheirText();
    void aRelationIsMatchedOnTheEntityItsHandleLeadsTo();

private:
    std::unique_ptr<StoreTestDatabase> database;
    std::unique_ptr<Workstation> a, b;
};

void tst_StoreChangeFeed::init()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    a = std::make_unique<Workstation>(database->data());
    b = std::make_unique<Workstation>(database->data());
}

void tst_StoreChangeFeed::cleanup()
{
    a.reset();
    b.reset();
    database.reset();
}

// Each step on A reaches B within a second, with the batches A's own
// subscribers get: snapshots, removed snapshots tested by the predicate,
// relation records with their old record. B's own save is heard once on each.
void tst_StoreChangeFeed::theOtherHearsWhatALocalSubscriberHears()
{
    StoreEntityService& store = *a->store;
    std::mutex mutex;
    QList<QList<ChangeRecord>> commits;
    b->store->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        std::lock_guard<std::mutex> lock(mutex);
        commits << commit;
    });
    auto department = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    auto ann = a->user(QStringLiteral("Ann"));
    auto guest = a->user(QStringLiteral("Guest"), true);
    auto bob = a->user(QStringLiteral("Bob"));
    auto relation = std::make_shared<db::DepartmentUserRelation>();
    relation->setValidFrom(QDate(2024, 3, 1));
    const QList<std::function<void()>> steps{
        [&] {
            store.persistAll(db::EntityType::User, {ann, guest, bob});
        },
        [&] {
            ann->setDisplayName(QStringLiteral("Anne"));
            store.update(db::EntityType::User, ann);
        },
        [&] {
            auto set = std::make_shared<common::DataSet>(); // two types, one commit
            set->addEntities({department, a->user(QStringLiteral("Dora"))}, common::DataSet::createdTag);
            store.persistDataSet(set);
            store.linkRelation(db::DepartmentUserRelation::UsersHandle, department, ann, relation);
        },
        [&] {
            auto moved = std::make_shared<db::DepartmentUserRelation>();
            moved->setValidFrom(QDate(2024, 4, 1));
            store.relinkRelation(db::DepartmentUserRelation::UsersHandle, department, ann, bob, relation, moved);
        },
        [&] { store.remove(db::EntityType::User, guest); },
        [&] { store.remove(db::EntityType::User, ann); },
    };
    for (int i = 0; i < steps.size(); ++i) {
        steps.at(i)();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(a->settled(5000));
        QVERIFY2(b->settled(HeardWithinMs) && timer.elapsed() < HeardWithinMs,
                 qPrintable(QStringLiteral("step %1").arg(i)));
        QCOMPARE(b->told(), a->told());
    }
    QCOMPARE(a->told().filter(QStringLiteral("Guest")), QStringList());
    QCOMPARE(b->told().filter(QStringLiteral("relation 8:")).size(), 1); // the move, with the old record
    {
        // One call per commit, its rows known by the first one's id.
        std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(commits.size(), steps.size() + 1); // the department and its link are two saves
        for (const auto& commit : qAsConst(commits)) {
            for (const ChangeRecord& record : commit)
                QCOMPARE(record.commitId, commit.first().id);
        }
        QVERIFY(std::any_of(commits.begin(), commits.end(), [](const auto& commit) { return commit.size() > 1; }));
    }
    // Updated, then closed: removing, removed, historic changed.
    QCOMPARE(b->told().filter(QStringLiteral(": %1 Anne").arg(ann->getId())).size(), 4);

    // B's own save: once on B (its own), once on A (another's).
    const int onA = a->told().size();
    const int onB = b->told().size();
    b->store->persist(db::EntityType::User, b->user(QStringLiteral("Carl")));
    QVERIFY(b->settled(5000));
    QVERIFY(a->settled(5000));
    QTest::qWait(2 * backend::ChangeFeed::PollIntervalMs); // another look finds nothing more
    QVERIFY(b->settled(5000));
    QCOMPARE(b->told().mid(onB), a->told().mid(onA));
    QCOMPARE(b->told().size(), onB + 1);
    QCOMPARE(a->reloadCount() + b->reloadCount(), 0);
}

void tst_StoreChangeFeed::aThousandChangesArriveInOrderOnce()
{
    QList<int> heard;
    std::mutex mutex;
    b->store->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const ChangeRecord& record : commit)
            heard << record.ids;
    });
    QList<int> saved;
    for (int i = 0; i < 1000; ++i) {
        auto user = a->user(QStringLiteral("User %1").arg(i));
        a->store->persist(db::EntityType::User, user);
        saved << user->getId();
    }
    QVERIFY(b->settled(5000));
    std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(heard, saved);
}

void tst_StoreChangeFeed::aLostListeningConnectionCatchesUp()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("PostgreSQL's listening connection");
    auto& feed = b->store->changeFeed();
    QTRY_VERIFY(feed.listenerProcessId() != 0);
    const qint64 pid = feed.listenerProcessId();
    QSqlQuery cut = backend::SqlRunner::run(a->store->connections().database(),
                                            QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    QVERIFY(cut.next() && cut.value(0).toBool());
    const int before = b->told().size();
    QStringList expected;
    for (int i = 0; i < 50; ++i) {
        auto user = a->user(QStringLiteral("Cut %1").arg(i));
        a->store->persist(db::EntityType::User, user);
        expected << QStringLiteral("entity 1 %1: %2 Cut %3").arg(int(db::EntityType::User)).arg(user->getId()).arg(i);
    }
    QTRY_COMPARE_WITH_TIMEOUT(b->told().size(), before + 50, 10000);
    QCOMPARE(b->told().mid(before), expected);
    QVERIFY(feed.listenerProcessId() != 0 && feed.listenerProcessId() != pid);
}

// As a network drop or a server restart looks to B: every connection B's
// store has is ended by the server, the feed's and the one its announcements
// read over included, while A goes on saving. Each of A's saves reaches B's
// listeners, once.
void tst_StoreChangeFeed::changesMadeWhileCutOffAllArrive()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("PostgreSQL's connections");
    const QString userType = QString::number(int(db::EntityType::User));
    const auto persisted = [&](const std::shared_ptr<db::User>& user) {
        return QStringLiteral("entity 1 %1: %2 %3").arg(userType).arg(user->getId()).arg(user->getDisplayName());
    };
    // B's announcements have read over their connection before the cut.
    auto first = a->user(QStringLiteral("Before"));
    a->store->persist(db::EntityType::User, first);
    QVERIFY(b->settled(5000));
    QCOMPARE(b->told(), QStringList{persisted(first)});
    auto& feed = b->store->changeFeed();
    const qint64 listener = feed.listenerProcessId();
    QVERIFY(listener != 0);
    const QSqlDatabase own = a->store->connections().database();
    QSqlQuery cut = backend::SqlRunner::run(
        own,
        QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                       "current_database() AND pid <> pg_backend_pid()"));
    QVERIFY(cut.next() && cut.value(0).toInt() >= 3); // B's three and A's feed
    QStringList expected{persisted(first)};
    for (int i = 0; i < 5; ++i) {
        auto user = a->user(QStringLiteral("Cut %1").arg(i));
        a->store->persist(db::EntityType::User, user);
        expected << persisted(user);
    }
    // B's own thread has not used its connection since: it is asked nothing.
    const qint64 newest = ChangeLog::newestId(a->store->connections());
    QTRY_VERIFY_WITH_TIMEOUT(feed.lastSeenId() >= newest, 15000);
    QVERIFY(b->hub->waitUntilDelivered(5000));
    QCOMPARE(b->told(), expected);
    QVERIFY(feed.listenerProcessId() != listener);
    QCOMPARE(b->reloadCount(), 0);
}

// A listener that cannot take a commit while the store is reachable: the
// commit is not skipped silently, every listener reads everything anew.
void tst_StoreChangeFeed::aCommitThatCannotBeToldReloads()
{
    bool failed = false;
    b->store->changeFeed().onRemoteCommit([&failed](const QList<ChangeRecord>&) {
        if (!std::exchange(failed, true))
            throw std::runtime_error("cannot take it");
    });
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Refused")));
    QVERIFY(b->settled(5000));
    QCOMPARE(b->reloadCount(), 1);
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Taken")));
    QVERIFY(b->settled(5000));
    QCOMPARE(b->reloadCount(), 1);
    QCOMPARE(b->told().filter(QStringLiteral("Taken")).size(), 1);
}

// B's feed reads A's save for its subscribers while another session holds
// the table from readers, and B's owner lets go of the workstation then: the
// store goes with it, after its feed. Were the store kept by the read, it
// would end on the feed's thread inside its own announcement, which cannot
// wait for itself, and its subscribers would be told after they had gone.
void tst_StoreChangeFeed::aStoreGoesWithItsOwnerWhileItsFeedReads()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("A read waits for a table lock on PostgreSQL only");
    // B is held in the announcement of a first save until the table is held.
    const auto held = holdTheFirstAnnouncement(b->store->changeFeed());
    auto released = qScopeGuard([&] { held->release.release(); });
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Seen")));
    QVERIFY(held->entered.tryAcquire(1, 30000));
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Read while held")));
    const QString session = QStringLiteral("holding-reads");
    auto removed = qScopeGuard([&] { QSqlDatabase::removeDatabase(session); });
    QSqlDatabase holder = common::DatabaseConnectionStore::open(database->data(), session);
    const QString users = a->store->mapping().entityClass(int(db::EntityType::User))->table->name;
    QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN"))
            && QSqlQuery(holder).exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(users)));
    released.dismiss();
    held->release.release();
    QTRY_VERIFY_WITH_TIMEOUT(StoreTestDatabase::lockAwaited(holder), 30000);

    // Letting go waits for the feed, which waits for the table: on a thread of its own.
    const std::weak_ptr<StoreEntityService> store = b->store;
    std::thread owner([this] { b.reset(); });
    const bool gone = QTest::qWaitFor([&] { return store.expired(); }, 30000);
    QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
    owner.join();
    QVERIFY(gone);
}

// What a rolled-back transaction logged is never told, and the thread's next
// commit is told as usual.
void tst_StoreChangeFeed::aRolledBackSaveIsNeverHeard()
{
    QStringList heard;
    std::mutex mutex;
    b->store->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const ChangeRecord& record : commit)
            heard << ChangeLog::compactIds(record.ids);
    });
    int rolledBack = 0;
    {
        backend::Transaction transaction(a->store->transactions());
        auto user = a->user(QStringLiteral("Rolled back"));
        a->store->persist(db::EntityType::User, user);
        rolledBack = user->getId();
    }
    auto kept = a->user(QStringLiteral("Kept"));
    a->store->persist(db::EntityType::User, kept);
    QVERIFY(a->settled(5000));
    QVERIFY(b->settled(5000));
    QVERIFY(rolledBack != kept->getId());
    std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(heard, QStringList{QString::number(kept->getId())});
    QCOMPARE(b->told().filter(QStringLiteral("Rolled back")), QStringList());
}

void tst_StoreChangeFeed::aCommitLargerThanAChunkArrivesWhole_data()
{
    QTest::addColumn<int>("before"); // rows of the small commit read in the same chunk
    QTest::addColumn<int>("rows");
    const int chunk = backend::ChangeFeed::ChunkRows;
    QTest::newRow("a chunk and 20") << 0 << chunk + 20;
    QTest::newRow("a chunk and 20, right after a small commit") << 3 << chunk + 20;
    QTest::newRow("two and a half chunks") << 0 << chunk * 5 / 2;
    QTest::newRow("two and a half chunks, right after a small commit") << 3 << chunk * 5 / 2;
}

// A commit of more rows than the feed reads at once is told in one call with
// all its rows, before the commit after it, also when the chunk that reaches
// it starts with a smaller commit.
void tst_StoreChangeFeed::aCommitLargerThanAChunkArrivesWhole()
{
    QFETCH(int, before);
    QFETCH(int, rows);
    // B is held in the announcement of a first save while A commits the
    // rest, so that B reads them in one go.
    QSemaphore entered, release;
    QList<QList<int>> calls;
    std::mutex mutex;
    b->store->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        QList<int> ids;
        for (const ChangeRecord& record : commit)
            ids << record.ids;
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            first = calls.isEmpty();
            calls << ids;
        }
        if (first) {
            entered.release();
            release.acquire();
        }
    });
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Held")));
    QVERIFY(entered.tryAcquire(1, 5000));
    const auto commitRows = [&](int from, int count) {
        QList<int> ids;
        backend::Transaction transaction(a->store->transactions());
        for (int id = from; id < from + count; ++id) {
            a->store->changeLog().append({ChangeLog::LockFamily, 0, int(db::EntityType::User), {id}, {}, {}});
            ids << id;
        }
        transaction.commit();
        return ids;
    };
    QList<QList<int>> expected;
    if (before > 0)
        expected << commitRows(100000, before);
    expected << commitRows(1, rows);
    auto after = a->user(QStringLiteral("After"));
    a->store->persist(db::EntityType::User, after);
    expected << QList<int>{after->getId()};
    release.release();
    QVERIFY(b->settled(5000));
    std::lock_guard<std::mutex> lock(mutex);
    const auto sizes = [](const QList<QList<int>>& lists) {
        QList<int> out;
        for (const auto& list : lists)
            out << list.size();
        return out;
    };
    QCOMPARE(sizes(calls.mid(1)), sizes(expected));
    QCOMPARE(calls.mid(1), expected);
}

// B is held inside the announcement of A's first save while A saves more and
// prunes past them: B cannot read what it missed and announces one reload.
void tst_StoreChangeFeed::pruningPastTheLastSeenRowReloadsOnce()
{
    const auto held = holdTheFirstAnnouncement(b->store->changeFeed());
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Seen")));
    QVERIFY(held->entered.tryAcquire(1, 5000));
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Missed 1")));
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("Missed 2")));
    QVERIFY(a->store->changeFeed().waitUntilCaughtUp(5000)); // A missed nothing
    // SQLite keeps the newest row, from which it numbers the next.
    const bool sqlite = backend::SqlDialect::of(a->store->connections().database()).isSQLite();
    const int pruned = a->store->changeLog().prune(a->store->now().addDays(1));
    held->release.release();
    QCOMPARE(pruned, sqlite ? 2 : 3);
    QTRY_COMPARE(b->reloadCount(), 1);
    a->store->persist(db::EntityType::User, a->user(QStringLiteral("After")));
    QVERIFY(b->settled(5000));
    QCOMPARE(b->reloadCount(), 1);
    QCOMPARE(b->told().filter(QStringLiteral("Missed")), QStringList());
    QCOMPARE(b->told().filter(QStringLiteral("After")).size(), 1);
    QCOMPARE(a->reloadCount(), 0);
}

void tst_StoreChangeFeed::pruningKeepsWhatIsYoungerThanTheRetention()
{
    const QDateTime now = a->store->now();
    QDateTime clock;
    a->store->setClock([&clock] { return clock; });
    QList<int> ids;
    for (int daysAgo : {9, 8, 6, 1}) {
        clock = now.addDays(-daysAgo);
        auto user = a->user(QStringLiteral("%1 days ago").arg(daysAgo));
        a->store->persist(db::EntityType::User, user);
        ids << user->getId();
    }
    QCOMPARE(a->store->changeLog().prune(now.addDays(-7)), 2);
    QCOMPARE(a->store->changeLog().prune(now.addDays(-7)), 0);
    QSqlQuery rows = backend::SqlRunner::run(a->store->connections().database(),
                                             QStringLiteral("SELECT ids FROM %1 ORDER BY id").arg(ChangeLog::Table));
    QStringList kept;
    while (rows.next())
        kept << rows.value(0).toString();
    QCOMPARE(kept, (QStringList{QString::number(ids.at(2)), QString::number(ids.at(3))}));
    QVERIFY(ChangeLog::newestId(a->store->connections()) >= 4);
}

void tst_StoreChangeFeed::lockChangesAreLogged()
{
    QList<ChangeRecord> heard;
    std::mutex mutex;
    b->store->changeFeed().onRemoteCommit([&](const QList<ChangeRecord>& commit) {
        std::lock_guard<std::mutex> lock(mutex);
        heard << commit;
    });
    ResourceLockStore locks(
        a->store->connections(), a->store->transactions(), [] { return QDateTime::currentDateTimeUtc(); },
        &a->store->changeLog());
    const ResourceLockStore::LockMap lock{
        {{common::LockableResource::EntityKind, db::EntityType::User, 42}, common::ResourceLockType::Write}};
    const ResourceLockStore::Holder holder{QStringLiteral("token-a"), QStringLiteral("Ann")};
    QVERIFY(locks.acquire(lock, holder));
    QVERIFY(locks.renew(lock, holder)); // unchanged: nothing to tell
    locks.release(lock, holder);
    QVERIFY(b->settled(5000));
    std::lock_guard<std::mutex> guard(mutex);
    QCOMPARE(heard.size(), 2);
    for (const ChangeRecord& record : qAsConst(heard)) {
        QCOMPARE(record.family, int(ChangeLog::LockFamily));
        QCOMPARE(record.type, int(db::EntityType::User));
        QCOMPARE(record.ids, QList<int>{42});
        QCOMPARE(record.session, ChangeLog::sessionKey(QStringLiteral("token-a")));
    }
}

// The removed snapshot travels as text in the log row.
void tst_StoreChangeFeed::removedTextsArriveAsWritten()
{
    const QString name = QStringLiteral("O'Brien \\ \"x\" $fn$ %1 ; -- \u00e9\u20ac");
    auto user = a->user(name);
    a->store->persist(db::EntityType::User, user);
    a->store->remove(db::EntityType::User, user);
    QVERIFY(a->settled(5000));
    QVERIFY(b->settled(5000));
    QCOMPARE(b->told(), a->told());
    QCOMPARE(b->told().filter(QStringLiteral(": %1 %2").arg(user->getId()).arg(name)).size(), b->told().size());
    QCOMPARE(b->told().size(), 4); // persisted; removing, removed, historic changed
}

void tst_StoreChangeFeed::aFailedLogWriteUndoesTheSave_data()
{
    QTest::addColumn<QString>("drop");
    QTest::addColumn<bool>("postgresOnly");
    QTest::newRow("log table gone") << QStringLiteral("DROP TABLE %1").arg(ChangeLog::Table) << false;
    QTest::newRow("append function gone") << QStringLiteral("DROP FUNCTION vexa_change_log_append") << true;
}

// The log is written in the saving transaction: without it nothing is
// saved, and installing again brings it back.
void tst_StoreChangeFeed::aFailedLogWriteUndoesTheSave()
{
    QFETCH(QString, drop);
    QFETCH(bool, postgresOnly);
    StoreEntityService& store = *a->store;
    const QSqlDatabase db = store.connections().database();
    if (postgresOnly && backend::SqlDialect::of(db).isSQLite())
        QSKIP("PostgreSQL only");
    b.reset();
    backend::SqlRunner::run(db, drop);
    const auto stored = [&](const QString& name) {
        return store.getCount(db::EntityType::User, Predicate(Predicate::Equal, db::User::DisplayName, name),
                              common::EntityQueryMethod::All);
    };
    bool failed = false;
    try {
        store.persist(db::EntityType::User, a->user(QStringLiteral("Lost")));
    } catch (const std::exception&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(stored(QStringLiteral("Lost")), 0);
    QVERIFY(!store.transactions().isInTransaction());

    store.upgradeDatabase();
    auto kept = a->user(QStringLiteral("Kept"));
    store.persist(db::EntityType::User, kept);
    QCOMPARE(stored(QStringLiteral("Kept")), 1);
    QSqlQuery rows = backend::SqlRunner::run(db, QStringLiteral("SELECT ids FROM %1").arg(ChangeLog::Table));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toString(), QString::number(kept->getId()));
}

void tst_StoreChangeFeed::idsAreWrittenCompactly_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("read");
    QTest::newRow("none") << QList<int>{} << QString() << QList<int>{};
    QTest::newRow("one") << QList<int>{7} << "7" << QList<int>{7};
    QTest::newRow("a pair is no range") << QList<int>{3, 4} << "3,4" << QList<int>{3, 4};
    QTest::newRow("ranges, unsorted, doubled")
        << QList<int>{9, 1, 2, 5, 6, 7, 8, 2} << "1,2,5-9" << QList<int>{1, 2, 5, 6, 7, 8, 9};
}

void tst_StoreChangeFeed::idsAreWrittenCompactly()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, text);
    QFETCH(QList<int>, read);
    QCOMPARE(ChangeLog::compactIds(ids), text);
    QCOMPARE(ChangeLog::expandIds(text), read);
}

// Other workstations, older ones too, read the records as written so far:
// keys sorted, compact, the relation's own JSON inside.
void tst_StoreChangeFeed::relationRecordsKeepTheirText()
{
    auto relation = std::make_shared<db::DepartmentUserRelation>();
    relation->setValidFrom(QDate(2024, 3, 1));
    auto moved = std::make_shared<db::DepartmentUserRelation>();
    moved->setValidFrom(QDate(2024, 4, 1));
    common::RelationWithKeys move(moved, -3, 2147483000);
    move.setOldRelation(common::RelationWithKeys(relation, 7, 8));
    const QByteArray text = backend::ChangeAnnouncer::relationsToData(
        {common::RelationWithKeys(relation, 7, 8), move, common::RelationWithKeys(relation, 9, 8)});
    const auto written = [](const char* from) -> QByteArray {
        return QByteArray(R"({"value0":{"polymorphic_id":2147483649,"polymorphic_name":)"
                          R"("sarvik::db::DepartmentUserRelation","ptr_wrapper":{"data":{"dirty":["validFrom"],)"
                          R"("validFrom":")")
            + from + R"("},"id":2147483649}}})";
    };
    const QByteArray expected = R"([{"first":7,"relation":)" + written("2024-03-01")
        + R"(,"second":8},{"first":-3,"old":{"first":7,"relation":)" + written("2024-03-01")
        + R"(,"second":8},"relation":)" + written("2024-04-01") + R"(,"second":2147483000},{"first":9,"relation":)"
        + written("2024-03-01") + R"(,"second":8}])";
    QCOMPARE(text, expected);
    QCOMPARE(backend::ChangeAnnouncer::relationsToData({}), QByteArray("[]"));
    const auto read = backend::ChangeAnnouncer::relationsFromData(text);
    QCOMPARE(read.size(), 3);
    QCOMPARE(describe(read.at(1)), describe(move));
}

// A link is told to a subscriber that asks about the linked user's name
// only when that user has it, as committed: on this workstation and the other.
void tst_StoreChangeFeed::aRelationIsMatchedOnTheEntityItsHandleLeadsTo()
{
    StoreEntityService& store = *a->store;
    std::mutex mutex;
    QStringList heard;
    const Predicate named = Predicate(Predicate::Equal, db::User::DisplayName, QStringLiteral("Ann"))
                                .inContext(db::DepartmentUserRelation::UsersHandle);
    for (Workstation* station : {a.get(), b.get()}) {
        station->hub->subscribeRelations(
            QUuid::createUuid(), {db::RelationType::DepartmentUserRelation}, named,
            EntitySignalHub::Linked | EntitySignalHub::Unlinked,
            [&, station](int kind, db::RelationType, const QList<common::RelationWithKeys>& records) {
                std::lock_guard<std::mutex> lock(mutex);
                for (const auto& r : records)
                    heard << QStringLiteral("%1 %2: %3-%4")
                                 .arg(station == a.get() ? "A" : "B")
                                 .arg(kind)
                                 .arg(r.firstId)
                                 .arg(r.secondId);
            });
    }
    auto department = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    auto ann = a->user(QStringLiteral("Ann"));
    auto bob = a->user(QStringLiteral("Bob"));
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({department, ann, bob}, common::DataSet::createdTag);
    store.persistDataSet(set);
    const auto link = [&](const std::shared_ptr<db::User>& user) {
        auto relation = std::make_shared<db::DepartmentUserRelation>();
        relation->setValidFrom(QDate(2024, 3, 1));
        store.linkRelation(db::DepartmentUserRelation::UsersHandle, department, user, relation);
        return relation;
    };
    // The other workstation reads the user when it hears of the link: each
    // step is heard before the next.
    const auto settled = [this] { return a->settled(5000) && b->settled(5000); };
    const auto bobsRelation = link(bob);
    QVERIFY(settled());
    link(ann);
    QVERIFY(settled());
    // Renamed after its link: the name now is what counts.
    bob->setDisplayName(QStringLiteral("Ann"));
    store.update(db::EntityType::User, bob);
    store.unlinkRelation(db::DepartmentUserRelation::UsersHandle, department, bob, bobsRelation, true, false,
                         QDateTime());
    QVERIFY(settled());
    // The user leads the record.
    const QString annsLink = QStringLiteral("%1-%2").arg(ann->getId()).arg(department->getId());
    const QString bobsLink = QStringLiteral("%1-%2").arg(bob->getId()).arg(department->getId());
    std::lock_guard<std::mutex> lock(mutex);
    for (const QString station : {"A", "B"})
        QCOMPARE(heard.filter(QRegularExpression(QStringLiteral("^%1 ").arg(station))),
                 (QStringList{QStringLiteral("%1 1: ").arg(station) + annsLink,
                              QStringLiteral("%1 2: ").arg(station) + bobsLink}));
}

QTEST_MAIN(tst_StoreChangeFeed)

#include "tst_StoreChangeFeed.moc"

// The other workstation's subscribers get the updated snapshots (the new
// hash, the rest as stored), and its store reads them.
void tst_StoreChangeFeed::aFieldSetAloneIsHeardAsAnUpdate()
{
    QList<std::shared_ptr<db::ACU>> acus;
    auto set = std::make_shared<common::DataSet>();
    for (const QString& name : QStringList{"North", "South"}) {
        auto acu = std::static_pointer_cast<db::ACU>(a->store->create(db::EntityType::ACU));
        acu->setName(name);
        set->addEntities({acu}, common::DataSet::createdTag);
        acus << acu;
    }
    a->store->persistDataSet(set);
    QVERIFY(b->settled(5000));
    QStringList heard;
    std::mutex mutex;
    b->hub->subscribeEntities(QUuid::createUuid(), {db::EntityType::ACU}, common::ConstantPredicate::All,
                              EntitySignalHub::Updated,
                              [&](int, db::EntityType, const QList<std::shared_ptr<db::Entity>>& list) {
                                  std::lock_guard<std::mutex> lock(mutex);
                                  for (const auto& entity : list) {
                                      const auto acu = std::static_pointer_cast<db::ACU>(entity);
                                      heard << acu->getName() + QLatin1Char(' ') + acu->getPasswordHash();
                                  }
                              });

    a->store->updateField(db::EntityType::ACU, db::ACU::PasswordHash,
                          {{acus.at(0)->getId(), QStringLiteral("aa")}, {acus.at(1)->getId(), QStringLiteral("bb")}});
    QVERIFY(a->settled(5000));
    QVERIFY(b->settled(5000));
    {
        std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(heard, (QStringList{"North aa", "South bb"}));
    }
    const auto read = std::static_pointer_cast<db::ACU>(
        b->store->getById(db::EntityType::ACU, acus.at(1)->getId(), common::EntityQueryMethod::Current));
    QCOMPARE(read->getPasswordHash(), QStringLiteral("bb"));
}
