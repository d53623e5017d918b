/*
 * Checks when a delayed release of resource locks reaches the operations below the service, and
 * which locks it still names by then. RecordingLocks takes the place of those operations and notes
 * each release as a token with its ids; Fixture builds the service on top of it. The timed test
 * releases two locks, may acquire some again, and compares the record with what should be left.
 * The other destroys the service with a release pending and expects it in the record at once.
 */
#include "sarvik/common/DelayedResourceLockService.h"
#include "sarvik/common/IResourceLockOperations.h"

#include "sarvik/db/EntityType.h"

#include "qorb/common/AsyncTaskService.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTest>

using namespace sarvik::common;

namespace {

using LockMap = QMap<LockableResource, ResourceLockType>;

LockMap locksOn(const QList<int>& ids)
{
    LockMap locks;
    for (const int id : ids)
        locks.insert(LockableResource{LockableResource::EntityKind, sarvik::db::EntityType::Door, id},
                     ResourceLockType::Write);
    return locks;
}

// The ids come in the map's key order, which is text order, so an expected list has to be written
// that way: 10 would stand before 9.
QList<int> idsOf(const LockMap& locks)
{
    QList<int> ids;
    for (auto it = locks.keyBegin(); it != locks.keyEnd(); ++it)
        ids << it->id;
    return ids;
}

CallerContext session(const QString& token)
{
    return CallerContext{token, QStringLiteral("anna"), 1, QDateTime::currentDateTime().addSecs(3600)};
}

// Records the releases it is asked for; acquisitions always succeed.
class RecordingLocks : public IResourceLockOperations
{
public:
    explicit RecordingLocks(std::shared_ptr<qorb::common::AsyncTaskService> tasks) : tasks(std::move(tasks)) {}

    std::shared_ptr<qorb::common::AsyncFunction<bool>> acquireLocks(LockMap, CallerContext) override
    {
        // The result is set when the function runs, so a caller has to run it before reading the
        // result.
        return tasks->createFunction<bool>([](auto task) { task->setResult(true); });
    }

    std::shared_ptr<qorb::common::AsyncTask> releaseLocks(LockMap locks, CallerContext context) override
    {
        // Noted at the call, whether or not the returned task is ever run; the mutex allows the
        // call to come from another thread than the reader's.
        QMutexLocker lock(&mutex);
        released << qMakePair(context.token, idsOf(locks));
        return tasks->createNoOpTask();
    }

    QList<QPair<QString, QList<int>>> releases()
    {
        QMutexLocker lock(&mutex);
        return released;
    }

private:
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    QMutex mutex;
    QList<QPair<QString, QList<int>>> released;
};

struct Fixture
{
    // Order matters: locks and service are built from the members above them, and on destruction
    // the service goes first.
    std::shared_ptr<qorb::common::AsyncTaskService> tasks = std::make_shared<qorb::common::AsyncTaskService>();
    std::shared_ptr<RecordingLocks> locks = std::make_shared<RecordingLocks>(tasks);
    std::unique_ptr<DelayedResourceLockService> service = std::make_unique<DelayedResourceLockService>(locks, tasks);
};

constexpr int gracePeriodMs = 60;

} // namespace

class tst_DelayedResourceLockService : public QObject
{
    Q_OBJECT

private slots:
    void releaseAfterGracePeriod_data();
    void releaseAfterGracePeriod();
    void pendingReleasesHappenOnDestruction();
};

void tst_DelayedResourceLockService::releaseAfterGracePeriod_data()
{
    QTest::addColumn<QList<int>>("reacquired");
    QTest::addColumn<bool>("sameToken");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("not taken again") << QList<int>{} << true << QList<int>{1, 2};
    QTest::newRow("all taken again") << QList<int>{1, 2} << true << QList<int>{};
    // Lock 1 is taken back within the grace period and drops out of the pending release, so only 2
    // is released.
    QTest::newRow("one taken again") << QList<int>{1} << true << QList<int>{2};
    QTest::newRow("taken by another token") << QList<int>{1, 2} << false << QList<int>{1, 2};
}

void tst_DelayedResourceLockService::releaseAfterGracePeriod()
{
    QFETCH(QList<int>, reacquired);
    QFETCH(bool, sameToken);
    QFETCH(QList<int>, expected);

    Fixture f;
    f.service->setGracePeriod(gracePeriodMs);
    QElapsedTimer elapsed;
    elapsed.start();
    f.service->releaseLocksDelayed(locksOn({1, 2}), session(QStringLiteral("a")));
    if (!reacquired.isEmpty()) {
        const auto acquired = f.service->acquireLocks(locksOn(reacquired),
                                                      session(sameToken ? QStringLiteral("a") : QStringLiteral("b")));
        acquired->runSync(true);
        QVERIFY(acquired->result);
    }
    QVERIFY(f.locks->releases().isEmpty());

    if (expected.isEmpty()) {
        // An absent release can't be waited for, so four grace periods, 240 ms, go by before the
        // record counts as empty.
        QTest::qWait(4 * gracePeriodMs);
        QVERIFY(f.locks->releases().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.locks->releases().size(), 1, 5000);
    QVERIFY(elapsed.elapsed() >= gracePeriodMs - 5);
    QCOMPARE(f.locks->releases().first(), qMakePair(QStringLiteral("a"), expected));
}

void tst_DelayedResourceLockService::pendingReleasesHappenOnDestruction()
{
    Fixture f;
    f.service->releaseLocksDelayed(locksOn({3}), session(QStringLiteral("a")));
    // The fixture keeps its own hold on the recorder, so the record can be read after the service
    // is gone.
    f.service.reset();

    QCOMPARE(f.locks->releases().size(), 1);
    // A timer left behind finds nothing to release.
    QTest::qWait(50);
    QCOMPARE(f.locks->releases().size(), 1);
}

QTEST_MAIN(tst_DelayedResourceLockService)
#include "tst_DelayedResourceLockService.moc"
