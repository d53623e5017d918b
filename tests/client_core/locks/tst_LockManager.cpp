// The lock manager's bookkeeping and its answers to every outcome of the lock
// service, against a service the test scripts.
#include "FakeLockService.h"

#include "injection/InjectorHelper.h"
#include "locks/LockManager.h"
#include "FixedAuthContext.h"

#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/Binder.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/UnboundException.h"
#include "sauce/internal/NullLockFactory.h"

#include "qorb/common/AsyncTaskService.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <thread>

using namespace sarvik;
using client::InjectorHelper;
using client::LockManager;
using common::LockableResource;
using common::ResourceLockType;
using LockMap = LockManager::LockMap;

// Lets the enum be stored in a QVariant, which the test data columns and QFETCH rely on.
Q_DECLARE_METATYPE(FakeLockService::Answer)

namespace {

const auto Read = ResourceLockType::Read;
const auto Write = ResourceLockType::Write;

LockableResource user(int id)
{
    return {LockableResource::EntityKind, db::EntityType::User, id};
}

class TestAuthContext : public FixedAuthContext
{
public:
    TestAuthContext() : FixedAuthContext(QStringLiteral("ann's session")) {}
};

// Hands the container the object the test made.
template <typename T>
struct Given : sauce::Provider<T>
{
    // One slot per type T, read each time the container calls `get()`. It must be filled before
    // the container is asked for T, and it keeps the object alive until it is reset or replaced.
    static std::shared_ptr<T> instance;
    std::shared_ptr<T> get() override { return instance; }
};
template <typename T>
std::shared_ptr<T> Given<T>::instance;

// The tag selects the named binding. Without one the type is bound unnamed; the lock service is
// the one bound here under a tag.
template <typename T, typename Tag = sauce::Unnamed>
void bindGiven(sauce::Binder& binder)
{
    binder.bind<T>().template named<Tag>().template in<sauce::SingletonScope>().template toProvider<Given<T>()>();
}

// Waits until the continuations attached to the task so far have run, for
// checks that nothing changed. A task that has just ended may replay a new
// continuation ahead of the batch of its earlier ones: a moment more covers it.
bool handled(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    // The flag is shared with the continuation, which may still run after the wait below has timed
    // out and this function has returned.
    auto done = std::make_shared<bool>(false);
    task->onEnded([done](const std::shared_ptr<qorb::common::AsyncTask>&, bool) { *done = true; }, true);
    const bool ended = QTest::qWaitFor([done] { return *done; });
    QTest::qWait(20);
    return ended;
}

} // namespace

// Qt Test calls `init` and `cleanup` around every test function, and for data-driven tests around
// every row, so each row starts with new fakes, no scripted answers and no recorded requests.
class tst_LockManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aMissingServiceStopsConstruction_data();
    void aMissingServiceStopsConstruction();
    void wantedSetKeepsTheStrongerType_data();
    void wantedSetKeepsTheStrongerType();
    void heldLocksFreezeTheWantedSet();
    void acquisitionOutcomes_data();
    void acquisitionOutcomes();
    void maintenanceKeepsOrLosesTheLocks_data();
    void maintenanceKeepsOrLosesTheLocks();
    void releaseGivesTheLocksBack();
    void serverLossAndReturn_data();
    void serverLossAndReturn();
    void otherLocksChangingTellsWhoIsEditing();
    void doLockedAsyncRunsOnlyUnderItsOwnLocks();
    void destructionReleasesEveryLock();
    void releaseOnceWrittenWaitsOnlyForAWriteStillRunning_data();
    void releaseOnceWrittenWaitsOnlyForAWriteStillRunning();

private:
    // A manager of user 1 (Write) and user 2 (Read) holding its locks.
    std::unique_ptr<LockManager> lockedManager();
    // What the managers under test work with: the fakes of init.
    client::LockServices services() const;
    QTimer* timerOf(LockManager& manager) const;

    std::shared_ptr<TestAuthContext> auth;
    std::shared_ptr<FakeLockService> service;
    std::shared_ptr<common::ServerControlService> server;
    // What the managers' ending predicate answers.
    bool programEnds = false;
};

