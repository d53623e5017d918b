/*
 * Checks how callbacks owned by a holder are delivered, skipped and cleaned up when several
 * threads take part. Worker threads make the calls; a callback with a context object runs its
 * function on that object's thread while the caller waits. The main thread therefore decides the
 * outcome: it either serves its event loop so that a queued delivery runs, or holds it back to
 * keep callers blocked. The helper functions at the top offer both ways of waiting, each with a
 * time limit so that a stuck delivery shows up as a failed check.
 */
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"

#include "qorb/common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using sarvik::common::Callback;
using sarvik::common::CallbackHolder;

namespace {

using IntCallback = Callback<int>;

// Waits for the future; with pump the main thread serves queued deliveries meanwhile.
template <typename R>
bool waitFor(std::future<R>& future, int ms, bool pump)
{
    QElapsedTimer timer;
    timer.start();
    // The short wait is also the polling interval: with pump set, events are served about every 5
    // ms while the future is pending.
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        // On a timeout the future is still pending, and the caller keeps it.
        if (timer.elapsed() > ms)
            return false;
        if (pump)
            QCoreApplication::processEvents();
    }
    return true;
}

// Spins without serving the event loop, so queued deliveries stay queued.
bool spinUntil(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the first sleep, so one that already holds costs no waiting.
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(2);
    }
    return true;
}

// The lambda holds its own shared pointer, so the callback outlives the call even if the test lets
// go of it. std::launch::async forces a real second thread; a deferred call would never become
// ready in waitFor. The returned future must be kept, because destroying it waits for the call to
// end.
std::future<void> callOnWorker(std::shared_ptr<IntCallback> callback, int value, bool cleanup = false)
{
    return std::async(std::launch::async, [callback, value, cleanup] { callback->call(value, cleanup); });
}

} // namespace

class tst_Callbacks : public QObject
{
    Q_OBJECT

private slots:
    void create();
    void delivery_data();
    void delivery();
    void skippedDelivery_data();
    void skippedDelivery();
    void blockedCallerReleased_data();
    void blockedCallerReleased();
    void cleanupRunsOnce_data();
    void cleanupRunsOnce();
    void holderDestructionCleansUp();
    void cleanupDuringDeliveries();
    void throwingFunctionOnContextThread();
    void blockedDeliveriesLendPoolSlots();
};

void tst_Callbacks::create()
{
    CallbackHolder holder;
    try {
        // A null holder must be refused with an exception at creation, before there is a callback
        // that nobody would clean up.
        IntCallback::create(nullptr, [](int) {});
        QFAIL("a callback without holder was created");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Callbacks must belong to a valid holder instance."));
    }

    const QUuid token = QUuid::createUuid();
    // A token passed in is kept as it is; the two callbacks below get none and must each receive a
    // fresh one that is not null.
    QCOMPARE(IntCallback::create(
                 &holder, [](int) {}, nullptr, token)
                 ->getToken(),
             token);
    const auto first = IntCallback::create(&holder, [](int) {})->getToken();
    const auto second = IntCallback::create(&holder, [](int) {})->getToken();
    QVERIFY(!first.isNull());
    QVERIFY(first != second);

    int pings = 0;
    // Without a context the function runs on the calling thread before call() returns, so a plain
    // int is enough and can be checked at once.
    Callback<void>::create(&holder, [&] { ++pings; })->call();
    QCOMPARE(pings, 1);
}

void tst_Callbacks::delivery_data()
{
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<bool>("runsOnMain");

    QTest::newRow("no context, worker caller") << false << true << false;
    QTest::newRow("context, caller on its thread") << true << false << true;
    QTest::newRow("context, worker caller") << true << true << true;
}

void tst_Callbacks::delivery()
{
    QFETCH(bool, withContext);
    QFETCH(bool, fromWorker);
    QFETCH(bool, runsOnMain);

    // The tests that use provideContext() build their holder with true; the others leave the
    // argument out and bring their own context object or none.
    CallbackHolder holder(true);
    // Both values are atomic because in the row without a context the worker thread writes them.
    std::atomic<QThread*> ranOn{nullptr};
    std::atomic<int> received{0};
    const auto callback = IntCallback::create(
        &holder,
        [&](int value) {
            ranOn = QThread::currentThread();
            received = value;
        },
        withContext ? holder.provideContext() : nullptr);

    if (fromWorker) {
        auto done = callOnWorker(callback, 7);
        // Pumping is essential in the row with a context: the delivery is queued to this thread,
        // and without processEvents() the worker would wait until the time limit.
        QVERIFY(waitFor(done, 5000, true));
    } else {
        callback->call(7);
    }
    // call() returns only after the function has run.
    QCOMPARE(received.load(), 7);
    QCOMPARE(ranOn.load() == QThread::currentThread(), runsOnMain);
}

