/*
 * Checks the life of a task: the state and events that each way of ending brings, the thread and
 * order in which handlers run, and what restarts, late handlers, throwing handlers and destroyed
 * contexts change. Handlers attached with flag false run directly where the event happens, while
 * those with true wait for the main thread to serve events, which the QTRY macros and qWait do.
 * Tests use that difference to look at a task that has ended but whose continuations are still
 * undelivered. Gates hold bodies at a known point, so that a stop or restart meets them there.
 */
#include "TaskTestSupport.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ExceptionText.h"

#include <QObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace qorb::common;
using namespace qorb::common::testing;

namespace {

// Registers a flag-false handler for every event, each logging its name.
void recordAllEvents(const std::shared_ptr<AsyncTask>& task, Recorder& log)
{
    // The handlers hold log by reference, so it must outlive whatever the task still reports.
    task->onStarted([&log](auto) { log.add("started"); }, false);
    task->onFinished([&log](auto) { log.add("finished"); }, false);
    task->onFailed([&log](auto) { log.add("failed"); }, false);
    task->onCanceled([&log](auto) { log.add("canceled"); }, false);
    task->onTimeout([&log](auto) { log.add("timeout"); }, false);
    task->onTerminated([&log](auto) { log.add("terminated"); }, false);
    // The flag is true only for a finished task: a cancelled, timed out or terminated one logs
    // "ended:failed" just like a failed one.
    task->onEnded([&log](auto, bool success) { log.add(success ? "ended:ok" : "ended:failed"); }, false);
}

} // namespace

class tst_AsyncTask : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void storedExceptionOfFailure();
    void mainThreadContinuationsAreQueuedOnceInOrder();
    void flagFalseHandlersRunOnTheThreadOfTheEvent();
    void lateHandlerRunsOnce_data();
    void lateHandlerRunsOnce();
    void startedAndProgressAreNotReplayed();
    void progressReachesHandlersInOrder();
    void throwingFinishHandlerFailsTheTask();
    void throwingMainThreadHandlerIsContained();
    void disconnectedHandlerDoesNotRun();
    void contextHandlersRunOnlyWhileTheContextLives_data();
    void contextHandlersRunOnlyWhileTheContextLives();
    void restartRunsAgain();
    void restartWaitsForAnAbandonedBody();
    void maintainedObjectLivesUntilTheEnd();
    void runSyncRethrowsFailuresOnly_data();
    void runSyncRethrowsFailuresOnly();
    void runSyncReturnsAfterFlagFalseHandlers();
    void taskCountsReachZero();
};

void tst_AsyncTask::outcomes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    // The complete log in order, so a missing, repeated or misplaced event fails the row.
    QTest::addColumn<QStringList>("events");

    QTest::newRow("body succeeds") << "succeed" << 5 << QStringList{"started", "finished", "ended:ok"};
    QTest::newRow("body throws") << "throw" << 7 << QStringList{"started", "failed", "ended:failed"};
    QTest::newRow("body returns false") << "false" << 7 << QStringList{"started", "failed", "ended:failed"};
    QTest::newRow("cancelled while running") << "cancel" << 11 << QStringList{"started", "canceled", "ended:failed"};
    QTest::newRow("timed out") << "timeout" << 9 << QStringList{"started", "timeout", "ended:failed"};
    QTest::newRow("terminated") << "terminate" << 1 << QStringList{"started", "terminated", "ended:failed"};
    // No "started" here, and state 10 instead of the 11 of a task that was cancelled while
    // running.
    QTest::newRow("cancelled before start") << "cancelEarly" << 10 << QStringList{"canceled", "ended:failed"};
}

