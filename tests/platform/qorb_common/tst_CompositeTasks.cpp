/*
 * Builds sequences and parallel groups of tasks and checks which state the composite and its
 * children end in, in what order bodies and continuations run, and how failure, cancellation and
 * give-up travel between parent and child. Children mostly come from step(), which writes to a
 * Recorder shared with the test; the composite is started with runSync or runUnmanaged, and states
 * and log entries are then compared. Several tests take the kind of composite from a data row, so
 * that one body covers both forms. Where a test cancels or gives up running work, it first waits
 * for a log entry, as a task that has not begun may end in another state.
 */
#include "TaskTestSupport.h"

#include "qorb/common/AsyncTaskService.h"

#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>

using namespace qorb::common;
using namespace qorb::common::testing;

namespace {

using TaskList = QList<std::shared_ptr<AsyncTask>>;

// Anything but "sequence" gives a parallel composite, so a data row must spell that kind exactly.
std::shared_ptr<AsyncTask> makeComposite(AsyncTaskService& service, const QString& kind, TaskList tasks)
{
    return kind == "sequence" ? service.createSequence(std::move(tasks)) : service.createParallel(std::move(tasks));
}

using Log = std::shared_ptr<Recorder>;

// A task that logs its start and end and otherwise waits until cancelled when
// asked to. The log is shared, as a cancelled body may still run after the test.
std::shared_ptr<AsyncTask> step(AsyncTaskService& service, const Log& log, const QString& name,
                                const QString& behaviour = "succeed")
{
    // The lambda holds its own copies of log, name and behaviour and needs nothing from the test's
    // stack. It reaches the task through self; capturing the task's own shared pointer instead
    // would form a cycle that keeps it alive.
    return service.createTask([log, name, behaviour](std::shared_ptr<AsyncTask> self) {
        // Logged before the throw, so a failing step leaves "b start" without "b end".
        log->add(name + " start");
        if (behaviour == "fail")
            throw std::runtime_error(name.toStdString());
        // Polls once a millisecond. Other behaviours fall straight through, and a cancelled
        // waiting step still logs its end.
        while (behaviour == "wait" && !self->isCancelRequested())
            QThread::msleep(1);
        log->add(name + " end");
    });
}

} // namespace

class tst_CompositeTasks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first to fill a table, then runs the slot of
    // the same name once for each row.
    void emptyCompositeFinishesAtOnce_data();
    void emptyCompositeFinishesAtOnce();
    void sequenceRunsInOrder();
    void sequenceStopsAtFirstFailure();
    void parallelRunsTogether();
    void parallelFailureCancelsTheRest();
    void unsuccessfulChildIsNeverSuccess_data();
    void unsuccessfulChildIsNeverSuccess();
    void cancellingCompositeCancelsRunningChild_data();
    void cancellingCompositeCancelsRunningChild();
    void givingUpAsksOnlyTheRunningWork_data();
    void givingUpAsksOnlyTheRunningWork();
    void childContinuationsPrecedeParents_data();
    void childContinuationsPrecedeParents();
    void runSyncAwaitsCompositeAndRethrows();
    void longSequenceOfInstantTasks();
};

void tst_CompositeTasks::emptyCompositeFinishesAtOnce_data()
{
    // QFETCH looks the column up by this name and type, so both must agree with the test body.
    QTest::addColumn<QString>("kind");
    QTest::newRow("sequence") << "sequence";
    QTest::newRow("parallel") << "parallel";
}

void tst_CompositeTasks::emptyCompositeFinishesAtOnce()
{
    QFETCH(QString, kind);
    auto service = makeService();
    // With no children there is no child's end to react to, so the composite has to finish from
    // its own start.
    auto composite = makeComposite(*service, kind, {});
    std::atomic<bool> finished{false};
    composite->onFinished([&](auto) { finished = true; }, false);
    composite->runUnmanaged();
    // No event loop runs between the start and these checks: state and handler must both be done
    // when runUnmanaged returns.
    QCOMPARE(composite->getState(), AsyncTask::Finished);
    QVERIFY(finished);
}