// The fake and the managers share one task service. The `Given` slots are filled before the
// injector is set up, because its bindings hold no objects themselves and read the slots when
// asked.
void tst_LockManager::init()
{
    auto tasks = std::make_shared<qorb::common::AsyncTaskService>();
    auth = std::make_shared<TestAuthContext>();
    service = std::make_shared<FakeLockService>(tasks);
    server = std::make_shared<common::ServerControlService>();
    programEnds = false;
    Given<qorb::common::AsyncTaskService>::instance = tasks;
    Given<client::core::IAuthContext>::instance = auth;
    Given<common::IResourceLockService>::instance = service;
    Given<common::ServerControlService>::instance = server;
    InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            bindGiven<qorb::common::AsyncTaskService>(binder);
            bindGiven<client::core::IAuthContext>(binder);
            bindGiven<common::IResourceLockService, common::svctag::ServiceProxy>(binder);
            bindGiven<common::ServerControlService>(binder);
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

void tst_LockManager::cleanup()
{
    InjectorHelper::resetInstance();
    // The fake's last task holds, through the manager's continuation, the fake itself.
    service->last.reset();
    service.reset();
    // The static slot would otherwise keep the fake alive after the test, and its destructor,
    // which frees held workers, would not run yet.
    Given<common::IResourceLockService>::instance.reset();
}

client::LockServices tst_LockManager::services() const
{
    // The predicate reads the member when it is called, not now, so a test can change
    // `programEnds` after the manager has been built.
    return {Given<qorb::common::AsyncTaskService>::instance, auth, service, server, [this] { return programEnds; }};
}

// Returns null if the locks are not granted within five seconds, so callers check the pointer
// first. The acquisition takes the next scripted answer, which is why tests set `answers` only
// after this call.
std::unique_ptr<LockManager> tst_LockManager::lockedManager()
{
    auto manager = std::make_unique<LockManager>(services());
    manager->addLock(user(1), Write);
    manager->addLock(user(2), Read);
    // The spy has to exist before `aquire()` so that it can't miss the signal.
    QSignalSpy acquired(manager.get(), &LockManager::lockAquired);
    manager->aquire();
    if (!acquired.wait(5000))
        return nullptr;
    // Drops the setup's own "acquire", so tests see just the requests that follow.
    service->requests.clear();
    return manager;
}

QTimer* tst_LockManager::timerOf(LockManager& manager) const
{
    return manager.findChild<QTimer*>(QStringLiteral("maintenanceTimer"));
}

void tst_LockManager::aMissingServiceStopsConstruction_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("task service") << 0;
    QTest::newRow("authentication context") << 1;
    QTest::newRow("lock service") << 2;
    QTest::newRow("server control") << 3;
}

void tst_LockManager::aMissingServiceStopsConstruction()
{
    QFETCH(int, missing);
    // Starts from a complete set and empties one pointer, so the exception can only come from that
    // one.
    client::LockServices given = services();
    switch (missing) {
    case 0:
        given.taskService.reset();
        break;
    case 1:
        given.authContext.reset();
        break;
    case 2:
        given.lockService.reset();
        break;
    default:
        given.serverControl.reset();
        break;
    }
    QVERIFY_EXCEPTION_THROWN(LockManager{given}, std::invalid_argument);
}

void tst_LockManager::wantedSetKeepsTheStrongerType_data()
{
    QTest::addColumn<QList<ResourceLockType>>("added");
    QTest::addColumn<ResourceLockType>("kept");
    QTest::newRow("read, then write") << QList<ResourceLockType>{Read, Write} << Write;
    QTest::newRow("write, then read") << QList<ResourceLockType>{Write, Read} << Write;
    QTest::newRow("read twice") << QList<ResourceLockType>{Read, Read} << Read;
}

void tst_LockManager::wantedSetKeepsTheStrongerType()
{
    QFETCH(QList<ResourceLockType>, added);
    QFETCH(ResourceLockType, kept);
    LockManager manager(services());
    // Adding succeeds even when it changes nothing: for Write, then Read, both calls return true
    // and the set stays {user 7: Write}.
    for (const ResourceLockType type : added)
        QVERIFY(manager.addLock(user(7), type));

    QCOMPARE(manager.getLocks(), (LockMap{{user(7), kept}}));
    // A Write lock also satisfies a question for Read, but not the other way round.
    QVERIFY(manager.hasLock(user(7), Read));
    QCOMPARE(manager.hasLock(user(7), Write), kept == Write);
    QVERIFY(!manager.hasLock(user(8), Read));
    // An empty set counts as held, while a single resource that isn't in the wanted set, here user
    // 8, makes the whole answer false.
    QVERIFY(manager.hasLocks({}));
    QCOMPARE(manager.hasLocks({{user(7), Read}, {user(8), Read}}), false);
}

