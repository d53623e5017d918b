/*
 * Tests what the local facades do around a backend call: authorising it, choosing between core
 * service and installed implementation, relaying cancellation, progress, callbacks and signals,
 * and copying entities on their way in and out. Probes derived from the backend's service bases
 * play the backend: a test sets their fields, calls the facade and reads back what the probe
 * recorded. init() makes a fixture, a benchmark probe and its facade for each test; tests of other
 * services build their own pair on the same fixture. cleanup() must let the probe's tasks run out
 * before it destroys the probe.
 */
#include "FacadeFixture.h"

#include "local/facades/ArgumentPreparation.h"
#include "local/facades/ArgumentRelay.h"
#include "local/facades/LocalAccessControlAPIService.h"
#include "local/facades/LocalBenchmarkAPIService.h"
#include "local/facades/LocalDatabaseControlService.h"
#include "local/facades/LocalEmailService.h"
#include "local/facades/LocalEntitySignalService.h"
#include "local/facades/LocalGetCardService.h"
#include "local/facades/LocalLifecycleService.h"
#include "local/facades/ResultPreparation.h"

#include "sarvik/backend/AllServiceBases.h"
#include "sarvik/backend/sessions/ContentListenerAuthorizator.h"
#include "sarvik/backend/store/MaskedSettings.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DefaultBenchmarkAPIServiceAuthorizator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Administrator.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using local::FunctionPtr;
using local::TaskPtr;
using qorb::common::AsyncTask;

namespace {

// The parts of a benchmark backend the frame tests steer.
class BenchmarkProbe : public backend::BenchmarkAPIServiceBase
{
public:
    using BenchmarkAPIServiceBase::BenchmarkAPIServiceBase;

    // benchmarkUserFilters: the call is held until released; the task then
    // runs until cancelled or released.
    QSemaphore called, callReleased, innerStarted;
    // The test thread sets these while a worker may be polling them, hence atomic.
    std::atomic<bool> holdCall{false}, finishInner{false};
    TaskPtr inner;

    // called is released before the wait on callReleased, so a test can know that the worker is
    // inside this call while inner does not exist yet.
    TaskPtr benchmarkUserFilters() override
    {
        called.release();
        if (holdCall)
            callReleased.acquire();
        inner = _taskService->createTask([this](TaskPtr task) {
            innerStarted.release();
            // Polls every 2 ms. A cancel request ends the loop, and so does finishInner; the
            // second lets the task end as Finished rather than Canceled.
            while (!task->isCancelRequested() && !finishInner)
                QThread::msleep(2);
        });
        return inner;
    }

    // Reported one after the other by the task, repeats included, so that the filtering seen by a
    // test is the facade's.
    QList<int> progress;
    TaskPtr benchmarkCalendarEntries() override
    {
        return _taskService->createTask([this](TaskPtr task) {
            for (int value : qAsConst(progress))
                task->reportProgress(value);
        });
    }

    // Served by getDataForStressTestDialog: nothing at all, or this set.
    bool giveResult = true;
    // A null pointer is a result too if giveResult is on; that differs from a task which never
    // calls setResult().
    std::shared_ptr<DataSet> dataSet;
    FunctionPtr<std::shared_ptr<DataSet>> getDataForStressTestDialog() override
    {
        return _taskService->createFunction<std::shared_ptr<DataSet>>([this](auto task) {
            if (giveResult)
                task->setResult(dataSet);
        });
    }

    // One entry for each call that got as far as the core service. It stays empty if an installed
    // implementation took the call.
    QList<CallerContext> contexts;
    TaskPtr executeGuestStressTest(common::GuestStressTestParameters, CallerContext context) override
    {
        contexts << context;
        return _taskService->createNoOpTask();
    }
};

// Keeps the callbacks the facades hand over, as a backend's subscription does.
class GetCardProbe : public backend::GetCardServiceBase
{
public:
    using GetCardServiceBase::GetCardServiceBase;

    // What the facade passed, not the caller's own object; null after a call without a callback.
    std::shared_ptr<common::Callback<common::UserDataResponse>> callback;
    TaskPtr readCardWithReader(int, std::shared_ptr<common::Callback<common::UserDataResponse>> relay) override
    {
        callback = relay;
        return _taskService->createNoOpTask();
    }
};

// Keeps both kinds of subscription callback, so that a test can deliver ids or entities when it
// likes, even long after the subscribing task has ended.
class EntitySignalProbe : public backend::EntitySignalServiceBase
{
public:
    using EntitySignalServiceBase::EntitySignalServiceBase;

    std::shared_ptr<common::Callback<QList<int>>> ids;
    std::shared_ptr<common::Callback<QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>>> entities;

    // A subscription ends its task once it is registered.
    TaskPtr listenEntities(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType, common::Predicate,
                           common::EntityChange) override
    {
        ids = callback;
        return _taskService->createNoOpTask();
    }
    TaskPtr listenEntitiesWithEntities(
        std::shared_ptr<common::Callback<QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>>> callback,
        db::EntityType, common::Predicate, common::EntityChange) override
    {
        entities = callback;
        return _taskService->createNoOpTask();
    }
};

// Shows both directions of one facade: the administrator as it arrives at the backend, and a
// connection with a plain password that must not arrive at the caller as it is.
class EmailProbe : public backend::EmailServiceBase
{
public:
    using EmailServiceBase::EmailServiceBase;