// One body serves all rows: it throws, returns false, returns true, or loops until it is stopped
// from outside. The log and state are compared only when nothing more should happen to the task.
void tst_AsyncTask::outcomes()
{
    QFETCH(QString, action);
    QFETCH(int, state);
    QFETCH(QStringList, events);

    auto service = makeService();
    Recorder log;
    Gate running;
    std::atomic<bool> bodyReturned{false};
    const bool stopsFromOutside = action == "cancel" || action == "timeout" || action == "terminate";
    // Built directly, the task takes a body that returns a bool, which the "false" row needs.
    auto task = std::make_shared<AsyncTask>(service, [&](std::shared_ptr<AsyncTask> self) {
        // Opened before the throw, so that the wait for a running body succeeds in the throwing
        // row too.
        running.open();
        if (action == "throw")
            throw std::runtime_error("boom");
        // Leaves the loop only after the stop and then returns true, which gives the late success
        // that the end of the test must see ignored.
        while (stopsFromOutside && !self->isCancelRequested())
            QThread::msleep(1);
        bodyReturned = true;
        return action != "false";
    });
    recordAllEvents(task, log);
    if (action == "timeout")
        task->setTimeout(30);

    if (action == "cancelEarly") {
        task->cancel();
    } else {
        task->runUnmanaged();
        // Makes sure the cancel or terminate meets a running body; otherwise the cancel row could
        // end in state 10.
        QVERIFY(running.pass());
        if (action == "cancel")
            task->cancel();
        else if (action == "terminate")
            task->terminate();
    }

    QTRY_VERIFY(task->isEnded());
    if (stopsFromOutside) {
        // The body's late success must not turn the outcome around.
        QTRY_VERIFY(bodyReturned);
        // bodyReturned is set inside the body, so the task may not have handled the return value
        // yet. The pause gives a wrong late event time to appear in the log.
        QTest::qWait(20);
    }
    QCOMPARE(int(task->getState()), state);
    QCOMPARE(log.entries(), events);
    QCOMPARE(task->isFinished(), state == AsyncTask::Finished);
    // Every failure carries an exception, also a body that merely returned false.
    QCOMPARE(bool(task->getStoredException()), state == AsyncTask::Failed);
}

void tst_AsyncTask::storedExceptionOfFailure()
{
    auto service = makeService();
    auto task = service->createTask([](auto) { throw std::logic_error("broken input"); });
    // With false the failure is not rethrown here but read from the task afterwards.
    task->runSync(false);

    QCOMPARE(task->getState(), AsyncTask::Failed);
    QCOMPARE(describeException(task->getStoredException()), QString("broken input"));
    // The exception keeps its type, not only its text: a std::logic_error is thrown again as one.
    QVERIFY_EXCEPTION_THROWN(task->throwStoredException(), std::logic_error);

    // A later successful run clears the failure.
    auto flaky = std::make_shared<std::atomic<int>>(0);
    // The counter is 0 in the first run, which throws, and 1 in the second, which succeeds.
    auto retried = service->createTask([flaky](auto) {
        if ((*flaky)++ == 0)
            throw std::runtime_error("first");
    });
    retried->runSync(false);
    retried->runSync(false);
    QCOMPARE(retried->getState(), AsyncTask::Finished);
    QVERIFY(!retried->getStoredException());
}

void tst_AsyncTask::mainThreadContinuationsAreQueuedOnceInOrder()
{
    auto service = makeService();
    Recorder log;
    // A no-op task finishes on the calling (main) thread, the hardest case for "always queued".
    auto task = service->createNoOpTask();
    // The ended handler sits between two finished ones on purpose of the check: delivery follows
    // the order of attachment, not the kind of event.
    task->onFinished([&](auto) { log.add("finished 1"); }, true)
        ->onEnded([&](auto, bool) { log.add("ended"); }, true)
        ->onFinished([&](auto) { log.add("finished 2"); }, true);

    task->runUnmanaged();
    // No events have been served since the start, so the task is already finished while the log
    // must still be empty.
    QCOMPARE(task->getState(), AsyncTask::Finished);
    QVERIFY(log.entries().isEmpty());

    QTRY_COMPARE(log.entries().size(), 3);
    // The wait above stops as soon as three entries are there; this one would let a duplicate
    // delivery show itself.
    QTest::qWait(20);
    QCOMPARE(log.entries(), (QStringList{"finished 1", "ended", "finished 2"}));
}

