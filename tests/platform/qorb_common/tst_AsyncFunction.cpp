/*
 * Checks tasks that carry a typed result: when a stored value is accepted, dropped or refused, and
 * which continuations receive it. A test builds its task through a fresh service, attaches
 * continuations, runs it with runSync or runUnmanaged and then compares the state, the result and
 * what was delivered. Bodies and handlers refer to locals of the test, so a test that uses a
 * worker waits for them before it compares. Expected states stand in the data tables as plain
 * numbers.
 */
#include "TaskTestSupport.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ExceptionText.h"

#include <QLoggingCategory>
#include <QObject>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>

using namespace qorb::common;
using namespace qorb::common::testing;

namespace {

// Stays null until initTestCase has stored the filter that was in force before.
QLoggingCategory::CategoryFilter defaultFilter = nullptr;

// The run environment silences debug messages; the result message is one.
void enableQorbDebug(QLoggingCategory* category)
{
    // The null check matters because installFilter already runs the new filter over the known
    // categories before it returns the old one.
    if (defaultFilter)
        defaultFilter(category);
    // Comes after the earlier filter so that it has the last word for this one category; other
    // categories keep what that filter decided.
    if (qstrcmp(category->categoryName(), "qorb.common") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

class tst_AsyncFunction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deliversTheLastStoredValue();
    void lateResultIsDropped_data();
    void lateResultIsDropped();
    void resultOutsideARunIsRejected_data();
    void resultOutsideARunIsRejected();
    void missingResultFailsTheTask();
    void restartDoesNotDeliverTheOldValue();
    void fromTaskChecksTheType();
    void everyContinuationGetsItsOwnCopy();
    void bodyOutcome_data();
    void bodyOutcome();
    void typedContinuationOnMainThread();
    void typedContextContinuationSkipsAGoneContext();
};

// Qt Test runs this once before the other tests. Without it the debug messages that
// deliversTheLastStoredValue waits for could stay silent, and that test would fail.
void tst_AsyncFunction::initTestCase()
{
    defaultFilter = QLoggingCategory::installFilter(enableQorbDebug);
}

void tst_AsyncFunction::deliversTheLastStoredValue()
{
    auto service = makeService();
    // The task's number may be negative, hence the optional minus sign.
    const QRegularExpression stored(QStringLiteral("^Task's \\( -?\\d+ \\) result set\\.$"));
    // One expectation for each setResult call in the body. Qt Test fails a test whose expected
    // message does not come, so the pair also proves that both stores were accepted.
    QTest::ignoreMessage(QtDebugMsg, stored);
    QTest::ignoreMessage(QtDebugMsg, stored);
    auto task = service->createFunction<int>([](std::shared_ptr<AsyncFunction<int>> self) {
        self->setResult(1);
        self->setResult(2);
    });
    int delivered = 0;
    // With flag false the continuation runs before runSync returns, so delivered can be a plain
    // int and is compared without waiting.
    task->onFinished([&](int value) { delivered = value; }, false);
    task->runSync(true);
    QCOMPARE(delivered, 2);
}

void tst_AsyncFunction::lateResultIsDropped_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("state");
    QTest::newRow("terminated") << "terminate" << 1;
    QTest::newRow("timed out") << "timeout" << 9;
    QTest::newRow("cancelled") << "cancel" << 11;
}

// The body stores its value only after it has seen the stop. By then the task has its outcome, so
// setResult must return quietly and change nothing: no result, no delivery, and the state of the
// stop stays.
void tst_AsyncFunction::lateResultIsDropped()
{
    QFETCH(QString, stop);
    QFETCH(int, state);
    auto service = makeService();
    Gate running;
    // Set after the attempt to store, so waiting for it guarantees that the attempt lies behind
    // the checks below.
    std::atomic<bool> stored{false};
    std::atomic<bool> threw{false};
    auto task = service->createFunction<QString>([&](std::shared_ptr<AsyncFunction<QString>> self) {
        running.open();
        while (!self->isCancelRequested())
            QThread::msleep(1);
        try {
            self->setResult(QStringLiteral("late"));
        } catch (...) {
            // Kept as a flag so that stored is still set: an unwanted exception then shows up in
            // the check of threw and not as a wait that runs out.
            threw = true;
        }
        stored = true;
    });
    std::atomic<bool> delivered{false};
    task->onFinished([&](QString) { delivered = true; }, false);
    if (stop == "timeout")
        task->setTimeout(20);
    task->runUnmanaged();
    // The stop has to hit a running body. A cancel that came before the start would end the task
    // in another state than the 11 expected here.
    QVERIFY(running.pass());
    if (stop == "terminate")
        task->terminate();
    else if (stop == "cancel")
        task->cancel();
    QTRY_VERIFY(stored);
    QCOMPARE(int(task->getState()), state);
    QVERIFY(!threw);
    QVERIFY(!task->hasResult);
    QVERIFY(task->result.isEmpty());
    QVERIFY(!delivered);
}

void tst_AsyncFunction::resultOutsideARunIsRejected_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("never started") << "created";
    QTest::newRow("after finishing") << "finished";
    QTest::newRow("after failing") << "failed";
    QTest::newRow("in a finish handler") << "finishing";
}