void tst_CompositeTasks::sequenceRunsInOrder()
{
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    auto sequence =
        service->createSequence({step(*service, log, "a"), step(*service, log, "b"), step(*service, log, "c")});
    sequence->runSync(true);
    QCOMPARE(sequence->getState(), AsyncTask::Finished);
    // The exact list matters: a child that started before its predecessor's end would swap two
    // entries and fail the comparison.
    QCOMPARE(log->entries(), (QStringList{"a start", "a end", "b start", "b end", "c start", "c end"}));
}

void tst_CompositeTasks::sequenceStopsAtFirstFailure()
{
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    // Kept in a variable so that its state can be read after the sequence has failed.
    auto last = step(*service, log, "c");
    auto sequence = service->createSequence({step(*service, log, "a"), step(*service, log, "b", "fail"), last});
    try {
        sequence->runSync(true);
        // Reached only if runSync returned normally, which would mean the failure got lost on its
        // way to the caller.
        QFAIL("the child's failure should be rethrown");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString(e.what()), QString("b"));
    }
    QCOMPARE(sequence->getState(), AsyncTask::Failed);
    // Created, not a cancelled state: the sequence must leave the tasks after a failure untouched.
    QCOMPARE(last->getState(), AsyncTask::Created);
    QCOMPARE(log->entries(), (QStringList{"a start", "a end", "b start"}));
}

void tst_CompositeTasks::parallelRunsTogether()
{
    auto service = makeService();
    // Each child waits until all have started: only concurrent children get past it.
    QSemaphore started;
    std::atomic<int> done{0};
    TaskList children;
    for (int i = 0; i < 3; ++i) {
        children.append(service->createTask([&](auto) {
            // Each child adds one permit, then needs three at once and puts them back for its
            // siblings. Run together, the count climbs to 3, one child takes it to 0 and returns
            // 3, and the next can pass. Run one after another, the first would see a count of 1,
            // wait out its 5000 ms and throw.
            started.release();
            if (started.tryAcquire(3, 5000))
                started.release(3);
            else
                throw std::runtime_error("children did not run together");
            ++done;
        }));
    }
    auto parallel = service->createParallel(children);
    parallel->runSync(true);
    QCOMPARE(parallel->getState(), AsyncTask::Finished);
    QCOMPARE(done.load(), 3);
}

void tst_CompositeTasks::parallelFailureCancelsTheRest()
{
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    auto waiting = step(*service, log, "waiting", "wait");
    auto failing = service->createTask([log](auto) {
        // Fails only once the sibling's body has begun, so the sibling is cancelled while running
        // and the check below can demand Canceled rather than CanceledBeforeStart.
        while (!log->entries().contains("waiting start"))
            QThread::msleep(1);
        throw std::runtime_error("broken");
    });
    auto parallel = service->createParallel({waiting, failing});
    // With false the failure is not thrown here; it shows in the state and is kept for
    // throwStoredException.
    parallel->runSync(false);
    // One child failed and the other was cancelled as a result; the failure decides the
    // composite's state.
    QCOMPARE(parallel->getState(), AsyncTask::Failed);
    QCOMPARE(failing->getState(), AsyncTask::Failed);
    QCOMPARE(waiting->getState(), AsyncTask::Canceled);
    QVERIFY_EXCEPTION_THROWN(parallel->throwStoredException(), std::runtime_error);
}

void tst_CompositeTasks::unsuccessfulChildIsNeverSuccess_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stop");
    // Two kinds by three ways to stop give six rows, named like "sequence, child timed out".
    for (const char* kind : {"sequence", "parallel"}) {
        QTest::addRow("%s, child cancelled", kind) << kind << "cancel";
        QTest::addRow("%s, child timed out", kind) << kind << "timeout";
        QTest::addRow("%s, child terminated", kind) << kind << "terminate";
    }
}