void tst_AsyncTask::flagFalseHandlersRunOnTheThreadOfTheEvent()
{
    auto service = makeService();
    QThread* mainThread = QThread::currentThread();
    std::atomic<QThread*> bodyThread{nullptr};
    std::atomic<QThread*> finishThread{nullptr};
    std::atomic<QThread*> mainFinishThread{nullptr};
    auto task = service->createTask([&](auto) { bodyThread = QThread::currentThread(); });
    task->onFinished([&](auto) { finishThread = QThread::currentThread(); }, false);
    task->onFinished([&](auto) { mainFinishThread = QThread::currentThread(); }, true);
    task->runUnmanaged();
    // The queued handler is the last link of this run, so its arrival is what the test waits for
    // before it compares threads.
    QTRY_VERIFY(mainFinishThread.load());
    QVERIFY(bodyThread.load() != mainThread);
    QCOMPARE(finishThread.load(), bodyThread.load());
    QCOMPARE(mainFinishThread.load(), mainThread);

    // A cancellation is an event of the cancelling thread.
    Gate running;
    std::atomic<QThread*> cancelThread{nullptr};
    auto loop = service->createTask([&](std::shared_ptr<AsyncTask> self) {
        running.open();
        while (!self->isCancelRequested())
            QThread::msleep(1);
    });
    loop->onCanceled([&](auto) { cancelThread = QThread::currentThread(); }, false);
    loop->runUnmanaged();
    QVERIFY(running.pass());
    // The direct handler runs inside this call, so cancelThread can be read on the next line
    // without waiting, although the body is on a worker.
    loop->cancel();
    QCOMPARE(cancelThread.load(), mainThread);
}

// Each case comes twice, once for a direct and once for a main-thread handler. A handler whose
// event does not match the outcome expects 0 calls, such as a failed handler on a task that
// succeeded.
void tst_AsyncTask::lateHandlerRunsOnce_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("mainThread");
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<int>("calls");

    for (const bool onMain : {false, true}) {
        const char* where = onMain ? "main" : "direct";
        QTest::addRow("finished/%s", where) << "succeed"
                                            << "finished" << onMain << false << 1;
        QTest::addRow("ended after success/%s", where) << "succeed"
                                                       << "ended" << onMain << false << 1;
        QTest::addRow("failed/%s", where) << "fail"
                                          << "failed" << onMain << false << 1;
        QTest::addRow("canceled/%s", where) << "cancel"
                                            << "canceled" << onMain << false << 1;
        QTest::addRow("terminated/%s", where) << "terminate"
                                              << "terminated" << onMain << false << 1;
        QTest::addRow("failed after success/%s", where) << "succeed"
                                                        << "failed" << onMain << false << 0;
        QTest::addRow("finished after cancel/%s", where) << "cancel"
                                                         << "finished" << onMain << false << 0;
        // Attached from another thread: a main-thread one still runs on the main thread.
        QTest::addRow("finished, attached from a worker/%s", where) << "succeed"
                                                                    << "finished" << onMain << true << 1;
        QTest::addRow("ended, attached from a worker/%s", where) << "fail"
                                                                 << "ended" << onMain << true << 1;
    }
}