    std::shared_ptr<db::Administrator> received;
    TaskPtr sendToAdmin(std::shared_ptr<db::Administrator> administrator, common::EmailMessage) override
    {
        received = administrator;
        return _taskService->createNoOpTask();
    }
    FunctionPtr<common::SMTPConnection> getSMTPConnection() override
    {
        return _taskService->createFunction<common::SMTPConnection>([](auto task) {
            common::SMTPConnection connection;
            connection.host_ = QStringLiteral("mail.example.org");
            connection.password_ = QStringLiteral("secret");
            task->setResult(connection);
        });
    }
};

// Refuses one check outright and asks a page privilege for another.
class StrictBenchmarkAuthorizator : public common::DefaultBenchmarkAPIServiceAuthorizator
{
public:
    using DefaultBenchmarkAPIServiceAuthorizator::DefaultBenchmarkAPIServiceAuthorizator;

    // Answers no whoever calls, so even root is denied here.
    bool benchmarkUserFilters(const CallerContext&) override { return false; }
    bool benchmarkLastEvents(const CallerContext& caller) override
    {
        // The answer depends on the privileges the checker looks up for the caller, so the same
        // method is denied to one user and open to another.
        return checker()->check(
            caller,
            common::AuthorizationRule::privilege(common::Privilege::fromKey(QStringLiteral("IStressTestPage")),
                                                 db::AdminPrivilegeAccessLevel::FullAccess));
    }
};

// Records which signals reach it, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QByteArray> seen;

public slots:
    // sender() and senderSignalIndex() are valid only while a signal is running the slot. They let
    // one slot serve any number of signals and still tell them apart by name.
    void record() { seen << sender()->metaObject()->method(senderSignalIndex()).name(); }
};

// Puts in the entity as given, without cloning it: whoever needs a detached one has to clone it
// first.
std::shared_ptr<DataSet> dataSetOf(const std::shared_ptr<db::Entity>& entity)
{
    auto dataSet = std::make_shared<DataSet>();
    dataSet->addEntities(DataSet::EntitySet{entity});
    return dataSet;
}

// Serves an access map, or the privilege dialog's data, of one operator
// with a password hash and one relation record, keeping what the test asks
// it to keep of it.
class AccessMapProbe : public backend::AccessControlAPIServiceBase
{
public:
    using AccessControlAPIServiceBase::AccessControlAPIServiceBase;

    // The source of the served entity. It is cloned for serving, except if keep is "entity": then
    // this very object is served while the probe goes on holding it.
    std::shared_ptr<db::Entity> entity;
    QString keep; // "nothing", "set", "entity" or "relation"
    int recordCount = 1;
    std::shared_ptr<DataSet> keptSet;
    std::shared_ptr<db::Relation> keptRelation;
    // Weak, as a strong pointer held by the probe would itself count as the backend keeping the
    // set and change what is tested.
    std::weak_ptr<DataSet> served;
    // Shows whether the facade blanked the hash in the backend's own object. It can have expired
    // if the read was copied and nothing kept the original.
    std::weak_ptr<db::Entity> putIn; // the entity of the served set

    FunctionPtr<common::AccessMapResult> getDataForAccessMapPage(CallerContext, QDateTime) override
    {
        return _taskService->createFunction<common::AccessMapResult>(
            [this](auto task) { task->setResult(common::AccessMapResult{serve()}); });
    }

    FunctionPtr<common::UserDataResponse> getDataForAccessPrivilegeDialog(std::optional<int>, std::optional<int>,
                                                                          std::optional<int>, std::optional<int>,
                                                                          std::optional<int>,
                                                                          std::optional<int>) override
    {
        return _taskService->createFunction<common::UserDataResponse>([this](auto task) {
            common::UserDataResponse response;
            response.dataSet_ = serve();
            task->setResult(response);
        });
    }

private:
    // Builds a new set for each call and keeps a strong pointer to the one part that keep names.
    // With "nothing", no member of the probe holds the set or its contents once the task is gone.
    std::shared_ptr<DataSet> serve()
    {
        auto set = dataSetOf(keep == QLatin1String("entity") ? entity : entity->clone());
        // Taken from the set itself, so that it points at the object the facade gets to see. The
        // set holds one operator, so begin() can be dereferenced.
        putIn = *set->getEntities().value(db::EntityType::Administrator).begin();
        // The last record is the one a test may keep.
        common::DataSet::RelationSet records;
        std::shared_ptr<db::Relation> relation;
        for (int i = 1; i <= recordCount; ++i) {
            // Overwritten in each round, so that after 20000 rounds this points at the last
            // record: a search for outside holders has to go through them all to find it.
            relation = std::make_shared<db::AccessGroupUserRelation>();
            // The first key counts up and the second stays 2: three records get (1, 2), (2, 2) and
            // (3, 2), so no two share their keys and the size stays equal to recordCount.
            records << common::RelationWithKeys(relation, i, 2);
        }
        set->addRelations(records);
        if (keep == QLatin1String("set"))
            keptSet = set;
        if (keep == QLatin1String("relation"))
            keptRelation = relation;
        served = set;
        return set;
    }
};

} // namespace