void tst_LockManager::heldLocksFreezeTheWantedSet()
{
    const auto manager = lockedManager();
    QVERIFY(manager);
    const LockMap held = manager->getLocks();
    // The list has one entry per resource and keeps duplicates: two users give User twice.
    QVERIFY(manager->getLockableResourceTypes() == (QList<db::EntityType>{db::EntityType::User, db::EntityType::User}));
    const QString refusal = QStringLiteral("Error: Adding resource to lockManager while other locks acquired!");
    // All four ways to change the set must throw while locks are held. The expected text is the
    // same for removing as for adding.
    const std::function<void()> changes[] = {
        [&] { manager->addLock(user(3), Read); },
        [&] {
            manager->addLocks({{user(3), Read}});
        },
        [&] { manager->removeLock(user(1)); },
        [&] { manager->removeLocks({user(1)}); },
    };
    for (const auto& change : changes) {
        try {
            change();
            QFAIL("The wanted set changed while its locks were held.");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), refusal);
        }
        // The refused call must also leave the set as it was, not half changed.
        QCOMPARE(manager->getLocks(), held);
    }
    // Empty changes are accepted even while the locks are held, since they would alter nothing.
    QVERIFY(manager->addLocks({}));
    QVERIFY(manager->removeLocks({}));

    // Unlike the removals above, clearing is allowed while locked. It empties the wanted set only:
    // the manager still counts as locked and asks the service for nothing.
    manager->clearLocks();
    QCOMPARE(manager->lockCount(), 0);
    QVERIFY(manager->isLocked());
    QVERIFY(service->requests.isEmpty());
}

void tst_LockManager::acquisitionOutcomes_data()
{
    QTest::addColumn<FakeLockService::Answer>("answer");
    QTest::addColumn<bool>("namesFail");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QVariantList>("failures");
    QTest::addColumn<QVariantList>("editingAdmins");
    QTest::addColumn<QStringList>("requests");
    const QVariantList none;
    const QVariantList clerk{QStringList{QStringLiteral("clerk")}};
    // A signal that carried an empty list of names, as opposed to `none`, which stands for a
    // signal that was not emitted.
    const QVariantList noNames{QStringList()};
    QTest::newRow("granted") << FakeLockService::Grant << false << true << none << none << QStringList{"acquire"};
    QTest::newRow("refused") << FakeLockService::Refuse << false << false << clerk << clerk
                             << QStringList{"acquire", "names"};
    // The refusal is still reported when the names can't be fetched, but with an empty list and
    // without `editingAdminsChanged`.
    QTest::newRow("refused, holders unknown")
        << FakeLockService::Refuse << true << false << noNames << none << QStringList{"acquire", "names"};
    // A failed request says nothing about other holders, so no names are asked for.
    QTest::newRow("failed") << FakeLockService::Fail << false << false << noNames << none << QStringList{"acquire"};
}

