/*
 * Checks how a task manager treats its tasks while they run and when it is prepared for deletion.
 * A task is registered with a manager and then started, mostly through runUnder; the test then
 * calls prepareForDeletion or opens a Gate that holds the body, and looks at task states,
 * hasPendingManagedTask and the tasksUpdated signal. Root and child managers share one service,
 * and a child is declared after its root so that it is destroyed first.
 */
#include "TaskTestSupport.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"
#include "qorb/common/TaskManagerNotifier.h"
#include "qorb/common/ThreadHelper.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace qorb::common;
using namespace qorb::common::testing;

namespace {

// A save: ignores cancellation and takes a while.
std::shared_ptr<AsyncTask> makeSave(AsyncTaskService& service, std::atomic<bool>& saved)
{
    // The body writes to saved by reference, so the flag must outlive the run. The 80 ms make it
    // likely that the save is still going when the manager starts its exit.
    return service.createTask([&saved](auto) {
        QThread::msleep(80);
        saved = true;
    });
}

// A load: runs until cancelled.
std::shared_ptr<AsyncTask> makeLoad(AsyncTaskService& service)
{
    // Nothing but a cancel request ends this body, so a manager that merely waited for it would
    // see no end.
    return service.createTask([](std::shared_ptr<AsyncTask> self) {
        while (!self->isCancelRequested())
            QThread::msleep(1);
    });
}

void runUnder(AbstractTaskManager& manager, const std::shared_ptr<AsyncTask>& task, ManagedTaskBehaviour behaviour)
{
    // Registered before the start, so the manager knows the task for its whole run. The true makes
    // it count as pending.
    manager.addManagedTaskBase(task, true, behaviour);
    task->runUnmanaged();
}

} // namespace

class tst_TaskManagers : public QObject
{
    Q_OBJECT

private slots:
    void rootWaitsForSavesAndCancelsLoads_data();
    void rootWaitsForSavesAndCancelsLoads();
    void waitKeepsMainThreadDeliveriesFlowing();
    void cancellableOnlyCancelsEverything();
    void runManagedCountsAsLoad();
    void pendingState_data();
    void pendingState();
    void tasksUpdatedFires();
};

void tst_TaskManagers::rootWaitsForSavesAndCancelsLoads_data()
{
    QTest::addColumn<bool>("onChild");
    QTest::newRow("root's own tasks") << false;
    QTest::newRow("tasks of a child manager") << true;
}

void tst_TaskManagers::rootWaitsForSavesAndCancelsLoads()
{
    QFETCH(bool, onChild);
    auto service = makeService();
    TaskManager<WaitOnExitEnabledRoot> root(service);
    TaskManager<WaitOnExitEnabledChild> child(service, &root);
    // The cast gives both branches the common base type; the two managers are different template
    // instances, and the conditional could not otherwise yield one reference.
    AbstractTaskManager& owner = onChild ? static_cast<AbstractTaskManager&>(child) : root;

    std::atomic<bool> saved{false};
    bool saveContinuationRan = false;
    auto save = makeSave(*service, saved);
    save->onFinished([&](auto) { saveContinuationRan = true; }, true);
    auto load = makeLoad(*service);
    runUnder(owner, save, WaitOnExit);
    runUnder(owner, load, CancelOnExit);

    // Called on the root in both rows: with onChild set, it has to reach down to the tasks the
    // child manager owns.
    root.prepareForDeletion();
    QVERIFY(saved);
    QCOMPARE(save->getState(), AsyncTask::Finished);
    // The load was started a moment earlier and may not have reached a thread yet, so either
    // cancelled state is right.
    QVERIFY(load->getState() == AsyncTask::Canceled || load->getState() == AsyncTask::CanceledBeforeStart);
    // No event loop runs after prepareForDeletion, so the save's continuation must have been
    // delivered before it returned.
    QVERIFY(saveContinuationRan);
}

void tst_TaskManagers::waitKeepsMainThreadDeliveriesFlowing()
{
    auto service = makeService();
    TaskManager<WaitOnExitEnabledRoot> root(service);
    QThread* mainThread = QThread::currentThread();
    std::atomic<bool> dispatched{false};
    // The save needs the main thread while the main thread waits for it.
    auto save = service->createTask([&](auto) {
        // A blocking dispatch returns after the main thread has run the function, while the main
        // thread sits in prepareForDeletion. That wait has to keep processing events, or each side
        // would wait for the other.
        ThreadHelper::dispatchToThread(
            mainThread, [&] { dispatched = true; }, true);
    });
    runUnder(root, save, WaitOnExit);
    root.prepareForDeletion();
    QVERIFY(dispatched);
    QCOMPARE(save->getState(), AsyncTask::Finished);
}