class tst_FacadeFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructionNeedsCoreService();
    void refusals_data();
    void refusals();
    void installedImplementationReplacesCore_data();
    void installedImplementationReplacesCore();
    void relays_data();
    void relays();
    void progressPassesOnChangesOnly_data();
    void progressPassesOnChangesOnly();
    void results_data();
    void results();
    void onlyClonesLeaveTheBackend_data();
    void onlyClonesLeaveTheBackend();
    void readsAreCopiedUnlessServedOnly_data();
    void readsAreCopiedUnlessServedOnly();
    void callbacksReachCallerThroughRelay_data();
    void callbacksReachCallerThroughRelay();
    void listenerOutlivesItsTask();
    void subscribersGetClonesOfEntities();
    void dyingContextReleasesBackend();
    void signalsAreForwarded();
    void argumentsReachBackendDetached_data();
    void argumentsReachBackendDetached();
    void dataSetArgumentRelaysPersistence();
    void mailPasswordIsNeverServed();

private:
    std::unique_ptr<FacadeFixture> fixture;
    std::shared_ptr<BenchmarkProbe> benchmarkCore;
    std::shared_ptr<local::LocalBenchmarkAPIService> benchmark;
    // Passed to the Callback::create() calls of these tests. It lives as long as the test object,
    // not just as long as one fixture.
    common::CallbackHolder holder;
};

void tst_FacadeFrame::init()
{
    fixture = std::make_unique<FacadeFixture>();
    benchmarkCore = std::make_shared<BenchmarkProbe>(fixture->tasks);
    // The facade gets the probe as its interface, while benchmarkCore keeps the same object under
    // its own type, so that tests can steer it after the facade was made.
    benchmark = fixture->facade<local::LocalBenchmarkAPIService>(
        std::static_pointer_cast<common::IBenchmarkAPIService>(benchmarkCore));
    logIn(QStringLiteral("root"));
}

void tst_FacadeFrame::cleanup()
{
    // An inner task that still polls ends now; without this, shutdown() would wait for it until
    // its time ran out.
    benchmarkCore->finishInner = true;
    // If a check in relays() failed early, a worker may still be blocked in acquire(). The permits
    // free it, and unused ones do no harm since init() makes a new probe.
    benchmarkCore->callReleased.release(10);
    // Backend tasks use the probes: they end before the probes go.
    QVERIFY(fixture->tasks->shutdown(5000));
    benchmark.reset();
    benchmarkCore.reset();
    fixture.reset();
}

void tst_FacadeFrame::constructionNeedsCoreService()
{
    try {
        fixture->facade<local::LocalBenchmarkAPIService>(std::shared_ptr<common::IBenchmarkAPIService>());
        QFAIL("constructed without a core service");
    } catch (const std::runtime_error& e) {
        // The text is compared as well, so that a runtime_error thrown for another reason does not
        // pass as the expected one.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Core service cannot be nullptr."));
    }
}

void tst_FacadeFrame::refusals_data()
{
    QTest::addColumn<QString>("authorizator");
    QTest::addColumn<QString>("caller");
    // Picks the method: true calls benchmarkLastEvents(), which asks for a privilege, false calls
    // benchmarkUserFilters(), which the strict authorizator refuses outright.
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("no authorizator yet") << "none"
                                         << "root" << false << "denied: Unable to authorize";
    QTest::newRow("check answers no") << "strict"
                                      << "root" << false << "denied: Access denied";
    QTest::newRow("privilege missing") << "strict"
                                       << "clerk" << true << "denied: Access denied";
    QTest::newRow("privilege held") << "strict"
                                    << "root" << true << "reached the backend";
}

void tst_FacadeFrame::refusals()
{
    QFETCH(QString, authorizator);
    QFETCH(QString, caller);
    QFETCH(bool, privileged);
    QFETCH(QString, outcome);

    // Stays null for "none". Passing that null to setAuthorizator() gives the state in which no
    // authorizator is known yet, and the facade must then deny instead of letting the call
    // through.
    std::shared_ptr<common::IBenchmarkAPIServiceAuthorizator> strict;
    if (authorizator == QLatin1String("strict")) {
        // A local copy, so that the lambda captures the operators themselves and neither the
        // fixture nor this.
        const auto operators = fixture->operators;
        strict = std::make_shared<StrictBenchmarkAuthorizator>(
            std::make_shared<common::AuthorizationChecker>([operators](const QString& userName) {
                // An unknown user gives nullopt and not an empty privilege set, which keeps "no
                // such user" apart from "user without privileges".
                const auto found = common::AuthorizationHelper::readOperator(*operators, userName);
                return found ? std::optional<common::PrivilegeSet>(found->privileges) : std::nullopt;
            }));
    }
    benchmark->setAuthorizator(strict);
    // Set in advance: should a refused call get through after all, its inner task ends at once and
    // the row fails on the outcome instead of hanging.
    benchmarkCore->finishInner = true;
    logIn(caller);
    QCOMPARE(
        outcomeOf([&] { return privileged ? benchmark->benchmarkLastEvents() : benchmark->benchmarkUserFilters(); }),
        outcome);
    if (!privileged)
        QVERIFY(!benchmarkCore->inner); // refused before the backend
}