void tst_LockManager::acquisitionOutcomes()
{
    QFETCH(FakeLockService::Answer, answer);
    QFETCH(bool, namesFail);
    QFETCH(bool, locked);
    QFETCH(QVariantList, failures);
    QFETCH(QVariantList, editingAdmins);
    QFETCH(QStringList, requests);
    service->answers = {answer};
    service->namesFail = namesFail;
    // Holders are pairs of the resource's string form and the name of whoever holds it.
    service->holders = {{user(5).toString(), QStringLiteral("clerk")}};
    LockManager manager(services());
    manager.addLock(user(5), Write);
    QSignalSpy aquiring(&manager, &LockManager::aquiringLock);
    QSignalSpy acquired(&manager, &LockManager::lockAquired);
    QSignalSpy failed(&manager, &LockManager::lockFailed);
    QSignalSpy editing(&manager, &LockManager::editingAdminsChanged);

    manager.aquire();
    // Checked without running the event loop: `aquire()` emits this signal before it returns.
    QCOMPARE(aquiring.count(), 1);
    // The sum covers both outcomes, so every row can wait on the same line; the checks below tell
    // which signal it was.
    QTRY_COMPARE(acquired.count() + failed.count(), 1);

    QCOMPARE(manager.isLocked(), locked);
    QCOMPARE(acquired.count(), locked ? 1 : 0);
    // The timer runs only while there are locks to keep.
    QCOMPARE(timerOf(manager)->isActive(), locked);
    // Written as a number here, so that changing the manager's constant makes this test fail. The
    // interval is set even if the locks were never granted.
    QCOMPARE(timerOf(manager)->interval(), 59000);
    // `first()` needs at least one recorded signal, so an unemitted one is compared as an empty
    // list.
    QCOMPARE(failed.count() ? failed.first() : QVariantList(), failures);
    QCOMPARE(editing.count() ? editing.first() : QVariantList(), editingAdmins);
    QCOMPARE(service->methods(), requests);
    // The follow-up request for names must carry the same locks and caller as the acquisition.
    for (const auto& request : service->requests) {
        QCOMPARE(request.context, auth->getCallerContext());
        QCOMPARE(request.locks, (LockMap{{user(5), Write}}));
    }
}

void tst_LockManager::maintenanceKeepsOrLosesTheLocks_data()
{
    QTest::addColumn<FakeLockService::Answer>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("renewed") << FakeLockService::Grant << true;
    QTest::newRow("refused") << FakeLockService::Refuse << false;
    QTest::newRow("failed") << FakeLockService::Fail << false;
}

void tst_LockManager::maintenanceKeepsOrLosesTheLocks()
{
    QFETCH(FakeLockService::Answer, answer);
    QFETCH(bool, kept);
    const auto manager = lockedManager();
    QVERIFY(manager);
    // Watches for the signal that reports locks lost during maintenance; a successful maintenance
    // is silent.
    QSignalSpy lost(manager.get(), &LockManager::lockLost);
    service->answers = {answer};

    // The timer itself drives the maintenance, once, on a shortened interval.
    QTimer* timer = timerOf(*manager);
    QCOMPARE(timer->interval(), LockManager::MaintenanceIntervalMs);
    QVERIFY(timer->isActive());
    // The first timeout restores the long interval, so the 10 ms set below lead to one request
    // rather than a stream of them. The connection must be in place before the interval is
    // shortened.
    connect(timer, &QTimer::timeout, timer, [timer] { timer->setInterval(LockManager::MaintenanceIntervalMs); });
    timer->setInterval(10);
    QTRY_COMPARE(service->requests.size(), 1);
    // Success emits nothing to wait for, so that row waits until the task's continuations have
    // run.
    if (kept)
        QVERIFY(handled(service->last));
    else
        QTRY_COMPARE(lost.count(), 1);

    // Maintenance asks to acquire the same locks again; "renew" is used only when the server
    // returns.
    QCOMPARE(service->methods(), QStringList{"acquire"});
    QCOMPARE(service->requests.first().locks, manager->getLocks());
    // A failed request costs the locks just as a refused one does.
    QCOMPARE(manager->isLocked(), kept);
    QCOMPARE(timer->isActive(), kept);
    QCOMPARE(lost.count(), kept ? 0 : 1);
}

void tst_LockManager::releaseGivesTheLocksBack()
{
    // Releasing without holding any locks does nothing: no signal and no request.
    LockManager idle(services());
    QSignalSpy idleReleasing(&idle, &LockManager::releasingLock);
    idle.release();
    QCOMPARE(idleReleasing.count(), 0);
    QVERIFY(service->requests.isEmpty());

    for (const bool refused : {true, false}) {
        const auto manager = lockedManager();
        QVERIFY(manager);
        QSignalSpy releasing(manager.get(), &LockManager::releasingLock);
        QSignalSpy released(manager.get(), &LockManager::lockReleased);
        // Set after the locks were acquired and before `release()`, because the fake copies the
        // flag when the request is made.
        service->releaseFails = refused;
        manager->release();
        // Emitted before `release()` returns, whatever the service answers later.
        QCOMPARE(releasing.count(), 1);
        // A refused release emits no signal, hence the wait on the task itself.
        if (refused)
            QVERIFY(handled(service->last));
        else
            QTRY_COMPARE(released.count(), 1);
        QCOMPARE(service->methods(), QStringList{"release"});
        QCOMPARE(service->requests.first().locks, manager->getLocks());
        QCOMPARE(released.count(), refused ? 0 : 1);
        // A refused release still counts the locks as held, no longer renewed.
        QCOMPARE(manager->isLocked(), refused);
        QVERIFY(!timerOf(*manager)->isActive());
        // After the refused turn the manager still counts as locked when it is destroyed at the
        // end of this block, so a release made then must be able to succeed. The next
        // `lockedManager()` clears the requests recorded so far.
        service->releaseFails = false;
    }
}

