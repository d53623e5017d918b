/*
 * Checks function dispatch between threads, a small pool whose tasks all block, what shutdown
 * cancels, rejects and reports, and the spelling of type names. Task bodies dispatch to the main
 * thread or to a separate QThread; the blocking form must return after the function has run, while
 * the queued form leaves it to the target's event loop. Gates hold bodies at known points or tell
 * the test that a body has begun, so that states are read while the work is known to be in
 * progress.
 */
#include "TaskTestSupport.h"

#include "qorb/TypeName.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"

#include <QMap>
#include <QObject>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <string>

using namespace qorb::common;
using namespace qorb::common::testing;

namespace sarvik::db {
// Empty, as only its qualified name matters to typeNames_data.
struct User
{
};
} // namespace sarvik::db

class tst_TaskThreading : public QObject
{
    Q_OBJECT

private slots:
    void waitingTasksDoNotStarveThePool_data();
    void waitingTasksDoNotStarveThePool();
    void blockingDispatchRunsOnTheTarget();
    void blockingDispatchPassesExceptionsOn();
    void queuedDispatchRunsLater();
    void shutdownCancelsAndRejects();
    void shutdownReportsBodiesStillRunning_data();
    void shutdownReportsBodiesStillRunning();
    void typeNames_data();
    void typeNames();
};

void tst_TaskThreading::waitingTasksDoNotStarveThePool_data()
{
    QTest::addColumn<bool>("throughComposite");
    QTest::newRow("blocking dispatches") << false;
    QTest::newRow("composites awaiting blocked children") << true;
}

void tst_TaskThreading::waitingTasksDoNotStarveThePool()
{
    QFETCH(bool, throughComposite);
    // Shared state outlives an early return of the test while tasks still run.
    struct State
    {
        Gate release;
        std::atomic<int> waiting{0};
        QThread busy;
    };
    auto state = std::make_shared<State>();
    state->busy.start();
    // The busy thread is stuck until released, so every dispatch to it is a long wait.
    ThreadHelper::dispatchToThread(
        &state->busy, [state] { state->release.pass(); }, false);

    // Two threads face twelve waiters. If blocked tasks kept their places in the pool, two bodies
    // would fill it and the counter would stop at 2.
    auto service = makeService(2);
    const auto blockedWait = [state](auto) {
        // Counted before the dispatch, so a count of 12 means that all twelve bodies have got a
        // thread.
        ++state->waiting;
        ThreadHelper::dispatchToThread(
            &state->busy, [] {}, true);
    };
    // Declared before the guard below: locals are destroyed in reverse order, so the list still
    // exists when the cleanup walks it.
    QList<std::shared_ptr<AsyncTask>> waiters;
    // Also on an early return: release the waits, let them end, stop the thread.
    const auto cleanup = qScopeGuard([&] {
        state->release.open();
        for (const auto& waiter : waiters)
            static_cast<void>(QTest::qWaitFor([&] { return waiter->isEnded(); }, 10000));
        // A QThread must not be destroyed while it runs, so the thread is told to quit and awaited
        // before State can go.
        state->busy.quit();
        state->busy.wait();
    });
    for (int i = 0; i < 12; ++i) {
        std::shared_ptr<AsyncTask> waiter;
        if (throughComposite) {
            auto child = service->createTask(blockedWait);
            // Here the outer task waits in runSync for a child that is itself blocked, so both
            // kinds of wait have to make room in the pool. The lambda keeps its own copies of
            // service and child.
            waiter = service->createTask([service, child](auto) { service->createParallel({child})->runSync(true); });
        } else {
            waiter = service->createTask(blockedWait);
        }
        waiters.append(waiter);
        waiter->runUnmanaged();
    }
    QTRY_COMPARE(state->waiting.load(), 12);

    std::atomic<bool> ordinaryDone{false};
    // The gate is still closed, so this short task has to get a thread while all twelve waiters
    // are blocked.
    service->createTask([&](auto) { ordinaryDone = true; })->runUnmanaged();
    QTRY_VERIFY(ordinaryDone);

    state->release.open();
    for (const auto& waiter : waiters)
        QTRY_COMPARE(waiter->getState(), AsyncTask::Finished);
    // Room made for blocked tasks must be given back: once they have finished, the limit reads 2
    // again.
    QCOMPARE(service->maxThreadCount(), 2);
}

void tst_TaskThreading::blockingDispatchRunsOnTheTarget()
{
    auto service = makeService();
    QThread* mainThread = QThread::currentThread();
    std::atomic<QThread*> ranOn{nullptr};
    std::atomic<bool> afterDispatch{false};
    auto task = service->createTask([&](auto) {
        ThreadHelper::dispatchToThread(
            mainThread, [&] { ranOn = QThread::currentThread(); }, true);
        // Read right after the dispatch; it stays false if the call returned before the main
        // thread had run the function.
        afterDispatch = ranOn.load() != nullptr;
    });
    task->runUnmanaged();
    // The waiting macro also processes events, and without that the main thread would never run
    // the dispatched function.
    QTRY_VERIFY(task->isEnded());
    QCOMPARE(ranOn.load(), mainThread);
    QVERIFY(afterDispatch);

    // To the calling thread itself: at once, without a deadlock.
    bool inline_ = false;
    ThreadHelper::dispatchToThread(
        mainThread, [&] { inline_ = true; }, true);
    QVERIFY(inline_);
}