// Attaches a handler to a task that has already ended. It must be called once if its event is the
// one that happened, on the right thread, and not at all otherwise.
void tst_AsyncTask::lateHandlerRunsOnce()
{
    QFETCH(QString, outcome);
    QFETCH(QString, event);
    QFETCH(bool, mainThread);
    QFETCH(bool, fromWorker);
    QFETCH(int, calls);

    auto service = makeService();
    auto task = service->createTask([outcome](auto) {
        if (outcome == "fail")
            throw std::runtime_error("failed");
    });
    // Cancel and terminate act on a task that was never started; it ends all the same, without its
    // body.
    if (outcome == "cancel")
        task->cancel();
    else if (outcome == "terminate")
        task->terminate();
    else
        task->runSync(false);
    QTRY_VERIFY(task->isEnded());

    std::atomic<int> count{0};
    // Where each call ran: the main thread, or the thread that attached the handler.
    std::atomic<int> wrongThread{0};
    QThread* const main = QThread::currentThread();
    const auto attach = [&] {
        QThread* const attacher = QThread::currentThread();
        // attacher is captured by value because it is a local of attach, which has returned by the
        // time a queued call runs.
        const auto count1 = [&, attacher] {
            ++count;
            // A main-thread handler belongs on the main thread whoever attached it; a direct one
            // runs on the attaching thread, which is the worker in the fromWorker rows.
            if (QThread::currentThread() != (mainThread ? main : attacher))
                ++wrongThread;
        };
        if (event == "finished")
            task->onFinished([count1](auto) { count1(); }, mainThread);
        else if (event == "failed")
            task->onFailed([count1](auto) { count1(); }, mainThread);
        else if (event == "canceled")
            task->onCanceled([count1](auto) { count1(); }, mainThread);
        else if (event == "terminated")
            task->onTerminated([count1](auto) { count1(); }, mainThread);
        else
            task->onEnded([count1](auto, bool) { count1(); }, mainThread);
    };
    if (fromWorker) {
        std::unique_ptr<QThread> worker(QThread::create(attach));
        worker->start();
        // Blocks without serving events, so a main-thread handler attached by the worker cannot
        // run before the wait further down. The thread must also have ended before its object is
        // destroyed.
        QVERIFY(worker->wait(10000));
    } else {
        attach();
    }

    // A direct handler is called while it is being attached, so its count is final here already.
    if (!mainThread)
        QCOMPARE(count.load(), calls);
    // Lets queued handlers run and gives a second, unwanted call the chance to be counted.
    QTest::qWait(30);
    QCOMPARE(count.load(), calls);
    QCOMPARE(wrongThread.load(), 0);
}

// Unlike the events that end a task, a start and a progress report are gone once they have
// happened: handlers attached afterwards hear nothing of them.
void tst_AsyncTask::startedAndProgressAreNotReplayed()
{
    auto service = makeService();
    auto task = service->createTask([](std::shared_ptr<AsyncTask> self) { self->reportProgress(50); });
    task->runSync(false);
    std::atomic<int> calls{0};
    task->onStarted([&](auto) { ++calls; }, false);
    task->onProgress([&](auto, int) { ++calls; }, false);
    task->onStarted([&](auto) { ++calls; }, true);
    // Needed for the handler with flag true, whose wrong call would only come through the event
    // loop.
    QTest::qWait(20);
    QCOMPARE(calls.load(), 0);
}

void tst_AsyncTask::progressReachesHandlersInOrder()
{
    auto service = makeService();
    // Filled on the worker without a lock, and read only after the last queued value has reached
    // the main thread.
    QList<int> direct;
    QList<int> onMain;
    auto task = service->createTask([](std::shared_ptr<AsyncTask> self) {
        for (int value : {10, 50, 100})
            self->reportProgress(value);
    });
    task->onProgress([&](auto, int value) { direct.append(value); }, false);
    task->onProgress([&](auto, int value) { onMain.append(value); }, true);
    task->runUnmanaged();
    QTRY_COMPARE(onMain.size(), 3);
    QCOMPARE(direct, (QList<int>{10, 50, 100}));
    QCOMPARE(onMain, (QList<int>{10, 50, 100}));
    QCOMPARE(task->getProgress(), 100);
}