void tst_FacadeFrame::installedImplementationReplacesCore_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("core service") << false;
    QTest::newRow("installed implementation") << true;
}

void tst_FacadeFrame::installedImplementationReplacesCore()
{
    QFETCH(bool, installed);

    QList<CallerContext> implementationContexts;
    if (installed) {
        using Slot = common::MethodTraits<common::BenchmarkAPIService_ExecuteGuestStressTest>::Slot;
        // The slot and the function type are both derived from the same method name, so they fit
        // each other. Installing replaces the core service for this method alone.
        benchmark->installMethod(common::MethodSlot::of<common::BenchmarkAPIService_ExecuteGuestStressTest>(),
                                 Slot([&](common::GuestStressTestParameters, CallerContext context) {
                                     implementationContexts << context;
                                     return fixture->tasks->createNoOpTask();
                                 }));
    }
    CallerContext caller;
    caller.token = QStringLiteral("session");
    caller.userName = QStringLiteral("root");

    QCOMPARE(outcomeOf([&] { return benchmark->executeGuestStressTest({}, caller); }), QStringLiteral("done"));
    // The caller's own context reaches the backend unchanged.
    QCOMPARE(implementationContexts, installed ? QList<CallerContext>{caller} : QList<CallerContext>());
    // The context must turn up exactly once, in one list or the other. A call that reached both
    // the implementation and the core service would fail here.
    QCOMPARE(benchmarkCore->contexts, installed ? QList<CallerContext>() : QList<CallerContext>{caller});
}

void tst_FacadeFrame::relays_data()
{
    QTest::addColumn<QString>("event");
    // False holds the worker inside the backend's call, so that the event hits the outer task
    // while there is no inner task to pass it to.
    QTest::addColumn<bool>("innerStored");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("innerState");

    const QString method = QStringLiteral(" of BenchmarkAPIService::benchmarkUserFilters");
    QTest::newRow("cancel") << "cancel" << true << "Dispatching cancellation" + method << int(AsyncTask::Canceled);
    QTest::newRow("time-out cancels") << "timeout" << true << "Dispatching timeout" + method
                                      << int(AsyncTask::Canceled);
    QTest::newRow("terminate") << "terminate" << true << "Dispatching termination" + method
                               << int(AsyncTask::Terminated);
    // In these two rows the inner task is expected to end as Finished: the event came before it
    // existed, and finishInner then lets its loop run out normally.
    QTest::newRow("cancel before the backend's task exists")
        << "cancel" << false << "Dispatching cancellation" + method << int(AsyncTask::Finished);
    QTest::newRow("terminate before the backend's task exists")
        << "terminate" << false << "Dispatching termination" + method << int(AsyncTask::Finished);
}

void tst_FacadeFrame::relays()
{
    QFETCH(QString, event);
    QFETCH(bool, innerStored);
    QFETCH(QString, log);
    QFETCH(int, innerState);

    // Has to be set before the outer task runs, since the probe reads it as soon as it is called.
    benchmarkCore->holdCall = !innerStored;
    const TaskPtr outer = benchmark->benchmarkUserFilters();
    // Nothing calls cancel() in this row: the outer task runs into its limit of 100 ms while the
    // inner one is still polling, and the inner one must end as Canceled.
    if (event == QLatin1String("timeout"))
        outer->setTimeout(100);
    // Announced before the event, as the message may be logged at any time after it. QTest fails
    // the test if an announced message never comes, so this is also the check that the relay
    // fired.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(log));
    outer->runUnmanaged();
    // Without this wait the event could end the outer task before it had reached the backend at
    // all.
    QVERIFY(benchmarkCore->called.tryAcquire(1, 5000));
    // Waits for the body of the inner task to run, so that the state compared at the end is that
    // of a task stopped while running.
    if (innerStored)
        QVERIFY(benchmarkCore->innerStarted.tryAcquire(1, 5000));
    if (event == QLatin1String("cancel"))
        outer->cancel();
    else if (event == QLatin1String("terminate"))
        outer->terminate();
    // The outer task must end without waiting for the backend: with innerStored false its call is
    // still held at this point.
    QTRY_VERIFY(outer->isEnded());

    // Released only now: the backend's task exists after the relay fired.
    benchmarkCore->finishInner = !innerStored;
    // With innerStored true nobody waits for this permit, and finishInner is still false, so
    // nothing but the relayed event can end the inner task.
    benchmarkCore->callReleased.release();
    // Retried, as the worker may still have to create the inner task and run it to its end.
    QTRY_VERIFY(benchmarkCore->inner && benchmarkCore->inner->isEnded());
    QCOMPARE(int(benchmarkCore->inner->getState()), innerState);
}

void tst_FacadeFrame::progressPassesOnChangesOnly_data()
{
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<QList<int>>("passedOn");

    // A first value of 0 counts as a change and is passed on; the second 0 and the second 50 are
    // dropped.
    QTest::newRow("repeats") << QList<int>{0, 0, 50, 50, 100} << QList<int>{0, 50, 100};
    // A leading -1 is treated as no change: of -1, 5, 5, 7 the caller sees 5 and 7, because -1 is
    // swallowed and the second 5 is a repeat.
    QTest::newRow("first -1") << QList<int>{-1, 5, 5, 7} << QList<int>{5, 7};
}

