// Editors of two operators, each in a session of its own, holding editing
// locks on the in-process backend exactly as the program wires it: who is in
// whose way, renewal against expiry, the server's loss and return, and that
// an editor that goes, or a session that logs out, leaves no lock behind.
#include "ProgramHarness.h"
#include "ContainerLockServices.h"
#include "TwoOperatorBackend.h"

#include "locks/LockManager.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncTaskService.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <thread>

using namespace sarvik;
using client::InjectorHelper;
using client::LockManager;
using common::LockableResource;
using common::ResourceLockType;
using namespace ProgramHarness;
using LockMap = LockManager::LockMap;

namespace {

const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("clerk");
const QString Granted = QStringLiteral("(granted)");
const qint64 ExpiryMs = backend::ResourceLockStore::ExpirySeconds * 1000;

LockMap writing(std::initializer_list<int> userIds)
{
    LockMap locks;
    for (const int id : userIds)
        locks.insert({LockableResource::EntityKind, db::EntityType::User, id}, ResourceLockType::Write);
    return locks;
}

// What an editor's request for its locks came to: Granted, or the names of
// the operators in the way.
QStringList answerTo(LockManager& editor)
{
    QSignalSpy acquired(&editor, &LockManager::lockAquired);
    QSignalSpy failed(&editor, &LockManager::lockFailed);
    editor.aquire();
    if (!QTest::qWaitFor([&] { return acquired.count() + failed.count() > 0; }, 10000))
        return {QStringLiteral("(no answer)")};
    return acquired.count() ? QStringList{Granted} : failed.first().first().toStringList();
}

QTimer* timerOf(LockManager& editor)
{
    return editor.findChild<QTimer*>(QStringLiteral("maintenanceTimer"));
}

QList<int> lockedUsers()
{
    return resultOf(facade<common::IResourceLockService>()->getLocks(db::EntityType::User)).keys();
}

} // namespace

class tst_LockManagerSessions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRefusalNamesTheHolder();
    void maintenanceRenewsBeforeExpiry();
    void serverComesBack_data();
    void serverComesBack();
    void destructionReleasesEveryLock();
    void aLogOutReleasesTheSessionsLocks();

private:
    std::unique_ptr<LockManager> editor(const std::shared_ptr<OperatorSession>& session, const LockMap& locks);

    TwoOperatorBackend sessions{Warden, Clerk};
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
};

void tst_LockManagerSessions::initTestCase()
{
    // Locks expire on a clock the test moves.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    sessions.start();
}

void tst_LockManagerSessions::cleanupTestCase()
{
    sessions.stop();
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

std::unique_ptr<LockManager> tst_LockManagerSessions::editor(const std::shared_ptr<OperatorSession>& session,
                                                             const LockMap& locks)
{
    TwoOperatorBackend::actAs(session);
    auto manager = std::make_unique<LockManager>(fixtures::containerLockServices());
    manager->addLocks(locks);
    return manager;
}

// The holder is named once, however many of the wanted locks it holds.
void tst_LockManagerSessions::aRefusalNamesTheHolder()
{
    const auto wardens = editor(sessions.warden, writing({1, 2}));
    QCOMPARE(answerTo(*wardens), QStringList{Granted});
    QVERIFY(wardens->isLocked());

    const auto clerks = editor(sessions.clerk, writing({1, 2, 3}));
    QSignalSpy editing(clerks.get(), &LockManager::editingAdminsChanged);
    QCOMPARE(answerTo(*clerks), QStringList{Warden});
    QTRY_VERIFY(!editing.isEmpty());
    QCOMPARE(editing.first().first().toStringList(), QStringList{Warden});
    QVERIFY(!clerks->isLocked());
    QCOMPARE(lockedUsers(), (QList<int>{1, 2}));

    // The clerk's editor hears that the warden is done, and gets its turn.
    QSignalSpy released(wardens.get(), &LockManager::lockReleased);
    wardens->release();
    QVERIFY(released.wait(10000));
    QTRY_VERIFY(editing.last().first().toStringList().isEmpty());
    QCOMPARE(answerTo(*clerks), QStringList{Granted});
    QCOMPARE(lockedUsers(), (QList<int>{1, 2, 3}));
}

void tst_LockManagerSessions::maintenanceRenewsBeforeExpiry()
{
    const auto wardens = editor(sessions.warden, writing({4}));
    QCOMPARE(answerTo(*wardens), QStringList{Granted});
    QTimer* timer = timerOf(*wardens);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 59000);
    QSignalSpy lost(wardens.get(), &LockManager::lockLost);

    // Three renewals take the lock well past the 120 s of one.
    for (int round = 0; round < 3; ++round) {
        clock->advance(LockManager::MaintenanceIntervalMs);
        QVERIFY(QMetaObject::invokeMethod(wardens.get(), "maintainLocks"));
        QTRY_VERIFY(!wardens->hasPendingManagedTask());
    }
    QVERIFY(3 * LockManager::MaintenanceIntervalMs > ExpiryMs);
    const auto clerks = editor(sessions.clerk, writing({4}));
    QCOMPARE(answerTo(*clerks), QStringList{Warden});

    // Without renewal the lock ends, and the next maintenance says so.
    clock->advance(ExpiryMs + 1000);
    QCOMPARE(answerTo(*clerks), QStringList{Granted});
    QVERIFY(QMetaObject::invokeMethod(wardens.get(), "maintainLocks"));
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!wardens->isLocked());
    QVERIFY(!timer->isActive());
}