void tst_CompositeTasks::unsuccessfulChildIsNeverSuccess()
{
    QFETCH(QString, kind);
    QFETCH(QString, stop);
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    // The child cancels or terminates itself from its own body, so it is certain to be running
    // when that happens.
    auto child = service->createTask([stop](std::shared_ptr<AsyncTask> self) {
        if (stop == "cancel")
            self->cancel();
        else if (stop == "terminate")
            self->terminate();
        // The only way out of the body is the cancel request, so a timeout and a termination have
        // to raise that flag too.
        while (!self->isCancelRequested())
            QThread::msleep(1);
    });
    // In this row the body does nothing to stop itself; the 20 ms limit has to end it.
    if (stop == "timeout")
        child->setTimeout(20);
    auto composite = makeComposite(*service, kind, {child, step(*service, log, "after")});
    std::atomic<bool> finished{false};
    composite->onFinished([&](auto) { finished = true; }, false);
    // Rethrowing is on, yet nothing is caught here: a child that was stopped rather than failed
    // must not surface as an exception.
    composite->runSync(true);
    QCOMPARE(composite->getState(), AsyncTask::Canceled);
    // onFinished stands for success alone, so it must stay silent for a cancelled composite.
    QVERIFY(!finished);
}

void tst_CompositeTasks::cancellingCompositeCancelsRunningChild_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sequence") << "sequence";
    QTest::newRow("parallel") << "parallel";
}

void tst_CompositeTasks::cancellingCompositeCancelsRunningChild()
{
    QFETCH(QString, kind);
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    auto first = step(*service, log, "first", "wait");
    auto second = step(*service, log, "second", "wait");
    auto composite = makeComposite(*service, kind, {first, second});
    composite->runUnmanaged();
    // Without this wait the cancel could arrive before the first body begins, and first might then
    // end as CanceledBeforeStart.
    QTRY_VERIFY(log->entries().contains("first start"));
    composite->cancel();
    // Read straight after cancel, so both states must be set when it returns, even if the child's
    // body is still in its loop.
    QCOMPARE(composite->getState(), AsyncTask::Canceled);
    QCOMPARE(first->getState(), AsyncTask::Canceled);
    // Leaves time for a second child started by mistake to show itself before its state is read.
    QTest::qWait(20);
    // A sequence must not move on to its second child once cancelled. In parallel the second may
    // or may not have got a thread before the cancel, so both cancelled states are accepted.
    if (kind == "sequence")
        QCOMPARE(second->getState(), AsyncTask::Created);
    else
        QVERIFY(second->getState() == AsyncTask::Canceled || second->getState() == AsyncTask::CanceledBeforeStart);
}

void tst_CompositeTasks::givingUpAsksOnlyTheRunningWork_data()
{
    QTest::addColumn<QString>("kind");
    // Names expected in the log of give-up calls. The lists are compared in order, so the parallel
    // row also requires first to be asked before second.
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("a task not started") << "unstarted" << QStringList();
    QTest::newRow("a running task") << "plain" << QStringList{"first"};
    QTest::newRow("an ended task") << "ended" << QStringList();
    QTest::newRow("a sequence: its running child") << "sequence" << QStringList{"first"};
    QTest::newRow("in parallel: every running child") << "parallel" << QStringList{"first", "second"};
}