// The second direct handler throws, which turns the finish into a failure. The third direct
// handler and the main-thread one must then be skipped, while the failed and ended handlers still
// run.
void tst_AsyncTask::throwingFinishHandlerFailsTheTask()
{
    auto service = makeService();
    Recorder log;
    auto task = service->createTask([](auto) {});
    task->onFinished([&](auto) { log.add("finished 1"); }, false)
        ->onFinished([](auto) -> void { throw std::runtime_error("handler broke"); }, false)
        ->onFinished([&](auto) { log.add("finished 3"); }, false)
        ->onFinished([&](auto) { log.add("finished on main"); }, true)
        ->onFailed([&](std::shared_ptr<AsyncTask> t) { log.add("failed in state " + QString::number(t->getState())); },
                   false)
        ->onEnded([&](auto, bool success) { log.add(success ? "ended:ok" : "ended:failed"); }, false);

    try {
        task->runSync(true);
        // Reached only if runSync returns normally, which would mean that the handler's exception
        // was lost.
        QFAIL("runSync should rethrow the handler's exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString(e.what()), QString("handler broke"));
    }
    QCOMPARE(task->getState(), AsyncTask::Failed);
    // Failed handlers run in state 6, before the task reaches its final Failed state, which is 7
    // in the outcome table.
    QCOMPARE(log.entries(), (QStringList{"finished 1", "failed in state 6", "ended:failed"}));
    // Serves events, so that a finish continuation queued before the exception would be caught.
    QTest::qWait(20);
    QVERIFY(!log.entries().contains("finished on main"));
}

void tst_AsyncTask::throwingMainThreadHandlerIsContained()
{
    auto service = makeService();
    std::atomic<bool> laterRan{false};
    auto task = service->createNoOpTask();
    task->onFinished([](auto) -> void { throw std::runtime_error("ui broke"); }, true);
    task->onFinished([&](auto) { laterRan = true; }, true);
    // The exception's text must come out as a warning; if it does not, Qt Test fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ui broke"));
    task->runUnmanaged();
    // The second continuation proves that the first one's exception stopped neither the delivery
    // nor the event loop. The task had ended before, so it stays finished.
    QTRY_VERIFY(laterRan);
    QCOMPARE(task->getState(), AsyncTask::Finished);
}

void tst_AsyncTask::disconnectedHandlerDoesNotRun()
{
    auto service = makeService();
    std::atomic<int> calls{0};
    DelegateConnection connection;
    auto task = service->createNoOpTask();
    task->onFinished([&](auto) { ++calls; }, true, &connection);
    QVERIFY(connection.isConnected());
    // A no-op task finishes on the calling thread, so the delivery is already queued when this
    // returns, and nothing has served it yet.
    task->runUnmanaged();
    // Disconnecting after the delivery was queued still stops it.
    connection.disconnect();
    QTest::qWait(20);
    QCOMPARE(calls.load(), 0);
}

void tst_AsyncTask::contextHandlersRunOnlyWhileTheContextLives_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("called");

    // Lists the events that each outcome fires; a handler for any other event must stay silent.
    const QMap<QString, QStringList> firing{
        {"succeeds", {"finished", "ended"}}, {"fails", {"failed", "ended"}}, {"is cancelled", {"canceled", "ended"}}};
    for (auto outcome = firing.cbegin(); outcome != firing.cend(); ++outcome) {
        for (const QString handler : {"finished", "failed", "ended", "canceled"}) {
            for (const QString context : {"alive", "gone before the end", "gone before delivery"}) {
                const QString name = QString("task %1, %2 handler, context %3").arg(outcome.key(), handler, context);
                QTest::newRow(qPrintable(name))
                    << outcome.key() << handler << context << (context == "alive" && outcome->contains(handler));
            }
        }
    }
}

// The context is destroyed either before the task can end or after it has ended but before its
// continuations are served. In both cases the handler must be dropped.
void tst_AsyncTask::contextHandlersRunOnlyWhileTheContextLives()
{
    QFETCH(QString, outcome);
    QFETCH(QString, handler);
    QFETCH(QString, context);
    QFETCH(bool, called);

    auto service = makeService();
    // Keeps the body from ending until the context is gone in the rows that destroy it first.
    Gate release;
    auto task = service->createTask([&](auto) {
        release.pass();
        if (outcome == "fails")
            throw std::runtime_error("boom");
    });
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    QThread* thread = nullptr;
    // Touches the context as a screen's continuation touches its screen: a late call is a use after free.
    const auto record = [&, context = owner.get()](auto&&...) {
        context->setObjectName(QStringLiteral("reached"));
        ++calls;
        thread = QThread::currentThread();
    };
    if (handler == "finished")
        task->onFinished(owner.get(), record);
    else if (handler == "failed")
        task->onFailed(owner.get(), record);
    else if (handler == "ended")
        task->onEnded(owner.get(), record);
    else
        task->onCanceled(owner.get(), record);
    // Main-thread continuations of one ending are delivered together, in order: this one comes last.
    bool delivered = false;
    task->onEnded([&](auto, bool) { delivered = true; }, true);

    if (outcome == "is cancelled") {
        if (context == "gone before the end")
            owner.reset();
        // The task was never started, so it ends right here, and its continuations are still
        // waiting when the call returns.
        task->cancel();
    } else {
        task->runUnmanaged();
        // The body still waits at the gate, so the task cannot have ended yet.
        if (context == "gone before the end")
            owner.reset();
        release.open();
        // Waits without serving events, so that the continuations are still undelivered.
        for (int waited = 0; !task->isEnded() && waited < 10000; ++waited)
            QThread::msleep(1);
        QVERIFY(task->isEnded());
    }
    if (context == "gone before delivery")
        owner.reset();

    // First point at which events are served: the handler under test gets its turn before the
    // marker does.
    QTRY_VERIFY(delivered);
    QCOMPARE(calls, called ? 1 : 0);
    if (called)
        QCOMPARE(thread, QThread::currentThread());
}