void tst_LockManager::serverLossAndReturn_data()
{
    QTest::addColumn<FakeLockService::Answer>("answer");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("failed");
    QTest::newRow("renewed") << FakeLockService::Grant << true << 0 << 0;
    // Refused means that the locks are gone, which is reported as lost. A renewal that failed is
    // reported by `lockFailed` instead, although the manager stops counting the locks as held in
    // both rows.
    QTest::newRow("taken meanwhile") << FakeLockService::Refuse << false << 1 << 0;
    QTest::newRow("renewal failed") << FakeLockService::Fail << false << 0 << 1;
}

void tst_LockManager::serverLossAndReturn()
{
    QFETCH(FakeLockService::Answer, answer);
    QFETCH(bool, kept);
    QFETCH(int, lost);
    QFETCH(int, failed);
    const auto manager = lockedManager();
    QVERIFY(manager);
    QSignalSpy lostSpy(manager.get(), &LockManager::lockLost);
    QSignalSpy failedSpy(manager.get(), &LockManager::lockFailed);
    const auto meta = server->getMeta();

    // Connected already: nothing to renew.
    emit meta->serverConnected();
    // Gives queued handlers a turn, as the check below would otherwise pass before they could ask
    // for anything.
    QTest::qWait(20);
    QVERIFY(service->requests.isEmpty());

    // The server's state may change on any thread.
    std::thread([meta] { emit meta->serverLost(); }).join();
    // The signal came from another thread, so the manager's reaction may arrive through the event
    // loop. Losing the server pauses the upkeep but does not give up the locks.
    QTRY_VERIFY(!timerOf(*manager)->isActive());
    QVERIFY(manager->isLocked());

    service->answers = {answer};
    std::thread([meta] { emit meta->serverConnected(); }).join();
    // Waits for either ending: the timer starts again after a renewal, or one of the two signals
    // reports that the locks are gone.
    QTRY_VERIFY(timerOf(*manager)->isActive() || lostSpy.count() + failedSpy.count() > 0);
    // One renewal, although `serverConnected` was emitted twice: only the emission that followed a
    // loss counts.
    QCOMPARE(service->methods(), QStringList{"renew"});
    QCOMPARE(service->requests.first().locks, manager->getLocks());
    QCOMPARE(manager->isLocked(), kept);
    QCOMPARE(timerOf(*manager)->isActive(), kept);
    QCOMPARE(lostSpy.count(), lost);
    QCOMPARE(failedSpy.count(), failed);
    if (failed)
        QCOMPARE(failedSpy.first().first().toStringList(), QStringList());
}

void tst_LockManager::otherLocksChangingTellsWhoIsEditing()
{
    // Each of the two wanted resources has a different holder, so the reported list must combine
    // both.
    service->holders = {{user(1).toString(), QStringLiteral("clerk")}, {user(2).toString(), QStringLiteral("guard")}};
    LockManager waiting(services());
    waiting.addLock(user(1), Write);
    waiting.addLock(user(2), Write);
    QSignalSpy editing(&waiting, &LockManager::editingAdminsChanged);
    QSignalSpy failed(&waiting, &LockManager::lockFailed);
    // The manager was never asked to acquire, so being unlocked is enough for it to look up the
    // holders when locks change.
    emit service->getMeta()->locksChanged();
    QTRY_COMPARE(editing.count(), 1);
    QStringList names = editing.first().first().toStringList();
    // The names come from a QSet, whose order is unspecified.
    names.sort();
    QCOMPARE(names, (QStringList{"clerk", "guard"}));
    // Learning who is editing is not a failed acquisition.
    QCOMPARE(failed.count(), 0);

    // A manager holding its locks asks nobody.
    const auto holding = lockedManager();
    QVERIFY(holding);
    QSignalSpy holderEditing(holding.get(), &LockManager::editingAdminsChanged);
    service->requests.clear();
    // Both managers hear this signal. The waiting one answers with its second
    // `editingAdminsChanged`, and the single "names" request shows that the holding one did not
    // ask.
    emit service->getMeta()->locksChanged();
    QTRY_COMPARE(editing.count(), 2);
    QCOMPARE(service->methods(), QStringList{"names"});
    QCOMPARE(holderEditing.count(), 0);
}