void tst_FacadeFrame::progressPassesOnChangesOnly()
{
    QFETCH(QList<int>, reported);
    QFETCH(QList<int>, passedOn);

    benchmarkCore->progress = reported;
    QList<int> seen;
    const TaskPtr outer = benchmark->benchmarkCalendarEntries();
    // Attached before outcomeOf() runs the task, otherwise the first reports could be missed.
    outer->onProgress([&](TaskPtr, int value) { seen << value; }, false);
    QCOMPARE(outcomeOf([&] { return outer; }), QStringLiteral("done"));
    QCOMPARE(seen, passedOn);
}

void tst_FacadeFrame::results_data()
{
    QTest::addColumn<QString>("served");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("a data set") << "data set"
                                << "done";
    QTest::newRow("no data set") << "null"
                                 << "done";
    QTest::newRow("no result at all") << "nothing"
                                      << "failed: Task finished without providing a result.";
}

void tst_FacadeFrame::results()
{
    QFETCH(QString, served);
    QFETCH(QString, outcome);

    const auto entity = fixture->operators->addOperator(QStringLiteral("anna"), {});
    // For "null" this stays true while dataSet stays empty, so the task does provide a result,
    // namely a null pointer. Only "nothing" leaves out setResult().
    benchmarkCore->giveResult = served != QLatin1String("nothing");
    // Cloned first, because an operator still bound to its service may not be served;
    // onlyClonesLeaveTheBackend() covers that refusal.
    if (served == QLatin1String("data set"))
        benchmarkCore->dataSet = dataSetOf(entity->cloneConcrete());
    const auto outer = benchmark->getDataForStressTestDialog();

    QCOMPARE(outcomeOf([&] { return outer; }), outcome);
    QCOMPARE(outer->hasResult, served != QLatin1String("nothing"));
    // Covers "null" as well as "nothing": in both rows the probe has no set, so the outer result
    // must be empty too.
    if (!benchmarkCore->dataSet) {
        QVERIFY(!outer->result);
        return;
    }
    // The operator's own copy, never the backend's data set.
    QVERIFY(outer->result && outer->result != benchmarkCore->dataSet);
    QCOMPARE(outer->result->getEntities().value(db::EntityType::Administrator).size(), 1);
}

void tst_FacadeFrame::onlyClonesLeaveTheBackend_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("refused");

    QTest::newRow("attached to its service") << true << true;
    QTest::newRow("a clone") << false << false;
}

void tst_FacadeFrame::onlyClonesLeaveTheBackend()
{
    QFETCH(bool, attached);
    QFETCH(bool, refused);

    const auto entity = fixture->operators->addOperator(QStringLiteral("anna"), {});
    // addOperator() returns the operator bound to its service, and clone() gives the detached one
    // that may leave the backend.
    const std::shared_ptr<db::Entity> served = attached ? entity : entity->clone();
    // The same rule for the three shapes in which entities are served: inside a data set, singly,
    // and as a list with its kind of change.
    const QList<std::function<void()>> checks{
        [&] { local::ensureClonedEntities(dataSetOf(served)); },
        [&] { local::ensureClonedEntities(served); },
        [&] { local::ensureClonedEntities(qMakePair(common::EntityChange::Updated, QList{served})); },
    };
    for (const auto& check : checks) {
        // One try block for each check, so that a throw from the first does not skip the others.
        // The QVERIFY on either path makes a missing refusal fail just like an unwanted one.
        try {
            check();
            QVERIFY(!refused);
        } catch (const std::runtime_error& e) {
            QVERIFY(refused);
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral(
                         "Tried to serve entities with their service set. Please serve clones of entities only."));
        }
    }
}

void tst_FacadeFrame::readsAreCopiedUnlessServedOnly_data()
{
    QTest::addColumn<bool>("dialog"); // the privilege dialog's data, else the access map
    QTest::addColumn<QString>("keep");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<int>("records");

    // Large sets are checked side by side.
    QTest::newRow("a large access map, nothing else holds it") << false << "nothing" << false << false << 20000;
    QTest::newRow("a large access map, the backend keeps a relation") << false << "relation" << false << true << 20000;
    // Both reads follow the same rule: the set is handed on as it is only if nothing else holds it
    // or a part of it. One remaining holder, of the set, an entity or a relation, is enough to
    // force a copy.
    for (const bool dialog : {false, true}) {
        const char* read = dialog ? "privilege dialog" : "access map";
        QTest::addRow("%s, nothing else holds it", read) << dialog << "nothing" << false << false << 1;
        QTest::addRow("%s, the backend keeps the set", read) << dialog << "set" << false << true << 1;
        QTest::addRow("%s, the backend keeps an entity", read) << dialog << "entity" << false << true << 1;
        QTest::addRow("%s, the backend keeps a relation", read) << dialog << "relation" << false << true << 1;
        // keep has to be "entity" here as well, since the probe would otherwise serve a clone and
        // the bound operator would never be in the set.
        QTest::addRow("%s, an entity bound to its service", read) << dialog << "entity" << true << true << 1;
    }
}

