// The filter cache's two managers: changes, the shift that waits for reads,
// and full loads.
#include "FilterCacheSamples.h"

#include "session/FilterCacheStore.h"

#include <QtTest>

using namespace filtercache;
using client::EntityManager;
using client::core::FilterCacheStore;
using common::FilterEntityChanges;
using common::RelationChange;

namespace {

// A change that carries one new or updated entity and touches no relation.
FilterEntityChanges updated(std::shared_ptr<db::Entity> entity)
{
    FilterEntityChanges change;
    change.dataset_ = std::make_shared<common::DataSet>();
    change.dataset_->addEntities({std::move(entity)});
    return change;
}

FilterEntityChanges deleted(int userId)
{
    FilterEntityChanges change;
    // An empty data set, not a null one; the "null data set" row covers the other case.
    change.dataset_ = std::make_shared<common::DataSet>();
    change.deletedEntities_[db::EntityType::User] << userId;
    return change;
}

// Stores a list only if it has entries, so a change without links has no Linked key at all.
FilterEntityChanges relinked(QList<RelationWithKeys> unlinked, QList<RelationWithKeys> linked)
{
    FilterEntityChanges change;
    change.dataset_ = std::make_shared<common::DataSet>();
    if (!unlinked.isEmpty())
        change.relationChanges_[RelationChange::Unlinked] = unlinked;
    if (!linked.isEmpty())
        change.relationChanges_[RelationChange::Linked] = linked;
    return change;
}

// Returns the content of the current manager, which is the old content as long as a read is
// running.
QString apply(FilterCacheStore& store, const FilterEntityChanges& change, bool* failed = nullptr)
{
    std::exception_ptr failure;
    store.enqueue(change);
    // A failing change is reported through the exception pointer and does not throw, so the digest
    // can still show what was applied before the failure.
    store.applyQueued(failure);
    if (failed)
        *failed = bool(failure);
    return store.withCurrent([](EntityManager& manager) { return digest(manager); });
}

// Both managers hold the same content, each in objects of its own.
void verifyMirrored(FilterCacheStore& store)
{
    // Equal content is checked first; the loop then compares pointers for each user, since an
    // object held by both managers would let a change to one show through in the other.
    const QString current = store.withCurrent([](EntityManager& manager) { return digest(manager); });
    QCOMPARE(store.withNext([](EntityManager& manager) { return digest(manager); }), current);
    const auto currentUsers = store.withCurrent([](EntityManager& m) { return m.getAll<db::User>(); });
    for (const auto& held : currentUsers)
        QVERIFY(store.withNext([&](EntityManager& m) { return m.findEntity(int(db::EntityType::User), held->getId()); })
                != held);
}

// The digest of the sample data, one entry per user as id/name@department: "1/Ann@100" is user 1,
// Ann, in department 100.
const QString Loaded = QStringLiteral("1/Ann@100 2/Bob@100 3/Cid@101");

} // namespace

class FilterCacheStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void changes_data()
    {
        QTest::addColumn<FilterEntityChanges>("change");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fails");

        auto joined = updated(user(4, QStringLiteral("Dan")));
        joined.relationChanges_[RelationChange::Linked] << membership(4, 101);
        // Its data set is left unset, yet the deletion it carries must be applied.
        FilterEntityChanges nothing;
        nothing.deletedEntities_[db::EntityType::User] << 2;

        QTest::newRow("update keeps memberships")
            << updated(user(1, QStringLiteral("Anna"))) << "1/Anna@100 2/Bob@100 3/Cid@101" << false;
        QTest::newRow("insert with membership") << joined << "1/Ann@100 2/Bob@100 3/Cid@101 4/Dan@101" << false;
        QTest::newRow("delete") << deleted(2) << "1/Ann@100 3/Cid@101" << false;
        QTest::newRow("delete unknown id") << deleted(99) << Loaded << false;
        QTest::newRow("relink") << relinked({membership(1, 100)}, {membership(1, 101)})
                                << "1/Ann@101 2/Bob@100 3/Cid@101" << false;
        // The record to unlink is found by its keys, user 1 and department 100, although its other
        // value differs. Ann stays cached with nothing after the @.
        QTest::newRow("unlink of a record with other values")
            << relinked({membership(1, 100, true)}, {}) << "1/Ann@ 2/Bob@100 3/Cid@101" << false;
        // Linking what is already linked must neither fail nor list the department twice.
        QTest::newRow("link held again") << relinked({}, {membership(1, 100)}) << Loaded << false;
        QTest::newRow("null data set") << nothing << "1/Ann@100 3/Cid@101" << false;
        // Unlinking is done before linking: Bob loses department 100, then the link for user 99
        // fails, and Bob's loss is kept.
        QTest::newRow("link to an uncached user fails, what came before stays")
            << relinked({membership(2, 100)}, {membership(99, 100)}) << "1/Ann@100 2/Bob@ 3/Cid@101" << true;
    }

    void changes()
    {
        QFETCH(FilterEntityChanges, change);
        QFETCH(QString, expected);
        QFETCH(bool, fails);
        FilterCacheStore store;
        store.load(sampleData());
        QCOMPARE(store.withCurrent([](EntityManager& manager) { return digest(manager); }), Loaded);

        bool failed = false;
        QCOMPARE(apply(store, change, &failed), expected);
        QCOMPARE(failed, fails);
        // Checked after a failed change as well: both managers must have stopped at the same
        // point.
        verifyMirrored(store);
        // The next change starts from the same content on either manager.
        QCOMPARE(apply(store, deleted(1)), QString(expected).remove(QRegularExpression("^1/\\S+ ?")));
        verifyMirrored(store);
    }

    // The current manager changes only once no read runs.
    void shiftWaitsForTheLastRead()
    {
        FilterCacheStore store;
        store.load(sampleData());
        // Two reads run at once, so ending one of them must not be enough for the shift.
        store.beginRead();
        store.beginRead();
        // Keeps the manager itself, as the later check is about which object is current and not
        // just about its content.
        const auto before = store.withCurrent([](EntityManager& manager) { return manager.shared_from_this(); });
        QCOMPARE(apply(store, updated(user(1, QStringLiteral("Anna")))), Loaded);
        QCOMPARE(apply(store, deleted(3)), Loaded);
        store.endRead();
        QCOMPARE(store.withCurrent([](EntityManager& manager) { return manager.shared_from_this(); }), before);
        // The last read ends and the shift brings both waiting changes at once: Ann is now Anna,
        // and user 3 is gone.
        store.endRead();
        QCOMPARE(store.withCurrent([](EntityManager& manager) { return digest(manager); }),
                 QStringLiteral("1/Anna@100 2/Bob@100"));
        verifyMirrored(store);
    }

    void loadReplacesEverything()
    {
        FilterCacheStore store;
        store.load(sampleData());
        store.beginRead();
        apply(store, deleted(1)); // logged, not yet current
        // A null data set empties the cache. Loaded during a read, it also has to do away with the
        // deletion logged before it.
        store.load(nullptr);
        store.endRead();
        QCOMPARE(store.withCurrent([](EntityManager& manager) { return digest(manager); }), QString());
        verifyMirrored(store);
        // User 1 is back, which shows that the earlier deletion is not replayed on top of a later
        // load.
        store.load(sampleData());
        QCOMPARE(store.withCurrent([](EntityManager& manager) { return digest(manager); }), Loaded);
        verifyMirrored(store);
    }

    // The load's data may predate changes that came while it ran.
    void changesDuringALoadAreKept()
    {
        FilterCacheStore store;
        QVERIFY(store.startLoading());
        // These are queued while the load is in progress. The loaded data still has Ann and user
        // 3, so the changes must be applied after it; the other way round, the load would undo
        // them.
        store.enqueue(updated(user(1, QStringLiteral("Anna"))));
        store.enqueue(deleted(3));
        store.load(sampleData());
        store.finishLoading(true);
        QCOMPARE(store.withCurrent([](EntityManager& manager) { return digest(manager); }),
                 QStringLiteral("1/Anna@100 2/Bob@100"));
        verifyMirrored(store);
    }

    // A read waiting for the first load wakes when it ends, however it ends.
    void waitForFirstLoad_data()
    {
        QTest::addColumn<bool>("startLoad");
        QTest::addColumn<bool>("loaded");
        // With no load in progress nothing would ever wake the read, so it must fail at once
        // instead of waiting.
        QTest::newRow("nothing loads") << false << false;
        QTest::newRow("the load fails") << true << false;
        QTest::newRow("the load succeeds") << true << true;
    }

    void waitForFirstLoad()
    {
        QFETCH(bool, startLoad);
        QFETCH(bool, loaded);
        FilterCacheStore store;
        if (startLoad) {
            QVERIFY(store.startLoading());
            QVERIFY(!store.startLoading()); // one load at a time
        }
        QString outcome = QStringLiteral("waiting");
        // The wait blocks, so it runs in a thread of its own. The lambda uses the test's locals by
        // reference, and the thread must therefore have ended before the function returns.
        std::unique_ptr<QThread> reader(QThread::create([&] {
            try {
                store.waitForInitialization();
                outcome = QStringLiteral("loaded");
            } catch (const std::runtime_error& error) {
                outcome = QString::fromUtf8(error.what());
            }
        }));
        reader->start();
        // Gives the reader time to begin its wait, so that finishLoading() has something to wake.
        QThread::msleep(50);
        if (startLoad)
            store.finishLoading(loaded);
        const bool ended = reader->wait(5000);
        // A reader that still waits is released and joined before the check reports the failure,
        // because destroying a running QThread aborts the program.
        if (!ended) {
            store.finishLoading(true);
            reader->wait();
        }
        QVERIFY2(ended, "the read still waits");
        // The text can be read without a lock because the reader thread has ended by now.
        QCOMPARE(outcome,
                 loaded ? QStringLiteral("loaded") : QStringLiteral("Uninitialized FilterCacheClientService called"));
        QCOMPARE(store.isInitialized(), loaded);
    }
};

QTEST_GUILESS_MAIN(FilterCacheStoreTest)
#include "tst_FilterCacheStore.moc"