void tst_LockManager::doLockedAsyncRunsOnlyUnderItsOwnLocks()
{
    QStringList ran;
    const auto locked = lockedManager();
    QVERIFY(locked);
    locked->doLockedAsync([&] { ran << QStringLiteral("at once"); });
    // Compared before the event loop runs: with the locks already held, the function is called
    // directly.
    QCOMPARE(ran, QStringList{"at once"});
    // Leaves time for an unwanted release. Locks that were held before the call must stay held
    // after it.
    QTest::qWait(20);
    QVERIFY(service->requests.isEmpty());
    QVERIFY(locked->isLocked());

    // Unlocked: acquired for the function alone, then given back.
    LockManager manager(services());
    manager.addLock(user(4), Write);
    QSignalSpy releasing(&manager, &LockManager::releasingLock);
    // Records the lock state from inside the function, which proves that the locks are granted
    // before it runs.
    manager.doLockedAsync([&] { ran << (manager.isLocked() ? QStringLiteral("locked") : QStringLiteral("unlocked")); });
    // The release starts after the function has run, so both of its effects can be checked once
    // this signal arrives.
    QTRY_COMPARE(releasing.count(), 1);
    QCOMPARE(ran, (QStringList{"at once", "locked"}));
    QVERIFY(!timerOf(manager)->isActive());
    // The timer has stopped already, but the manager counts as locked until the release task has
    // ended.
    QTRY_VERIFY(!manager.isLocked());

    // Refused: the function is dropped, and a later grant of the editor's
    // own locks neither runs it nor releases them.
    service->answers = {FakeLockService::Refuse};
    QSignalSpy failed(&manager, &LockManager::lockFailed);
    manager.doLockedAsync([&] { ran << QStringLiteral("after a refusal"); });
    QTRY_COMPARE(failed.count(), 1);
    // Created after the refusal and before `aquire()`, which is granted because the single
    // scripted answer has been used up.
    QSignalSpy acquired(&manager, &LockManager::lockAquired);
    manager.aquire();
    QTRY_COMPARE(acquired.count(), 1);
    QCOMPARE(ran, (QStringList{"at once", "locked"}));
    // Still the one release from the earlier call. If the refused function were kept, this grant
    // would run it and then release locks the editor wants to keep.
    QCOMPARE(releasing.count(), 1);
    QVERIFY(manager.isLocked());
    QVERIFY(timerOf(manager)->isActive());
}

void tst_LockManager::destructionReleasesEveryLock()
{
    auto manager = lockedManager();
    QVERIFY(manager);
    const LockMap held = manager->getLocks();
    QSignalSpy releasing(manager.get(), &LockManager::releasingLock);
    manager.reset();
    QCOMPARE(releasing.count(), 1);
    // No event loop turn is needed: the destructor makes the request itself, before `reset()`
    // returns.
    QCOMPARE(service->methods(), QStringList{"release"});
    QCOMPARE(service->requests.first().locks, held);
    QCOMPARE(service->requests.first().context, auth->getCallerContext());

    // Granted only after the manager went: given back all the same.
    service->requests.clear();
    // Must come before `aquire()`, since the fake decides at the request whether the worker waits.
    service->hold();
    manager = std::make_unique<LockManager>(services());
    manager->addLock(user(9), Write);
    manager->aquire();
    const auto acquisition = service->last;
    manager.reset();
    // Nothing has been granted yet, so the destructor has nothing to give back.
    QCOMPARE(service->methods(), QStringList{"acquire"});
    service->open();
    // The grant arrives with no manager left, so the acquisition's continuation has to send the
    // release by itself. Otherwise the lock on user 9 would stay with nobody to renew or release
    // it.
    QTRY_COMPARE(service->methods(), (QStringList{"acquire", "release"}));
    QCOMPARE(service->requests.last().locks, (LockMap{{user(9), Write}}));
}

