// The filter cache service over a scripted filter-cache API: the first load
// and the reads that wait for it, dropped and cooled-down loads, listeners.
#include "FilterCacheSamples.h"
#include "FixedAuthContext.h"

#include "session/FilterCacheClientService.h"
#include "session/FilterLoadData.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IFilterCacheAPIService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QSemaphore>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <mutex>

using namespace filtercache;
using client::core::FilterCacheClientService;
using client::core::FilterLoadData;
using common::Callback;
using common::FilterEntityChanges;
using common::RelationChange;
using qorb::common::AsyncTask;
using qorb::common::AsyncTaskService;
using FilterData = client::core::IFilterCacheClientService::FilterData;

namespace {
// The scripted API itself acts on Failure and Cooldown alone; for the other values its load
// answers with data. Cancel and NotInitialized are played out by firstLoad, which cancels the
// service's tasks or never initializes it.
enum class Outcome { Data, Failure, Cooldown, Cancel, NotInitialized };
}
// Lets QtTest carry the enum through its data columns. The macro has to stand at global scope, so
// the unnamed namespace is closed before it and reopened after it.
Q_DECLARE_METATYPE(Outcome)

namespace {

// Holds the task service weakly: the test object owns it, and initTestCase must fill this in
// before the scripted API is asked for a task, since its methods use lock() without a null check.
std::weak_ptr<AsyncTaskService>& taskService()
{
    static std::weak_ptr<AsyncTaskService> service;
    return service;
}

// Loads wait for the gate and then answer as told.
class ScriptedFilterCacheAPI : public common::IFilterCacheAPIService,
                               public std::enable_shared_from_this<ScriptedFilterCacheAPI>
{
public:
    std::shared_ptr<AsyncTask> listenCacheInvalidated(std::shared_ptr<Callback<void>> callback,
                                                      common::CallerContext) override
    {
        // The task keeps the API alive through shared_from_this, which requires that the API is
        // owned by a shared_ptr. The callback is stored when the task runs, not when it is
        // created, so a test has to wait for subscribed() before it sends an event.
        return taskService().lock()->createTask([self = shared_from_this(), callback](std::shared_ptr<AsyncTask>) {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->invalidatedCallback = callback;
        });
    }
    std::shared_ptr<AsyncTask> listenCacheChanged(std::shared_ptr<Callback<FilterEntityChanges>> callback,
                                                  common::CallerContext) override
    {
        return taskService().lock()->createTask([self = shared_from_this(), callback](std::shared_ptr<AsyncTask>) {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->changedCallback = callback;
        });
    }
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForFilterCache(common::CallerContext) override
    {
        // Counts the request at the moment of the call, before the task runs. A load that still
        // waits at the gate is therefore already counted, and a dropped request shows as an
        // unchanged number.
        ++loads;
        return taskService().lock()->createFunction<std::shared_ptr<common::DataSet>>(
            [self = shared_from_this()](auto task) {
                // Each load uses up one permit and blocks its thread until there is one. The
                // outcome is read after the gate, so what counts is its value when the load gets
                // through, not when it was asked for.
                self->gate.acquire();
                if (self->outcome == Outcome::Failure)
                    throw std::runtime_error("the store is gone");
                if (self->outcome == Outcome::Cooldown)
                    throw common::APIException(common::APIException::CooldownActive, QStringLiteral("wait"));
                // Reached for Data, and also for Cancel, so a cancelled load still has data to
                // deliver.
                task->setResult(sampleData());
            });
    }

    bool subscribed()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The two subscriptions are separate tasks that may end in either order, so both callbacks
        // must be there before a test relies on events.
        return invalidatedCallback && changedCallback;
    }
    void invalidate()
    {
        // The lock is held while the callback runs, so nothing that it calls directly may
        // subscribe again or ask subscribed(). Asking for a load is possible, as
        // getDataForFilterCache does not take this mutex.
        std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(invalidatedCallback);
        invalidatedCallback->call();
    }
    void change(const FilterEntityChanges& change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // In a helper QVERIFY records the failure and returns from the helper; the calling test
        // goes on.
        QVERIFY(changedCallback);
        changedCallback->call(change);
    }