// Tries to store 8 at a moment when the body is not running. Three rows do so from the test
// itself, the fourth from a finish handler, while runSync is still under way.
void tst_AsyncFunction::resultOutsideARunIsRejected()
{
    QFETCH(QString, when);
    auto service = makeService();
    QString message;
    // The returned bool decides the outcome, so the "failed" row fails the task without an
    // exception of its own and without a stored value.
    auto task = service->createCheckedFunction<int>([&](std::shared_ptr<AsyncFunction<int>> self) {
        if (when != "failed")
            self->setResult(7);
        return when != "failed";
    });
    // If the store were accepted, message would stay empty and the comparison at the end would
    // fail.
    const auto tryStore = [&](AsyncFunction<int>& target) {
        try {
            target.setResult(8);
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
    };
    // The base class's onFinished hands over the task and not the value. Flag false keeps the
    // handler inside runSync, so message is filled before it is compared.
    if (when == "finishing")
        task->AsyncTask::onFinished([&](std::shared_ptr<AsyncTask>) { tryStore(*task); }, false);
    if (when != "created")
        task->runSync(false);
    if (when != "finishing")
        tryStore(*task);

    QCOMPARE(message, QString("Result can only be set while task is running."));
    // The 8 must never arrive: where the body stored 7, the 7 stays, and where it stored nothing,
    // result still has its initial 0.
    QCOMPARE(task->result, when == "failed" || when == "created" ? 0 : 7);
}

void tst_AsyncFunction::missingResultFailsTheTask()
{
    auto service = makeService();
    std::atomic<int> calls{0};
    auto task = service->createFunction<int>([](auto) {});
    task->onFinished([&](int) { ++calls; }, false);
    // One continuation of each kind is attached, because a direct and a queued delivery could go
    // wrong separately.
    task->onFinished([&](int) { ++calls; }, true);
    task->runSync(false);
    QCOMPARE(task->getState(), AsyncTask::Failed);
    QCOMPARE(describeException(task->getStoredException()), QString("Task finished without providing a result."));
    // Serves events for a moment, so that a continuation queued by mistake would run and be
    // counted.
    QTest::qWait(20);
    QCOMPARE(calls.load(), 0);
}

// The first run stores 41, the second stores nothing. The second must fail for want of a result
// instead of delivering the 41 again.
void tst_AsyncFunction::restartDoesNotDeliverTheOldValue()
{
    auto service = makeService();
    std::atomic<int> run{0};
    // Starts as true so that the check also fails if the second body never ran.
    std::atomic<bool> hadResultAtSecondStart{true};
    auto task = service->createFunction<int>([&](std::shared_ptr<AsyncFunction<int>> self) {
        if (run++ == 0)
            self->setResult(41);
        else
            hadResultAtSecondStart = self->hasResult;
    });
    QList<int> delivered;
    task->onFinished([&](int value) { delivered.append(value); }, false);
    task->runSync(false);
    task->runSync(false);
    QCOMPARE(delivered, QList<int>{41});
    QVERIFY(!hadResultAtSecondStart);
    QCOMPARE(task->getState(), AsyncTask::Failed);
}

void tst_AsyncFunction::fromTaskChecksTheType()
{
    auto service = makeService();
    auto typed = service->createFunction<int>([](auto) {});
    QCOMPARE(AsyncFunction<int>::fromTask(typed.get()), typed);

    // Yields true only for the expected message; no exception at all counts as not rejected.
    const auto rejects = [](AsyncTask* task) {
        try {
            AsyncFunction<QString>::fromTask(task);
        } catch (const std::runtime_error& e) {
            return QString(e.what()) == "Cannot convert AsyncTask to desired AsyncFunction.";
        }
        return false;
    };
    QVERIFY(rejects(typed.get()));
    // A task without any result type must be refused as well, not just one with a different type.
    auto plain = service->createTask([](auto) {});
    QVERIFY(rejects(plain.get()));
}

void tst_AsyncFunction::everyContinuationGetsItsOwnCopy()
{
    auto service = makeService();
    auto task = service->createFunction<QList<int>>([](std::shared_ptr<AsyncFunction<QList<int>>> self) {
        self->setResult({1, 2});
    });
    QList<int> first;
    QList<int> second;
    task->onFinished(
            [&](QList<int> value) {
                // Changes only this continuation's value: first becomes {1, 2, 3}, while second
                // and the task's own result stay {1, 2}.
                value.append(3);
                first = value;
            },
            false)
        ->onFinished([&](QList<int> value) { second = value; }, false);
    task->runSync(true);
    QCOMPARE(first, (QList<int>{1, 2, 3}));
    QCOMPARE(second, (QList<int>{1, 2}));
    QCOMPARE(task->result, (QList<int>{1, 2}));
}

void tst_AsyncFunction::bodyOutcome_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("bodyResult");
    QTest::addColumn<int>("state");
    QTest::newRow("createFunction") << false << true << 5;
    QTest::newRow("checked, true") << true << true << 5;
    // The body stores a result here too, but returning false still ends the task as failed (7)
    // instead of finished (5).
    QTest::newRow("checked, false") << true << false << 7;
}