void tst_LockManagerSessions::serverComesBack_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("takenMeanwhile");
    QTest::newRow("nobody took the locks") << 5 << false;
    QTest::newRow("another operator took them") << 6 << true;
}

void tst_LockManagerSessions::serverComesBack()
{
    QFETCH(int, user);
    QFETCH(bool, takenMeanwhile);
    const auto wardens = editor(sessions.warden, writing({user}));
    QCOMPARE(answerTo(*wardens), QStringList{Granted});
    QSignalSpy lost(wardens.get(), &LockManager::lockLost);
    QSignalSpy failed(wardens.get(), &LockManager::lockFailed);
    const auto server = InjectorHelper::getInstance()->get<common::ServerControlService>()->getMeta();

    // In-process the server is never lost: the test says it was, from
    // another thread, as a remote connection would.
    std::thread([server] { emit server->serverLost(); }).join();
    QTRY_VERIFY(!timerOf(*wardens)->isActive());
    QVERIFY(wardens->isLocked());
    clock->advance(ExpiryMs + 1000);
    const auto clerks = editor(sessions.clerk, writing({user}));
    if (takenMeanwhile)
        QCOMPARE(answerTo(*clerks), QStringList{Granted});

    std::thread([server] { emit server->serverConnected(); }).join();
    if (takenMeanwhile) {
        QTRY_COMPARE(lost.count(), 1);
        QVERIFY(!wardens->isLocked());
        QVERIFY(!timerOf(*wardens)->isActive());
    } else {
        QTRY_VERIFY(timerOf(*wardens)->isActive());
        QVERIFY(wardens->isLocked());
        QCOMPARE(answerTo(*clerks), QStringList{Warden});
        QCOMPARE(lost.count(), 0);
    }
    QCOMPARE(failed.count(), 0);
}

void tst_LockManagerSessions::destructionReleasesEveryLock()
{
    auto wardens = editor(sessions.warden, writing({7, 8}));
    QCOMPARE(answerTo(*wardens), QStringList{Granted});
    wardens.reset();
    QTRY_VERIFY(lockedUsers().isEmpty());
    const auto clerks = editor(sessions.clerk, writing({7, 8}));
    QCOMPARE(answerTo(*clerks), QStringList{Granted});

    // An editor that goes while its request is still under way: the locks
    // it is granted afterwards are given back.
    QSignalSpy changed(facade<common::IResourceLockService>()->getMeta(),
                       &common::details::IResourceLockServiceMeta::locksChanged);
    wardens = editor(sessions.warden, writing({9}));
    wardens->aquire();
    wardens.reset();
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(lockedUsers(), (QList<int>{7, 8}));
}

// Ending the program logs the session out before the backend ends: what its
// editors still hold goes with the session, whether or not they gave it back.
void tst_LockManagerSessions::aLogOutReleasesTheSessionsLocks()
{
    const auto session = TwoOperatorBackend::openSession(Warden);
    const auto wardens = editor(session, writing({10, 11}));
    QCOMPARE(answerTo(*wardens), QStringList{Granted});
    QCOMPARE(lockedUsers(), (QList<int>{10, 11}));

    QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(session->getCallerContext())), QString());
    TwoOperatorBackend::serveFacades(sessions.clerk->getCallerContext());
    QVERIFY(lockedUsers().isEmpty());
    const auto clerks = editor(sessions.clerk, writing({10, 11}));
    QCOMPARE(answerTo(*clerks), QStringList{Granted});
}

QTEST_MAIN(tst_LockManagerSessions)
#include "tst_LockManagerSessions.moc"