    // Both are atomic because the test thread and the task threads use them without the mutex.
    std::atomic<int> loads{0};
    std::atomic<Outcome> outcome{Outcome::Data};
    QSemaphore gate;

private:
    std::mutex mutex;
    std::shared_ptr<Callback<void>> invalidatedCallback;
    std::shared_ptr<Callback<FilterEntityChanges>> changedCallback;
};

// Asks for all users, with no relation and no further condition, so a read's digest lists every
// cached user id, as in "User:1,2,3".
FilterLoadData everyUser()
{
    return FilterLoadData{{{db::EntityType::User, common::EntityQueryMethod::All}}, {}, common::ConstantPredicate::All};
}

// The ended read's digest, or its failure's text.
QString outcomeOf(const std::shared_ptr<qorb::common::AsyncFunction<FilterData>>& task)
{
    // The task must have ended before this is called. A finished one has a result to digest;
    // otherwise the stored exception is rethrown to get at its text, which lets a test compare
    // success and failure as plain strings.
    if (task->isFinished())
        return digest(task->result);
    try {
        task->throwStoredException();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no failure");
}

QString read(FilterCacheClientService& service, const FilterLoadData& loadData = everyUser())
{
    const auto task = service.loadDataToEntityManager(loadData);
    // With false the failure stays in the task for outcomeOf to read; nullCallbackIsRefused passes
    // true and expects the exception to be thrown.
    task->runSync(false);
    return outcomeOf(task);
}

// Compared with the whole exception text, so it must match the service's message exactly. loadNow
// also uses it to tell that the cache is not loaded yet.
const QString Uninitialized = QStringLiteral("Uninitialized FilterCacheClientService called");

// Puts changed entities, deleted user ids and linked relations into one change. The data set is
// present even when there are no entities, and the Linked key is left out when there are no links.
FilterEntityChanges changeOf(QList<std::shared_ptr<db::Entity>> entities, QList<int> deletedUsers = {},
                             QList<RelationWithKeys> linked = {})
{
    FilterEntityChanges change;
    change.dataset_ = std::make_shared<common::DataSet>();
    for (const auto& entity : entities)
        change.dataset_->addEntities({entity});
    for (int id : deletedUsers)
        change.deletedEntities_[db::EntityType::User] << id;
    if (!linked.isEmpty())
        change.relationChanges_[RelationChange::Linked] = linked;
    return change;
}

} // namespace

class FilterCacheServiceTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<AsyncTaskService> tasks = std::make_shared<AsyncTaskService>();
    // Made anew for each test by init, while the task service above is shared by all tests of the
    // run.
    std::shared_ptr<ScriptedFilterCacheAPI> api;
    std::shared_ptr<FilterCacheClientService> service;
    common::CallbackHolder holder;

    // A listener counting its calls, registered once per given filter.
    std::shared_ptr<std::atomic<int>> listen(const QList<FilterLoadData>& filters)
    {
        // The counter is shared with the callback, so a call that comes after the test function
        // has returned still finds it alive. One callback serves all filters, which makes the
        // count the sum over all registrations.
        auto calls = std::make_shared<std::atomic<int>>(0);
        const auto callback = Callback<void>::create(&holder, [calls] { ++*calls; });
        for (const auto& filter : filters)
            service->listenChangeCallback(callback, filter)->runSync(true);
        return calls;
    }

    void loadNow()
    {
        // The permit comes first so that the load passes the gate without a stop. On return the
        // permit is used up and loads is 1, so a test that expects a reload has to release the
        // gate once more.
        api->gate.release();
        service->initialize();
        // Waits for the subscriptions, because invalidate() and change() need the stored
        // callbacks.
        QTRY_VERIFY(api->subscribed());
        QTRY_VERIFY(read(*service) != Uninitialized);
    }