void tst_Callbacks::skippedDelivery_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("warning");

    QTest::newRow("removed") << "removed" << QString();
    QTest::newRow("context destroyed") << "context"
                                       << "Callback not called because its context object has already been destroyed";
    QTest::newRow("no function") << "function"
                                 << "Callback without function";
}

void tst_Callbacks::skippedDelivery()
{
    QFETCH(QString, reason);
    QFETCH(QString, warning);

    CallbackHolder holder;
    auto context = std::make_unique<QObject>();
    int calls = 0;
    int cleanups = 0;
    const auto callback = IntCallback::create(
        &holder, [&](int) { ++calls; }, context.get());
    callback->addCleanup([&] { ++cleanups; });

    // The delivery is made impossible in one of three ways before the call: the callback is
    // already cleaned up, its context object is gone, or its function has been dropped.
    if (reason == QLatin1String("removed"))
        callback->doCleanup();
    else if (reason == QLatin1String("context"))
        context.reset();
    else
        callback->clearFunction();
    // In the removed row doCleanup() has already run the clean-up, so the count after the call is
    // compared with this value and not with zero.
    const int cleanupsBefore = cleanups;
    // ignoreMessage() also fails the row if the warning never comes. The text is escaped because
    // it is matched as a regular expression; the removed row names no warning and demands none.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));

    callback->call(1, true);

    QCOMPARE(calls, 0);
    // A skipped delivery never performs the requested clean-up.
    QCOMPARE(cleanups, cleanupsBefore);
    QCOMPARE(callback->isContextDestroyed(), reason == QLatin1String("context"));
}

void tst_Callbacks::blockedCallerReleased_data()
{
    QTest::addColumn<bool>("destroyContext");

    QTest::newRow("context object dies") << true;
    QTest::newRow("callback cleaned up") << false;
}

void tst_Callbacks::blockedCallerReleased()
{
    QFETCH(bool, destroyContext);

    CallbackHolder holder;
    auto context = std::make_unique<QObject>();
    std::atomic<int> calls{0};
    const auto callback = IntCallback::create(
        &holder, [&](int) { ++calls; }, context.get());

    // The delivery is queued to this thread, which does not serve its events.
    auto blocked = callOnWorker(callback, 1);
    // Still waiting after 100 ms without pumping shows that the worker is really blocked on the
    // queued delivery, so the later release has something to release.
    QVERIFY(!waitFor(blocked, 100, false));

    if (destroyContext)
        context.reset();
    else
        callback->doCleanup();
    // This wait does not pump either, so the caller can only have been released by the lost
    // context or the clean-up, not by a delivery that got through.
    QVERIFY2(waitFor(blocked, 5000, false), "the caller stayed blocked");

    // Now serves whatever is still queued: a delivery whose caller was already released must not
    // run the function late.
    QCoreApplication::processEvents();
    QCOMPARE(calls.load(), 0);
}

void tst_Callbacks::cleanupRunsOnce_data()
{
    QTest::addColumn<bool>("cleanLinkedOne");

    QTest::newRow("clean the callback") << false;
    QTest::newRow("clean the linked callback") << true;
}

void tst_Callbacks::cleanupRunsOnce()
{
    QFETCH(bool, cleanLinkedOne);

    CallbackHolder holder;
    std::atomic<int> calls{0};
    std::atomic<int> firstCleanups{0};
    std::atomic<int> secondCleanups{0};
    const auto first = IntCallback::create(&holder, [&](int) { ++calls; });
    const auto second = IntCallback::create(&holder, [](int) {});
    first->addCleanup([&] { ++firstCleanups; });
    second->addCleanup([&] { ++secondCleanups; });
    // Links the two callbacks, so cleaning either one must clean the other as well; the rows start
    // from each side in turn.
    first->cleanupWithOther(second);

    const auto target = cleanLinkedOne ? second : first;
    std::vector<std::future<void>> cleaners;
    // Eight threads clean the same callback at once. Each counter must still end at 1, although
    // both the racing threads and the link could trigger a clean-up again.
    for (int i = 0; i < 8; ++i)
        cleaners.push_back(std::async(std::launch::async, [target] { target->doCleanup(); }));
    for (auto& cleaner : cleaners)
        cleaner.get();

    QCOMPARE(firstCleanups.load(), 1);
    QCOMPARE(secondCleanups.load(), 1);
    QVERIFY(first->isRemoved());
    QVERIFY(second->isRemoved());
    first->call(1);
    QCOMPARE(calls.load(), 0);
}