// A give-up asks the work that runs, and only that, to give itself up, and leaves the run to end as the work does:
// here the first task's work ends (cancelled) as it is given up, the second's runs on. A composite whose child ended
// so ends as cancelled; its running siblings are given up too, never merely cancelled, as their work would run on.
void tst_CompositeTasks::givingUpAsksOnlyTheRunningWork()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, asked);
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    const auto asks = std::make_shared<Recorder>();
    auto first = step(*service, log, "first", "wait");
    auto second = step(*service, log, "second", kind == "ended" ? "succeed" : "wait");
    first->onGiveUp([asks](std::shared_ptr<AsyncTask> self) {
        asks->add("first");
        self->cancel();
    });
    // Records the call without cancelling, which is why second must still be Running in the
    // parallel row.
    second->onGiveUp([asks](std::shared_ptr<AsyncTask>) { asks->add("second"); });
    // Three rows give up a single task directly; the two composite kinds replace it below with a
    // parent holding both.
    std::shared_ptr<AsyncTask> given = kind == "ended" ? second : first;
    if (kind == "sequence" || kind == "parallel")
        given = makeComposite(*service, kind, {first, second});
    if (kind != "unstarted")
        given->runUnmanaged();
    if (kind == "ended")
        QTRY_VERIFY(second->isFinished());
    else if (kind != "unstarted")
        QTRY_VERIFY(log->entries().contains(kind == "parallel" ? "second start" : "first start"));
    given->giveUp();
    // Compared at once, so the give-up handlers must have run by the time giveUp returns.
    QCOMPARE(asks->entries(), asked);
    // The unstarted and ended rows stop here: nobody was asked, and the states below describe work
    // that was given up.
    if (asked.isEmpty())
        return;
    QCOMPARE(first->getState(), AsyncTask::Canceled);
    QCOMPARE(given->getState(), AsyncTask::Canceled);
    // Outside the parallel row second was never started: the plain row does not use it, and the
    // sequence must not go on to it.
    QCOMPARE(second->getState(), kind == "parallel" ? AsyncTask::Running : AsyncTask::Created);
    // Lets the second body leave its polling loop in the parallel row, as nothing else would end
    // it.
    second->cancel();
}

void tst_CompositeTasks::childContinuationsPrecedeParents_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sequence") << "sequence";
    QTest::newRow("parallel") << "parallel";
}

void tst_CompositeTasks::childContinuationsPrecedeParents()
{
    QFETCH(QString, kind);
    auto service = makeService();
    const auto log = std::make_shared<Recorder>();
    TaskList children;
    // The name points at a string literal, so the handler may keep the bare pointer after the
    // loop.
    for (const char* name : {"a", "b"}) {
        auto child = service->createTask([](auto) { QThread::msleep(5); });
        child->onFinished([log, name](auto) { log->add(QString::fromLatin1(name)); }, true);
        children.append(child);
    }
    auto composite = makeComposite(*service, kind, children);
    composite->onFinished([log](auto) { log->add("parent"); }, true);
    composite->runUnmanaged();
    // Two children and the parent make three entries. Only the last is checked, since parallel
    // children may end in either order.
    QTRY_COMPARE(log->entries().size(), 3);
    QCOMPARE(log->entries().last(), QString("parent"));
}

void tst_CompositeTasks::runSyncAwaitsCompositeAndRethrows()
{
    auto service = makeService();
    std::atomic<bool> parentHandled{false};
    auto composite = service->createParallel({service->createTask([](auto) { QThread::msleep(20); })});
    composite->onFinished(
        [&](auto) {
            // Sleeps before setting the flag, so a runSync that returned without waiting for the
            // handler would be caught with parentHandled still false.
            QThread::msleep(20);
            parentHandled = true;
        },
        false);
    composite->runSync(true);
    QVERIFY(parentHandled);

    // The exception starts in the child's body and has to pass through the composite to reach the
    // caller of runSync.
    auto failing = service->createSequence({service->createTask([](auto) { throw std::runtime_error("x"); })});
    QVERIFY_EXCEPTION_THROWN(failing->runSync(true), std::runtime_error);
}

void tst_CompositeTasks::longSequenceOfInstantTasks()
{
    auto service = makeService();
    TaskList children;
    // If each child were started from inside the end of the one before, the calls would nest about
    // 20000 deep and could exhaust the stack. A sequence must therefore step through instant
    // children without recursion.
    for (int i = 0; i < 20000; ++i)
        children.append(service->createNoOpTask());
    auto sequence = service->createSequence(children);
    sequence->runSync(true);
    QCOMPARE(sequence->getState(), AsyncTask::Finished);
}

// Creates a QCoreApplication without a GUI, which the event processing in the QTRY macros relies
// on. The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_CompositeTasks)
#include "tst_CompositeTasks.moc"