void tst_AsyncFunction::bodyOutcome()
{
    QFETCH(bool, checked);
    QFETCH(bool, bodyResult);
    QFETCH(int, state);
    auto service = makeService();
    std::shared_ptr<AsyncFunction<bool>> task;
    if (checked) {
        task = service->createCheckedFunction<bool>([bodyResult](std::shared_ptr<AsyncFunction<bool>> self) {
            self->setResult(bodyResult);
            return bodyResult;
        });
    } else {
        task = service->createFunction<bool>([](std::shared_ptr<AsyncFunction<bool>> self) { self->setResult(true); });
    }
    QCOMPARE(task->getState(), AsyncTask::Created);
    task->runSync(false);
    QCOMPARE(int(task->getState()), state);
}

void tst_AsyncFunction::typedContinuationOnMainThread()
{
    auto service = makeService();
    auto task = service->createFunction<QString>(
        [](std::shared_ptr<AsyncFunction<QString>> self) { self->setResult(QStringLiteral("done")); });
    QString value;
    QThread* thread = nullptr;
    task->onFinished(
        [&](QString result) {
            value = result;
            thread = QThread::currentThread();
        },
        true);
    task->runUnmanaged();
    // Serves events while it waits, which the queued continuation needs in order to run on this
    // thread.
    QTRY_COMPARE(value, QString("done"));
    QCOMPARE(thread, QThread::currentThread());
}

void tst_AsyncFunction::typedContextContinuationSkipsAGoneContext()
{
    auto service = makeService();
    auto task = service->createFunction<QString>(
        [](std::shared_ptr<AsyncFunction<QString>> self) { self->setResult(QStringLiteral("done")); });
    QObject staying;
    auto leaving = std::make_unique<QObject>();
    QStringList received;
    task->onFinished(leaving.get(), [&](QString result) { received << "leaving " + result; });
    task->onFinished(&staying, [&](QString result) { received << "staying " + result; });
    bool delivered = false;
    // Attached last and queued like the others, so once it has run, the two typed continuations
    // have had their turn.
    task->AsyncTask::onEnded([&](auto, bool) { delivered = true; }, true);
    task->runUnmanaged();
    // Sleeps without serving events, so both continuations are still undelivered when leaving is
    // destroyed. The bound of 10000 rounds keeps a stuck task from hanging the test.
    for (int waited = 0; !task->isEnded() && waited < 10000; ++waited)
        QThread::msleep(1);
    leaving.reset();
    QTRY_VERIFY(delivered);
    QCOMPARE(received, QStringList{"staying done"});
}

// Creates a QCoreApplication, whose event handling the main-thread continuations depend on,
// without needing a display.
QTEST_GUILESS_MAIN(tst_AsyncFunction)
#include "tst_AsyncFunction.moc"