void tst_Callbacks::holderDestructionCleansUp()
{
    auto holder = std::make_unique<CallbackHolder>(true);
    int cleanups = 0;
    QList<std::shared_ptr<IntCallback>> callbacks;
    for (int i = 0; i < 3; ++i) {
        callbacks << IntCallback::create(
            holder.get(), [](int) {}, holder->provideContext());
        callbacks.last()->addCleanup([&] { ++cleanups; });
    }

    // The test still holds the callbacks, so they outlive their holder. They must already be
    // removed and have lost their context when reset() returns.
    holder.reset();

    QCOMPARE(cleanups, 3);
    for (const auto& callback : callbacks) {
        QVERIFY(callback->isRemoved());
        QVERIFY(callback->isContextDestroyed());
    }
}

void tst_Callbacks::cleanupDuringDeliveries()
{
    // Deliveries copy the function while the clean-up drops it; a large
    // capture makes a copy from a half-destroyed function crash.
    std::atomic<int> broken{0};
    for (int round = 0; round < 100; ++round) {
        CallbackHolder holder;
        const std::vector<std::string> payload(100, std::string(100, 'x'));
        const auto callback = IntCallback::create(&holder, [payload, &broken](int) {
            if (payload.size() != 100 || payload.back().size() != 100)
                ++broken;
        });
        const auto deliver = [callback] {
            for (int i = 0; i < 100; ++i)
                callback->call(i);
        };
        auto first = std::async(std::launch::async, deliver);
        auto second = std::async(std::launch::async, deliver);
        // The delay cycles through 0, 50, 100 and 150 microseconds, so over the rounds the
        // clean-up meets the two delivering threads at different points of their loops.
        QThread::usleep(50 * (round % 4));
        callback->doCleanup();
        // get() waits for the worker and rethrows anything that escaped from a delivery, so such
        // an exception fails the test.
        first.get();
        second.get();
        QVERIFY(callback->isRemoved());
    }
    QCOMPARE(broken.load(), 0);
}

void tst_Callbacks::throwingFunctionOnContextThread()
{
    CallbackHolder holder(true);
    const auto callback = IntCallback::create(
        &holder, [](int) { throw std::runtime_error("broken page"); }, holder.provideContext());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Callback function failed.*broken page")));

    auto done = callOnWorker(callback, 1);
    // Pumping runs the throwing function on this thread, inside event processing. The exception
    // has to end there as a warning, and the waiting worker must be let go all the same.
    QVERIFY2(waitFor(done, 5000, true), "the caller stayed blocked");
}

void tst_Callbacks::blockedDeliveriesLendPoolSlots()
{
    auto service = std::make_shared<qorb::common::AsyncTaskService>();
    // With two threads and twelve deliveries that block, entered can reach twelve only if a
    // blocked delivery gives its place in the pool to the next task.
    service->setMaxThreadCount(2);
    CallbackHolder holder(true);
    std::atomic<int> delivered{0};
    const auto callback = IntCallback::create(
        &holder, [&](int) { ++delivered; }, holder.provideContext());

    // Each delivery waits for this thread, which does not serve events yet.
    constexpr int blockedCount = 12;
    std::atomic<int> entered{0};
    QList<std::shared_ptr<qorb::common::AsyncTask>> tasks;
    for (int i = 0; i < blockedCount; ++i) {
        // The loop counter is captured by value because it changes while the tasks wait to start;
        // the rest is captured by reference and must outlive them.
        tasks << service->createTask([&, i](std::shared_ptr<qorb::common::AsyncTask>) {
            ++entered;
            callback->call(i);
        });
        tasks.last()->runUnmanaged();
    }
    QVERIFY2(spinUntil([&] { return entered == blockedCount; }), "blocked deliveries pinned the pool");

    std::atomic<bool> ordinaryDone{false};
    // A task without any callback must find a free place too, while all twelve deliveries are
    // still blocked.
    service->createTask([&](std::shared_ptr<qorb::common::AsyncTask>) { ordinaryDone = true; })->runUnmanaged();
    QVERIFY2(spinUntil([&] { return ordinaryDone.load(); }), "an ordinary task could not run");

    // QTRY_COMPARE_WITH_TIMEOUT serves events while it waits, so this is where the held-back
    // deliveries finally run.
    QTRY_COMPARE_WITH_TIMEOUT(delivered.load(), blockedCount, 5000);
    // Waits for the tasks themselves to end, since they refer to local variables of this function.
    for (const auto& task : tasks)
        QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), 5000);
}

// The application object that this macro creates is needed for processEvents() and the queued
// deliveries.
QTEST_MAIN(tst_Callbacks)
#include "tst_Callbacks.moc"