void tst_TaskThreading::blockingDispatchPassesExceptionsOn()
{
    auto service = makeService();
    QThread* mainThread = QThread::currentThread();
    auto task = service->createTask([mainThread](auto) {
        // The function throws on the main thread, but the exception has to come out of this call
        // in the task's thread, where it fails the body.
        ThreadHelper::dispatchToThread(
            mainThread, [] { throw std::runtime_error("refused"); }, true);
    });
    task->runUnmanaged();
    QTRY_VERIFY(task->isEnded());
    QCOMPARE(task->getState(), AsyncTask::Failed);
    // The exception keeps its type across both steps, from the main thread to the task and from
    // the task to whoever asks for it.
    QVERIFY_EXCEPTION_THROWN(task->throwStoredException(), std::runtime_error);
}

void tst_TaskThreading::queuedDispatchRunsLater()
{
    QThread worker;
    worker.start();
    std::atomic<QThread*> ranOn{nullptr};
    ThreadHelper::dispatchToThread(
        &worker, [&] { ranOn = QThread::currentThread(); }, false);
    // A started QThread runs an event loop by default, and that loop delivers the queued function.
    QTRY_COMPARE(ranOn.load(), &worker);

    bool ran = false;
    ThreadHelper::dispatchToThread(
        QThread::currentThread(), [&] { ran = true; }, false);
    // Even when aimed at the calling thread, a queued function must not run inside the call; it
    // waits until the next line processes events.
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    // The thread has to stop before worker leaves the scope, since destroying a running QThread
    // aborts the program.
    worker.quit();
    worker.wait();
}

void tst_TaskThreading::shutdownCancelsAndRejects()
{
    auto service = makeService();
    Gate running;
    auto looping = service->createTask([&](std::shared_ptr<AsyncTask> self) {
        running.open();
        while (!self->isCancelRequested())
            QThread::msleep(1);
    });
    looping->runUnmanaged();
    // Waits until the body has begun, so shutdown meets a running task and the state below is
    // Canceled rather than CanceledBeforeStart.
    QVERIFY(running.pass());

    QVERIFY(service->shutdown(2000));
    QCOMPARE(looping->getState(), AsyncTask::Canceled);

    std::atomic<int> ended{0};
    std::atomic<bool> bodyRan{false};
    auto late = service->createTask([&](auto) { bodyRan = true; });
    // One number holds both outcome and count: an unsuccessful end adds 1, a successful one 100.
    // The expected 1 thus means one unsuccessful call; two of them would give 2.
    late->onEnded([&](auto, bool success) { ended += success ? 100 : 1; }, false);
    late->runUnmanaged();
    // Checked without waiting: after shutdown, a start is refused before runUnmanaged returns.
    QCOMPARE(late->getState(), AsyncTask::Rejected);
    QCOMPARE(ended.load(), 1);
    QVERIFY(!bodyRan);
}

void tst_TaskThreading::shutdownReportsBodiesStillRunning_data()
{
    QTest::addColumn<bool>("block");
    QTest::newRow("pumping events") << false;
    QTest::newRow("blocked, as in a destructor") << true;
}

// A cancelled task ends at once, but its body may not look: shutdown waits
// for the body too and tells whether it ended.
void tst_TaskThreading::shutdownReportsBodiesStillRunning()
{
    QFETCH(bool, block);
    const auto wait = block ? AsyncTaskService::ShutdownWait::Block : AsyncTaskService::ShutdownWait::PumpEvents;
    auto service = makeService();
    // Shared with the body, which stays blocked in it while the test goes on.
    auto gate = std::make_shared<Gate>();
    Gate running;
    service
        ->createTask([&running, gate](auto) {
            running.open();
            gate->pass();
        })
        ->runUnmanaged();
    QVERIFY(running.pass());
    bool eventRan = false;
    // A queued event for this thread tells the two waits apart: it can run during shutdown only if
    // shutdown pumps events.
    QMetaObject::invokeMethod(
        this, [&] { eventRan = true; }, Qt::QueuedConnection);

    // The body is stuck at the gate, so the 50 ms run out and shutdown reports false.
    QVERIFY(!service->shutdown(50, wait));
    QCOMPARE(eventRan, !block);
    gate->open();
    // Shutdown may be called again after a failed wait, and now that the gate is open it sees the
    // body end.
    QVERIFY(service->shutdown(5000, wait));
    // In the blocking row the event is still queued at this point and is delivered by this wait.
    QTRY_VERIFY(eventRan);
}

void tst_TaskThreading::typeNames_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The expected names carry full namespaces, no struct or class keyword, and a comma and a
    // space between template arguments.
    QTest::newRow("namespaced struct") << QString::fromStdString(qorb::typeName<sarvik::db::User>())
                                       << "sarvik::db::User";
    QTest::newRow("library class") << QString::fromStdString(qorb::typeName<AsyncTask>()) << "qorb::common::AsyncTask";
    QTest::newRow("template") << QString::fromStdString(qorb::typeName<QMap<int, QString>>()) << "QMap<int, QString>";
}

void tst_TaskThreading::typeNames()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(tst_TaskThreading)
#include "tst_TaskThreading.moc"