// A set that is handed on gets the password hash blanked in place; a copied one is blanked in the
// copy, and the backend's original must still read "hash". The caller sees an empty hash both
// ways, so the test looks at the served set and at the original.
void tst_FacadeFrame::readsAreCopiedUnlessServedOnly()
{
    QFETCH(bool, dialog);
    QFETCH(QString, keep);
    QFETCH(bool, attached);
    QFETCH(bool, copied);
    QFETCH(int, records);

    auto core = std::make_shared<AccessMapProbe>(fixture->tasks);
    core->recordCount = records;
    const auto entity = fixture->operators->addOperator(QStringLiteral("anna"), {});
    core->entity = attached ? entity : entity->clone();
    // Loaded into the source before serving, so that clones carry the hash too and there is
    // something to blank.
    core->entity->loadFieldValue(db::Administrator::PasswordHash.getIndex(), QStringLiteral("hash"));
    core->keep = keep;
    const auto facade = fixture->facade<local::LocalAccessControlAPIService>(
        std::static_pointer_cast<common::IAccessControlAPIService>(core));

    std::shared_ptr<DataSet> set;
    if (dialog) {
        const auto outer = facade->getDataForAccessPrivilegeDialog({}, {}, {}, {}, {}, {});
        QCOMPARE(outcomeOf([&] { return outer; }), QStringLiteral("done"));
        set = outer->result.dataSet_;
    } else {
        const auto outer = facade->getDataForAccessMapPage(CallerContext(), QDateTime());
        QCOMPARE(outcomeOf([&] { return outer; }), QStringLiteral("done"));
        set = outer->result.dataSet;
    }
    QVERIFY(set);
    // The same pointer means the backend's own set was handed on. If that set is already gone,
    // lock() gives null, which differs from set and so counts as copied.
    QCOMPARE(set == core->served.lock(), !copied);
    const auto served = set->getEntities().value(db::EntityType::Administrator);
    QCOMPARE(served.size(), 1);
    QCOMPARE((*served.begin())->getFieldValue(db::Administrator::PasswordHash).toString(), QString());
    // Holds for the row with the bound operator as well: there the facade has to copy rather than
    // refuse the read.
    QVERIFY(!(*served.begin())->isServiceSet());
    // No record may get lost, neither in the copy nor in the check of a large set.
    QCOMPARE(set->getRelations().value(db::RelationType::AccessGroupUserRelation).size(), records);
    // A copy leaves what the backend made as it was.
    if (const auto original = core->putIn.lock())
        QCOMPARE(original->getFieldValue(db::Administrator::PasswordHash).toString(),
                 copied ? QStringLiteral("hash") : QString());
    else
        QVERIFY(copied);
}

void tst_FacadeFrame::callbacksReachCallerThroughRelay_data()
{
    QTest::addColumn<QString>("cleanedUp");
    QTest::newRow("the caller's callback cleaned up") << "caller";
    QTest::newRow("the relay cleaned up") << "relay";
}

void tst_FacadeFrame::callbacksReachCallerThroughRelay()
{
    QFETCH(QString, cleanedUp);

    const auto core = std::make_shared<GetCardProbe>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalGetCardService>(std::static_pointer_cast<common::IGetCardService>(core));
    QList<common::UserDataResponse> received;
    const auto caller = common::Callback<common::UserDataResponse>::create(
        &holder, [&](common::UserDataResponse response) { received << response; });

    QCOMPARE(outcomeOf([&] { return facade->readCardWithReader(7, caller); }), QStringLiteral("done"));
    const auto relay = core->callback;
    // The backend holds an object of its own that goes by the caller's token, so the facade can
    // prepare each delivery before the caller sees it.
    QVERIFY(relay && relay != caller);
    QCOMPARE(relay->getToken(), caller->getToken());

    common::UserDataResponse read;
    read.dataSet_ = dataSetOf(fixture->operators->addOperator(QStringLiteral("anna"), {})->cloneConcrete());
    // Delivered by the time call() returns: the next line counts without waiting.
    relay->call(read);
    QCOMPARE(received.size(), 1);
    // Data in a callback is copied like the result of a task, so the caller never shares the
    // backend's set.
    QVERIFY(received.first().dataSet_ && received.first().dataSet_ != read.dataSet_);

    (cleanedUp == QLatin1String("caller") ? caller : relay)->doCleanup();
    // Cleaning up one end has to remove the other as well, in either direction, so that neither
    // side goes on with a dead partner.
    QVERIFY(caller->isRemoved() && relay->isRemoved());
    // A delivery after the clean-up is dropped silently: the count stays at 1.
    relay->call(read);
    QCOMPARE(received.size(), 1);

    // Without a callback there is nothing to relay.
    QCOMPARE(outcomeOf([&] { return facade->readCardWithReader(7, nullptr); }), QStringLiteral("done"));
    // The probe still held the relay of the first call, so null here proves that the second call
    // did arrive, and arrived without a relay.
    QVERIFY(!core->callback);
}