void tst_AsyncTask::restartRunsAgain()
{
    auto service = makeService();
    std::atomic<int> bodies{0};
    std::atomic<int> finishes{0};
    std::atomic<int> starts{0};
    auto task = service->createTask([&](auto) { ++bodies; });
    task->onStarted([&](auto) { ++starts; }, false)->onFinished([&](auto) { ++finishes; }, false);
    task->runSync(false);
    // The handlers stay attached after the first run, so one registration counts both starts and
    // both finishes.
    task->runSync(false);
    QCOMPARE(bodies.load(), 2);
    QCOMPARE(starts.load(), 2);
    QCOMPARE(finishes.load(), 2);

    // A start while the task runs is ignored.
    Gate release;
    Gate running;
    auto slow = service->createTask([&](auto) {
        running.open();
        release.pass();
    });
    slow->runUnmanaged();
    QVERIFY(running.pass());
    // The gate still holds the body, so this second start meets a running task.
    slow->runUnmanaged();
    QCOMPARE(slow->getState(), AsyncTask::Running);
    release.open();
    QTRY_COMPARE(slow->getState(), AsyncTask::Finished);
}

// A cancelled body that does not look at the request keeps running although its task has ended. A
// restart must wait for it to return, so that two runs of one body never overlap.
void tst_AsyncTask::restartWaitsForAnAbandonedBody()
{
    auto service = makeService();
    std::atomic<int> inBody{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> runs{0};
    Gate firstRunning;
    Gate releaseFirst;
    auto task = service->createTask([&](auto) {
        // inBody counts the bodies now running. If the second entered while the first was held,
        // this would record 2.
        mostAtOnce = std::max(mostAtOnce.load(), ++inBody);
        if (runs++ == 0) {
            firstRunning.open();
            releaseFirst.pass(); // ignores the cancellation on purpose
        }
        --inBody;
    });
    task->runUnmanaged();
    QVERIFY(firstRunning.pass());
    task->cancel();
    // The task is cancelled at once, although its body is still held at the gate.
    QCOMPARE(task->getState(), AsyncTask::Canceled);

    task->runUnmanaged();
    // Gives a restart that did not wait the time to enter the body, which runs would show as 2.
    QTest::qWait(30);
    QCOMPARE(runs.load(), 1);
    // The pending restart must not withdraw the request, or the abandoned body could no longer see
    // that it should stop.
    QVERIFY(task->isCancelRequested());
    releaseFirst.open();
    QTRY_COMPARE(task->getState(), AsyncTask::Finished);
    QCOMPARE(runs.load(), 2);
    QCOMPARE(mostAtOnce.load(), 1);
}

void tst_AsyncTask::maintainedObjectLivesUntilTheEnd()
{
    auto service = makeService();
    Gate release;
    Gate running;
    auto task = service->createTask([&](auto) {
        running.open();
        release.pass();
    });
    auto object = std::make_shared<QObject>();
    // Observes the object without keeping it alive.
    std::weak_ptr<QObject> watch = object;
    // The move gives up the test's own share, so the object lives on only through the task, and
    // its expiry shows that the task has let go.
    task->addMaintainedObject(std::move(object), true);
    task->runUnmanaged();
    QVERIFY(running.pass());
    QVERIFY(!watch.expired());
    release.open();
    // The body returns on another thread, so the release comes some time after the gate has
    // opened.
    QTRY_VERIFY(watch.expired());
}

// Only a failure comes out of runSync as an exception, and only when asked for; the other ways of
// ending return normally even with rethrow.
void tst_AsyncTask::runSyncRethrowsFailuresOnly_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("rethrow");
    QTest::addColumn<bool>("throws");

    QTest::newRow("failure, rethrow") << "fail" << true << true;
    QTest::newRow("failure, no rethrow") << "fail" << false << false;
    QTest::newRow("cancelled") << "cancel" << true << false;
    QTest::newRow("timed out") << "timeout" << true << false;
    QTest::newRow("terminated") << "terminate" << true << false;
    QTest::newRow("rejected") << "reject" << true << false;
}