void tst_LockManager::releaseOnceWrittenWaitsOnlyForAWriteStillRunning_data()
{
    // `atOnce` tells whether the release is requested within the call, `onceWritten` whether it
    // has been requested by the time the write has ended. For "running" they are false and true.
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("programEnds");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("onceWritten");
    QTest::newRow("no write: at once") << "none" << false << true << true;
    QTest::newRow("a write that ended: at once") << "ended" << false << true << true;
    QTest::newRow("a write still running: once it ends") << "running" << false << false << true;
    QTest::newRow("a write given up: once its give-up ended it") << "given up" << false << false << true;
    QTest::newRow("the program ends: left to the session") << "running" << true << false << false;
    // With the program ending, even a manager without a write sends no release.
    QTest::newRow("the program ends without a write: left to the session") << "none" << true << false << false;
}

// An editor that closes gives its locks back at once, unless a save of it still writes under them: then once that
// save has ended, whatever its outcome. While the program ends they are left to the session's log-out, which gives
// up what the session still writes before it releases them.
void tst_LockManager::releaseOnceWrittenWaitsOnlyForAWriteStillRunning()
{
    QFETCH(QString, write);
    QFETCH(bool, programEnds);
    QFETCH(bool, atOnce);
    QFETCH(bool, onceWritten);
    const auto manager = lockedManager();
    QVERIFY(manager);
    // Stands in for the duration of the save: its task blocks here until a permit is released.
    // Ownership is shared because the task can outlive this function.
    const auto writing = std::make_shared<QSemaphore>();
    // Frees the worker on every way out, including a failed check that returns early. A second
    // permit after an explicit release does no harm.
    const auto letWrite = qScopeGuard([writing] { writing->release(); });
    std::shared_ptr<qorb::common::AsyncTask> save;
    if (write != QLatin1String("none")) {
        save = Given<qorb::common::AsyncTaskService>::instance->createTask(
            [writing](const std::shared_ptr<qorb::common::AsyncTask>&) { writing->acquire(); });
        // As a write given up before its commit ends its task.
        save->onGiveUp([](const std::shared_ptr<qorb::common::AsyncTask>& task) { task->cancel(); });
        save->runUnmanaged();
        if (write == QLatin1String("ended")) {
            // The save has to end before the manager hears of it, so that this row covers a write
            // that was already over.
            writing->release();
            QTRY_VERIFY(save->isEnded());
        }
        manager->writesUnder(save);
    }
    // The fetched value hides the member of the same name, so `this->` is needed to reach what the
    // predicate reads.
    this->programEnds = programEnds;
    manager->releaseOnceWritten();
    // Compared straight after the call, before the event loop can run any continuation.
    QCOMPARE(service->methods(), atOnce ? QStringList{"release"} : QStringList());
    // Holds in every row, even where no release was requested: the manager stops counting the
    // locks as its own and stops renewing them, whoever gives them back.
    QTRY_VERIFY(!manager->isLocked());
    QVERIFY(!timerOf(*manager)->isActive());
    // Without a write, or with one that has ended, there is nothing more to wait for.
    if (!save || save->isEnded())
        return;

    if (write == QLatin1String("given up"))
        save->giveUp();
    else
        writing->release();
    // The manager attached its continuation earlier than this one, so a release that follows the
    // write has been requested by now. In the row where the program ends, this wait proves that
    // none comes.
    QVERIFY(handled(save));
    QCOMPARE(service->methods(), onceWritten ? QStringList{"release"} : QStringList());
    // Giving up the locks leaves the wanted set in place, so it can still be compared with what
    // was released.
    if (onceWritten)
        QCOMPARE(service->requests.first().locks, manager->getLocks());
}

// The tests need the application object this macro creates, as timers and queued signals depend on
// its event loop. The moc output is included below because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(tst_LockManager)
#include "tst_LockManager.moc"