void tst_FacadeFrame::listenerOutlivesItsTask()
{
    const auto core = std::make_shared<EntitySignalProbe>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalEntitySignalService>(std::static_pointer_cast<common::IEntitySignalService>(core));
    QList<QList<int>> received;
    const auto caller = common::Callback<QList<int>>::create(&holder, [&](QList<int> ids) { received << ids; });

    const TaskPtr task = facade->listenEntities(caller, db::EntityType::Administrator,
                                                common::ConstantPredicate::AlwaysTrue, common::EntityChange::Updated);
    task->runUnmanaged();
    // The worker is free again once the subscription is registered.
    QTRY_VERIFY(task->isFinished());
    // Called when the subscribing task is over, so the relay must not depend on it. The order 3,
    // 1, 2 is kept, and an empty list is a delivery of its own, not skipped.
    core->ids->call({3, 1, 2});
    core->ids->call({});
    QCOMPARE(received, (QList<QList<int>>{{3, 1, 2}, {}}));
}

void tst_FacadeFrame::subscribersGetClonesOfEntities()
{
    using Change = QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>;
    // The backend's rule: root reads operators.
    fixture->registrar->setAuthorizatorFactory<common::IEntitySignalServiceAuthorizator>(
        [](const auto& checker) { return std::make_shared<backend::ContentListenerAuthorizator>(checker); });
    const auto core = std::make_shared<EntitySignalProbe>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalEntitySignalService>(std::static_pointer_cast<common::IEntitySignalService>(core));
    QList<Change> received;
    const auto caller = common::Callback<Change>::create(&holder, [&](Change change) { received << change; });
    QCOMPARE(outcomeOf([&] {
                 return facade->listenEntitiesWithEntities(caller, db::EntityType::Administrator,
                                                           common::ConstantPredicate::AlwaysTrue,
                                                           common::EntityChange::Updated);
             }),
             QStringLiteral("done"));

    const auto stored = fixture->operators->addOperator(QStringLiteral("anna"), {});
    // Set so that there is a hash to lose; with an empty one the last check would pass without any
    // sanitising.
    stored->setPasswordHash(QStringLiteral("pbkdf2-sha256$310000$salt$key"));
    // Delivers the stored operator itself, still bound to its service: for subscriptions the
    // cloning is done on the way to the caller, not by the backend.
    core->entities->call({common::EntityChange::Updated, {stored}});
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first, common::EntityChange::Updated);
    // value(0) gives a null pointer for an empty list, so a missing entity fails the next check
    // instead of crashing.
    const auto served = received.first().second.value(0);
    QVERIFY(served && served != stored && !served->isServiceSet());
    // The clone keeps the id, by which a subscriber can match it to what it already has.
    QCOMPARE(served->getId(), stored->getId());
    // Sanitised like every served entity: no password hash leaves the backend.
    QVERIFY(std::static_pointer_cast<db::Administrator>(served)->getPasswordHash().isEmpty());
}

void tst_FacadeFrame::dyingContextReleasesBackend()
{
    const auto core = std::make_shared<EntitySignalProbe>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalEntitySignalService>(std::static_pointer_cast<common::IEntitySignalService>(core));
    // A plain pointer, because the test deletes it by hand in the middle of a delivery.
    auto* context = new QObject;
    bool called = false;
    const auto caller = common::Callback<QList<int>>::create(
        &holder, [&](QList<int>) { called = true; }, context);
    QCOMPARE(outcomeOf([&] {
                 return facade->listenEntities(caller, db::EntityType::Administrator,
                                               common::ConstantPredicate::AlwaysTrue, common::EntityChange::Updated);
             }),
             QStringLiteral("done"));

    // The backend delivers from its own thread and waits for the context's
    // thread (this one), which never runs the delivery: the context dies.
    std::atomic<bool> returned{false};
    std::thread backend([&] {
        core->ids->call({1});
        returned = true;
    });
    // Gives the other thread time to get into call(). It has to be a plain sleep: QTest::qWait()
    // would process events on this thread and so run the delivery that must stay pending.
    QThread::msleep(100);
    QVERIFY(!returned);
    // Destroying the context discards the pending delivery and has to wake the waiting thread; if
    // it did not, join() would never return.
    delete context;
    backend.join();
    QVERIFY(returned);
    QVERIFY(!called);
}

void tst_FacadeFrame::signalsAreForwarded()
{
    // The plain service base will do as the core, as the test sets off its signals by hand.
    const auto core = std::make_shared<backend::LifecycleServiceBase>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalLifecycleService>(std::static_pointer_cast<common::ILifecycleService>(core));
    const QList<QByteArray> lifecycle{"initializeDatabase",   "initializeACUCommunication",   "initializeServices",
                                      "deinitializeDatabase", "deinitializeACUCommunication", "deinitializeServices"};
    SignalRecorder recorder;
    // Signals and slot are connected as QMetaMethod, since the signals are picked by name at run
    // time. The lookup needs the full signature, hence "record()" with its parentheses.
    const QMetaMethod record = recorder.metaObject()->method(recorder.metaObject()->indexOfSlot("record()"));
    for (const QByteArray& name : lifecycle) {
        const QMetaObject* meta = facade->getMeta()->metaObject();
        const QMetaMethod signal = meta->method(meta->indexOfSignal(QByteArray(name + "()").constData()));
        QVERIFY(QObject::connect(facade->getMeta(), signal, &recorder, record));
    }
    // Sent in the reverse of the order in which they were connected, so that seen can match only
    // if it follows the order of sending. invokeMethod() on a signal emits it.
    for (auto it = lifecycle.crbegin(); it != lifecycle.crend(); ++it)
        QVERIFY(QMetaObject::invokeMethod(core->getMeta(), it->constData()));
    QCOMPARE(recorder.seen, QList<QByteArray>(lifecycle.crbegin(), lifecycle.crend()));

    const auto controlCore = std::make_shared<backend::DatabaseControlServiceBase>(fixture->tasks);
    const auto control = fixture->facade<local::LocalDatabaseControlService>(
        std::static_pointer_cast<common::IDatabaseControlService>(controlCore));
    // Has to exist before the emit. It keeps one list of arguments for each emission, so the
    // comparison checks that the text came through, and exactly once.
    QSignalSpy errors(control->getMeta(), &common::details::IDatabaseControlServiceMeta::databaseConnectionError);
    emit controlCore->getMeta()->databaseConnectionError(QStringLiteral("connection lost"));
    QCOMPARE(errors, (QList<QVariantList>{{QStringLiteral("connection lost")}}));
}