void tst_AsyncTask::runSyncRethrowsFailuresOnly()
{
    QFETCH(QString, outcome);
    QFETCH(bool, rethrow);
    QFETCH(bool, throws);

    auto service = makeService();
    // The body may cancel or terminate its own task from within. It then goes on and throws, and
    // that exception must not reach the caller, because the outcome was already settled.
    auto task = service->createTask([outcome](std::shared_ptr<AsyncTask> self) {
        if (outcome == "fail")
            throw std::runtime_error("failed");
        if (outcome == "cancel")
            self->cancel();
        if (outcome == "terminate")
            self->terminate();
        // Holds the body until the timeout has asked it to stop, so that its exception is a late
        // one as well.
        while (outcome == "timeout" && !self->isCancelRequested())
            QThread::msleep(1);
        if (self->isCancelRequested())
            throw std::runtime_error("late failure after the end");
    });
    if (outcome == "timeout")
        task->setTimeout(20);
    // After the shutdown the service takes no new run, yet the task must still end, so that
    // runSync returns.
    if (outcome == "reject")
        service->shutdown(100);

    bool thrown = false;
    try {
        task->runSync(rethrow);
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    QCOMPARE(thrown, throws);
    QVERIFY(task->isEnded());
}

void tst_AsyncTask::runSyncReturnsAfterFlagFalseHandlers()
{
    auto service = makeService();
    std::atomic<bool> handled{false};
    auto task = service->createTask([](auto) {});
    task->onEnded(
        [&](auto, bool) {
            // Makes an early return visible: if runSync came back when the body was done, handled
            // would still be false at the check.
            QThread::msleep(30);
            handled = true;
        },
        false);
    task->runSync(true);
    QVERIFY(handled);
}

void tst_AsyncTask::taskCountsReachZero()
{
    auto service = makeService();
    // Set up before the start, so that the first change of the counts is recorded too.
    QSignalSpy counts(service.get(), &AsyncTaskService::numberOfTasksChanged);
    Gate release;
    auto task = service->createTask([&](auto) { release.pass(); });
    task->runUnmanaged();
    // Until the first signal there is nothing to take the last entry of, so an empty list stands
    // in and simply does not match.
    const auto lastCounts = [&counts] { return counts.isEmpty() ? QList<QVariant>() : counts.last(); };
    // The body is held at the gate, so both numbers stay at 1 for as long as the test needs to see
    // them.
    QTRY_COMPARE(lastCounts(), (QList<QVariant>{1, 1}));
    release.open();
    QTRY_COMPARE(lastCounts(), (QList<QVariant>{0, 0}));

    // Never-started tasks are not active.
    auto idle = service->createTask([](auto) {});
    // A wrong signal for the idle task would have time to arrive and replace the last entry.
    QTest::qWait(20);
    QCOMPARE(counts.last(), (QList<QVariant>{0, 0}));
}

// Provides a QCoreApplication without a display; queued continuations need its event handling on
// the main thread.
QTEST_GUILESS_MAIN(tst_AsyncTask)
#include "tst_AsyncTask.moc"