void tst_TaskManagers::cancellableOnlyCancelsEverything()
{
    auto service = makeService();
    TaskManager<CancellableOnly> manager(service);
    auto first = makeLoad(*service);
    auto second = makeLoad(*service);
    // Registered as WaitOnExit on purpose: this kind of manager has to cancel it all the same, and
    // a load would not end by being waited for.
    runUnder(manager, first, WaitOnExit);
    runUnder(manager, second, CancelOnExit);
    // Makes sure a task that is really running gets cancelled. The second may still be queued, so
    // below it need only have ended.
    QTRY_COMPARE(first->getState(), AsyncTask::Running);
    manager.prepareForDeletion();
    QVERIFY(first->isEnded());
    QVERIFY(second->isEnded());
    QVERIFY(!first->isFinished());
}

void tst_TaskManagers::runManagedCountsAsLoad()
{
    auto service = makeService();
    TaskManager<WaitOnExitEnabledRoot> root(service);
    auto load = makeLoad(*service);
    // Registers and starts in one call, with no behaviour given.
    load->runManaged(&root);
    QVERIFY(root.hasPendingManagedTask());
    root.prepareForDeletion();
    // A load ends by cancellation alone, so its end shows that the default is to cancel on exit,
    // not to wait.
    QVERIFY(load->isEnded());
    QVERIFY(!load->isFinished());
}

void tst_TaskManagers::pendingState_data()
{
    QTest::addColumn<bool>("onChild");
    QTest::addColumn<bool>("countsAsPending");
    QTest::addColumn<bool>("pendingWhileRunning");
    QTest::newRow("own task") << false << true << true;
    QTest::newRow("child's task") << true << true << true;
    QTest::newRow("task that does not count") << false << false << false;
}

void tst_TaskManagers::pendingState()
{
    QFETCH(bool, onChild);
    QFETCH(bool, countsAsPending);
    QFETCH(bool, pendingWhileRunning);
    auto service = makeService();
    TaskManager<WaitOnExitEnabledRoot> root(service);
    TaskManager<WaitOnExitEnabledChild> child(service, &root);
    AbstractTaskManager& owner = onChild ? static_cast<AbstractTaskManager&>(child) : root;

    Gate release;
    // The gate holds the body, so the pending state can be read during the run without racing
    // against its end.
    auto task = service->createTask([&](auto) { release.pass(); });
    QVERIFY(!root.hasPendingManagedTask());
    owner.addManagedTaskBase(task, countsAsPending, CancelOnExit);
    // Pending from registration on, before the start.
    QCOMPARE(root.hasPendingManagedTask(), pendingWhileRunning);
    task->runUnmanaged();
    QCOMPARE(root.hasPendingManagedTask(), pendingWhileRunning);
    // For a child's task both managers must report it: the owner itself and the root above it.
    QCOMPARE(owner.hasPendingManagedTask(), pendingWhileRunning);
    release.open();
    QTRY_VERIFY(task->isEnded());
    // The pending state may not lag behind: as soon as the task is seen to have ended, the root
    // must be free.
    QVERIFY(!root.hasPendingManagedTask());

    // A finished task registered again is pending until its new run ends.
    Gate again;
    std::atomic<int> runs{0};
    auto rerun = service->createTask([&](auto) {
        // The counter reads 0 in the first run, which returns at once for runSync, and 1 in the
        // second, which then stops at the gate.
        if (runs++ > 0)
            again.pass();
    });
    rerun->runSync(false);
    owner.addManagedTaskBase(rerun, countsAsPending, CancelOnExit);
    QCOMPARE(root.hasPendingManagedTask(), pendingWhileRunning);
    rerun->runUnmanaged();
    again.open();
    QTRY_VERIFY(!rerun->isRunning());
    QVERIFY(!root.hasPendingManagedTask());
}

void tst_TaskManagers::tasksUpdatedFires()
{
    auto service = makeService();
    TaskManager<WaitOnExitEnabledRoot> root(service);
    TaskManager<WaitOnExitEnabledChild> child(service, &root);
    QSignalSpy rootUpdates(root.tasksUpdated(), &TaskManagerNotifier::tasksUpdated);
    QSignalSpy childUpdates(child.tasksUpdated(), &TaskManagerNotifier::tasksUpdated);

    bool pendingAtLastUpdate = true;
    // Notes what a listener would see if it asked the root during the signal, not some time later.
    connect(root.tasksUpdated(), &TaskManagerNotifier::tasksUpdated, this,
            [&] { pendingAtLastUpdate = root.hasPendingManagedTask(); });
    Gate release;
    auto task = service->createTask([&](auto) { release.pass(); });
    runUnder(child, task, WaitOnExit);
    QTRY_VERIFY(!childUpdates.isEmpty());
    QTRY_VERIFY(!rootUpdates.isEmpty());
    QVERIFY(pendingAtLastUpdate);
    // The count is taken before the gate opens, so the wait below needs at least one further
    // update, caused by the task's end.
    const int before = rootUpdates.size();
    release.open();
    QTRY_VERIFY(rootUpdates.size() > before);
    // The final signal must come after the pending state is cleared; sent earlier, it would leave
    // listeners with an outdated true.
    QVERIFY(!pendingAtLastUpdate);
}

QTEST_GUILESS_MAIN(tst_TaskManagers)
#include "tst_TaskManagers.moc"