void tst_FacadeFrame::argumentsReachBackendDetached_data()
{
    QTest::addColumn<QString>("administrator");
    QTest::newRow("none") << "none";
    QTest::newRow("attached to its service") << "attached";
    QTest::newRow("detached") << "detached";
}

void tst_FacadeFrame::argumentsReachBackendDetached()
{
    QFETCH(QString, administrator);

    const auto core = std::make_shared<EmailProbe>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalEmailService>(std::static_pointer_cast<common::IEmailService>(core));
    std::shared_ptr<db::Administrator> given;
    // given stays null for "none", and the backend must then receive null rather than an empty
    // administrator.
    if (administrator != QLatin1String("none"))
        given = fixture->operators->addOperator(QStringLiteral("anna"), {});
    if (administrator == QLatin1String("detached"))
        given = given->cloneConcrete();

    QCOMPARE(outcomeOf([&] { return facade->sendToAdmin(given, {}); }), QStringLiteral("done"));
    QCOMPARE(bool(core->received), bool(given));
    if (!given)
        return;
    // Bound to a service or not, the backend gets its own copy.
    QVERIFY(!core->received->isServiceSet());
    QVERIFY(core->received != given);
    QCOMPARE(core->received->getUsername(), QStringLiteral("anna"));
    // The facade detaches its copy, not the argument: an attached administrator is still bound to
    // its service after the call.
    QVERIFY(given->isServiceSet() == (administrator == QLatin1String("attached")));
}

void tst_FacadeFrame::dataSetArgumentRelaysPersistence()
{
    // Null stays null, so callers without a data set need no special case.
    QVERIFY(!local::prepareForBackend(std::shared_ptr<DataSet>()));

    const auto callers = std::make_shared<DataSet>();
    QMap<db::EntityType, QList<int>> persisting;
    QMap<db::EntityType, QMap<int, int>> persisted;
    callers->addPersistingHandler([&](DataSet&, const QMap<db::EntityType, QList<int>>& ids) { persisting = ids; });
    callers->addPersistedHandler([&](DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) { persisted = ids; });

    // Two steps: prepareForBackend() makes the backend's own copy, and relayToBackend() ties the
    // persistence events of that copy back to the caller's set, where the handlers are registered.
    const auto backends = local::relayToBackend(callers, local::prepareForBackend(callers), nullptr, nullptr);
    QVERIFY(backends && backends != callers);
    // The backend persists on a thread of its own; the handlers run here.
    std::thread backend([backends] {
        // The first event lists the ids about to be stored, the second maps each old id to its new
        // one: here -1 becomes 12.
        backends->invokePersistingHandlers({{db::EntityType::Administrator, {-1}}});
        backends->invokePersistedHandlers({{db::EntityType::Administrator, {{-1, 12}}}});
    });
    // Retrying processes events, which lets the handlers run on this thread. join() comes
    // afterwards, as it would block the thread they need.
    QTRY_COMPARE(persisted.value(db::EntityType::Administrator).value(-1), 12);
    backend.join();
    // No retry needed: this event was sent before the one that has just been seen to arrive.
    QCOMPARE(persisting.value(db::EntityType::Administrator), QList<int>{-1});
}

void tst_FacadeFrame::mailPasswordIsNeverServed()
{
    const auto core = std::make_shared<EmailProbe>(fixture->tasks);
    const auto facade =
        fixture->facade<local::LocalEmailService>(std::static_pointer_cast<common::IEmailService>(core));
    // Kept in a variable, as its result is read after outcomeOf() has run it.
    const auto task = facade->getSMTPConnection();
    QCOMPARE(outcomeOf([&] { return task; }), QStringLiteral("done"));
    QCOMPARE(task->result.host_, QStringLiteral("mail.example.org"));
    // Only whether one is stored.
    QCOMPARE(task->result.password_, backend::MaskedSettings::Mask);
}

// Provides an application with an event loop but no display, which deliveries to the main thread
// need. The include below it is required because classes with Q_OBJECT are defined in a .cpp.
QTEST_GUILESS_MAIN(tst_FacadeFrame)
#include "tst_FacadeFrame.moc"
