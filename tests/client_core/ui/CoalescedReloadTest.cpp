/*
 * Checks that many change notices lead to few reloads: a burst gives one, notices during a running
 * reload give one more, and a failed reload is reported and does not block the next. makeReload()
 * builds tasks whose bodies poll release and return the opposite of fail, so a case steers a
 * reload through these two flags.
 */
#include "ui/CoalescedReload.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QtTest>

#include <atomic>

using namespace sarvik::client;

// Reloads whose body waits until the test lets it end, so notices can come
// while one runs.
class CoalescedReloadTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<qorb::common::AsyncTaskService> tasks = std::make_shared<qorb::common::AsyncTaskService>();
    // Atomic, as the test thread writes it while a worker polls it.
    std::atomic<bool> release{true};
    std::atomic<bool> fail{false};
    int failures = 0;

    std::unique_ptr<core::CoalescedReload> makeReload(QObject* owner, int delayMs = 20)
    {
        return std::make_unique<core::CoalescedReload>(
            owner,
            [this] {
                return std::make_shared<qorb::common::AsyncTask>(tasks,
                                                                 [this](std::shared_ptr<qorb::common::AsyncTask>) {
                                                                     while (!release)
                                                                         QThread::msleep(1);
                                                                     // Read when the body ends; returning false makes the
                                                                     // reload count as failed.
                                                                     return !fail;
                                                                 });
            },
            [](const core::CoalescedReload::TaskPtr& task) { task->runUnmanaged(); },
            [this](const core::CoalescedReload::TaskPtr&) { ++failures; }, delayMs);
    }

private slots:
    void init()
    {
        release = true;
        fail = false;
        failures = 0;
    }

    void aBurstOfNoticesReloadsOnce()
    {
        // Declared before the reload, so it is destroyed after it.
        QObject owner;
        auto reload = makeReload(&owner);
        for (int i = 0; i < 1000; ++i)
            reload->request();
        QTRY_VERIFY(!reload->isBusy());
        // Three times the 20 ms delay, enough for a wrongly scheduled second reload to start and
        // be counted.
        QTest::qWait(60);
        QCOMPARE(reload->startedCount(), 1);
    }

    // A change that came while the data was read gets a reload of its own, but only one.
    void noticesWhileRunningLeaveOneMore()
    {
        QObject owner;
        auto reload = makeReload(&owner);
        release = false;
        reload->request();
        // The first reload must have started, or the ten notices would merge into it.
        QTRY_COMPARE(reload->startedCount(), 1);
        for (int i = 0; i < 10; ++i)
            reload->request();
        release = true;
        QTRY_COMPARE(reload->startedCount(), 2);
        QTRY_VERIFY(!reload->isBusy());
        QTest::qWait(60);
        QCOMPARE(reload->startedCount(), 2);
    }

    void aFailedReloadIsToldAndTheNextNoticeReloads()
    {
        QObject owner;
        auto reload = makeReload(&owner);
        fail = true;
        reload->request();
        QTRY_COMPARE(failures, 1);
        QTRY_VERIFY(!reload->isBusy());
        fail = false;
        reload->request();
        // The failed reload counts as started too, so this one is the second.
        QTRY_COMPARE(reload->startedCount(), 2);
        QTRY_VERIFY(!reload->isBusy());
        QCOMPARE(failures, 1);
    }
};

QTEST_MAIN(CoalescedReloadTest)
#include "CoalescedReloadTest.moc"