private slots:
    void initTestCase()
    {
        // No injector: the service runs on the task service it is given.
        taskService() = tasks;
    }

    void init()
    {
        api = std::make_shared<ScriptedFilterCacheAPI>();
        service = std::make_shared<FilterCacheClientService>(tasks, api, std::make_shared<FixedAuthContext>());
    }

    void cleanup()
    {
        // The service goes first, then the gate opens for loads still blocked in a task thread.
        service.reset();
        api->gate.release(10); // lets a scripted load that still waits end
        // Drops the test's own reference; a load that is still running holds another one, so the
        // gate it uses stays alive until it ends.
        api.reset();
    }

    // A read that waits for the first load never waits beyond its end.
    void firstLoad_data()
    {
        // Four of the five rows expect the same text: for a waiting read, a load that failed,
        // cooled down, was cancelled or never began all come to "not initialized".
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("loaded") << Outcome::Data << "User:1,2,3";
        QTest::newRow("failed") << Outcome::Failure << Uninitialized;
        QTest::newRow("cooling down") << Outcome::Cooldown << Uninitialized;
        QTest::newRow("cancelled") << Outcome::Cancel << Uninitialized;
        QTest::newRow("never started") << Outcome::NotInitialized << Uninitialized;
    }

    void firstLoad()
    {
        QFETCH(Outcome, outcome);
        QFETCH(QString, expected);
        // Without initialize() there is no load to wait for, so the read must fail by itself and
        // must not start a load.
        if (outcome == Outcome::NotInitialized) {
            QCOMPARE(read(*service), expected);
            QCOMPARE(api->loads.load(), 0);
            return;
        }
        api->outcome = outcome;
        service->initialize();
        const auto waiting = service->loadDataToEntityManager(everyUser());
        // Starts the read without blocking the test thread, which still has to open the gate.
        waiting->runUnmanaged();
        QTRY_COMPARE(api->loads.load(), 1); // asked once the subscriptions stand
        // The gate has no permit yet, so the load cannot end. The pause gives a read that does not
        // wait for it the time to end and be caught by the next check.
        QTest::qWait(50);
        QVERIFY(!waiting->isEnded());
        // Cancelled while the load is still at the gate; the data it would deliver afterwards must
        // not count as a loaded cache.
        if (outcome == Outcome::Cancel)
            service->cancelAll();
        api->gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(waiting->isEnded(), 5000);
        QCOMPARE(outcomeOf(waiting), expected);
        // A read made after the load's end gets the same answer at once, and the count of 1 shows
        // that reading does not ask for another load.
        QCOMPARE(read(*service), expected);
        QCOMPARE(api->loads.load(), 1);
    }

    void loadRequestsWhileLoadingAreDropped()
    {
        service->initialize();
        QTRY_VERIFY(api->subscribed());
        QTRY_COMPARE(api->loads.load(), 1);
        // The first load is held at the gate, so both requests meet a load in progress and the
        // count stays at 1.
        api->invalidate();
        api->invalidate();
        QCOMPARE(api->loads.load(), 1);
        api->gate.release();
        // Waits until the first load is done; before that, the invalidation below would be dropped
        // as well.
        QTRY_COMPARE(read(*service), QStringLiteral("User:1,2,3"));
        QCOMPARE(api->loads.load(), 1);
        api->gate.release();
        api->invalidate();
        // Compared without retrying: the service asks for the reload within the invalidate() call
        // itself. The same holds for the check after the two dropped requests.
        QCOMPARE(api->loads.load(), 2);
    }

    // Refused for its cool-down, the load is forced once the timer fires;
    // other requests are dropped meanwhile.
    void coolDown()
    {
        api->outcome = Outcome::Cooldown;
        // Permits in this test: the first lets the refused load through, the second is left over
        // by the dropped request and serves the forced load, the third serves the last reload.
        api->gate.release();
        service->initialize();
        QTRY_VERIFY(api->subscribed());
        QTimer* timer = nullptr;
        // The timer is looked up as a child of the service, and it appears only after the refusal
        // has been handled, hence the retries.
        QTRY_VERIFY((timer = service->findChild<QTimer*>()));
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), FilterCacheClientService::ApiCooldownInMs);
        QCOMPARE(read(*service), Uninitialized);
        api->gate.release();
        // A permit is available, so a request that was not dropped would show up as a second load.
        api->invalidate();
        QTest::qWait(20);
        QCOMPARE(api->loads.load(), 1);

        api->outcome = Outcome::Data;
        // Restarts the service's own timer with no delay, which spares the test the real
        // cool-down.
        timer->start(0);
        QTRY_COMPARE(api->loads.load(), 2);
        QTRY_COMPARE(read(*service), QStringLiteral("User:1,2,3"));
        // Once the timer is gone the cool-down is over, and the next invalidation loads again at
        // once.
        QTRY_VERIFY(!service->findChild<QTimer*>());
        api->gate.release();
        api->invalidate();
        QCOMPARE(api->loads.load(), 3);
    }

    // Once loaded, the cache keeps its data through a reload that fails.
    void readsSurviveAFailedReload_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("failed") << Outcome::Failure;
        QTest::newRow("cooling down") << Outcome::Cooldown;
    }

    void readsSurviveAFailedReload()
    {
        QFETCH(Outcome, outcome);
        loadNow();
        // Set after loadNow(), so the first load succeeds and just the reload fails.
        api->outcome = outcome;
        api->gate.release();
        api->invalidate();
        QTRY_COMPARE(api->loads.load(), 2);
        // Waits for the reload to end. A read made earlier would find the old data even if the
        // failure cleared the cache afterwards.
        QTRY_VERIFY(!service->hasPendingManagedTask());
        QCOMPARE(read(*service), QStringLiteral("User:1,2,3"));
    }

    void listeners_data()
    {
        QTest::addColumn<QList<FilterLoadData>>("filters");
        QTest::addColumn<FilterEntityChanges>("change");
        QTest::addColumn<int>("calls");

        const auto users = everyUser();
        const auto currentUsers = FilterLoadData{
            {{db::EntityType::User, common::EntityQueryMethod::Current}}, {}, common::ConstantPredicate::All};
        const auto memberships =
            FilterLoadData{{}, {{db::RelationType::DepartmentUserRelation, {}}}, common::ConstantPredicate::All};
        // Names both entity types that a membership joins but not the relation itself, so a new
        // link alone must not call its listener.
        const auto people = FilterLoadData{
            {{db::EntityType::User, {}}, {db::EntityType::Department, {}}}, {}, common::ConstantPredicate::All};
        const auto groups = FilterLoadData{{{db::EntityType::AccessGroup, {}}}, {}, common::ConstantPredicate::All};
        const auto renamed = changeOf({user(1, QStringLiteral("Anna"))});
        const auto joined = changeOf({}, {}, {membership(3, 100)});

        QTest::newRow("changed type") << QList<FilterLoadData>{users} << renamed << 1;
        // The listener is called because the entity type matches; whether the changed user passes
        // the filter is not asked.
        QTest::newRow("changed type, nothing passes")
            << QList<FilterLoadData>{currentUsers} << changeOf({user(4, QStringLiteral("Dan"), true)}) << 1;
        QTest::newRow("deletion only") << QList<FilterLoadData>{users} << changeOf({}, {2}) << 1;
        // The id is not checked against the cache: a deletion of the filter's type is enough for a
        // call.
        QTest::newRow("deletion of an unknown id") << QList<FilterLoadData>{users} << changeOf({}, {99}) << 1;
        QTest::newRow("linked relation type") << QList<FilterLoadData>{memberships} << joined << 1;
        QTest::newRow("only the related types") << QList<FilterLoadData>{people} << joined << 0;
        QTest::newRow("other type") << QList<FilterLoadData>{groups} << renamed << 0;
        // One callback under three filters: the two for users match the renamed user and the one
        // for groups does not, so 1 + 0 + 1 gives 2 calls.
        QTest::newRow("registered twice") << QList<FilterLoadData>{users, groups, users} << renamed << 2;
    }

    void listeners()
    {
        QFETCH(QList<FilterLoadData>, filters);
        QFETCH(FilterEntityChanges, change);
        QFETCH(int, calls);
        // Loaded before the listener is registered, so the first load cannot add to the count.
        loadNow();
        const auto counted = listen(filters);
        api->change(change);
        // Waits for the service's tasks instead of for the expected count, so that a call too many
        // is seen too, above all in the rows that expect 0.
        QTRY_VERIFY(!service->hasPendingManagedTask());
        QCOMPARE(counted->load(), calls);
    }

    // The change reaches the reads, and a failed change reloads the cache.
    void changesReachReads()
    {
        loadNow();
        // From users 1, 2 and 3 this updates 1, adds 4 and deletes 2, which leaves 1, 3 and 4.
        api->change(changeOf({user(1, QStringLiteral("Anna")), user(4, QStringLiteral("Dan"))}, {2}));
        QTRY_COMPARE(read(*service), QStringLiteral("User:1,3,4"));
        api->gate.release();
        // Links user 99, who is not cached, so the change cannot be applied. The reload brings
        // back the sample data: user 2 returns and user 4 is gone.
        api->change(changeOf({}, {}, {membership(99, 100)}));
        QTRY_COMPARE(api->loads.load(), 2);
        QTRY_COMPARE(read(*service), QStringLiteral("User:1,2,3"));
    }

    void invalidationCallsEveryEntryUntilCleanedUp()
    {
        loadNow();
        auto calls = std::make_shared<std::atomic<int>>(0);
        const auto callback = Callback<void>::create(&holder, [calls] { ++*calls; });
        service->listenChangeCallback(callback, everyUser())->runSync(true);
        // The same callback and filter again: this adds a second entry instead of replacing the
        // first, so one invalidation makes two calls.
        service->listenChangeCallback(callback, everyUser())->runSync(true);
        api->gate.release(2); // each invalidation may reload
        api->invalidate();
        QCOMPARE(calls->load(), 2);
        // After the cleanup neither an invalidation nor a change may reach the callback, so the
        // count stays at 2.
        callback->doCleanup();
        api->invalidate();
        api->change(changeOf({user(1, QStringLiteral("Anna"))}));
        QTRY_VERIFY(!service->hasPendingManagedTask());
        QCOMPARE(calls->load(), 2);
    }

    void nullCallbackIsRefused()
    {
        const auto task = service->listenChangeCallback(nullptr, everyUser());
        // The refusal comes from running the task; the call that created it has returned normally.
        QVERIFY_EXCEPTION_THROWN(task->runSync(true), common::APIException);
        const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
        QVERIFY(error);
        QCOMPARE(error->first, common::APIException::InvalidData.first);
        QVERIFY2(error->second.contains(QLatin1String("Callback is not specified.")), qPrintable(error->second));
    }

    // A read made in the session still runs after the session has ended.
    void readOutlivesTheService()
    {
        loadNow();
        const auto task = service->loadDataToEntityManager(everyUser());
        // The task has been created but not run. It must hold by itself whatever the read needs,
        // as the test gives up its service here.
        service.reset();
        task->runSync(true);
        QCOMPARE(digest(task->result), QStringLiteral("User:1,2,3"));
    }
};

// Runs without a GUI but with a core application, whose event loop the timer and the waiting
// macros need.
QTEST_GUILESS_MAIN(FilterCacheServiceTest)
#include "tst_FilterCacheService.moc"
