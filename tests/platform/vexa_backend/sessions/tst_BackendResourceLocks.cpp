// Editing locks of operators' sessions: holders, expiry, renewal, release,
// who hears of the changes, and the saves they keep out.
#include "BackendFixture.h"
#include "HeldCommit.h"
#include "LogCapture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/sessions/ResourceLockCoreService.h"
#include "sarvik/backend/sessions/SessionCalls.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/User.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace sarvik;
using backend::ResourceLockCoreService;
using common::CallerContext;
using common::LockableResource;
using common::ResourceLockType;
using LockMap = QMap<LockableResource, ResourceLockType>;

namespace {

// The fixture's clock counts in milliseconds: 100 * Second is 100000, which is 100 s.
const qint64 Second = 1000;

// A request for one entity. The lock service takes maps, so a caller could ask for several
// resources at once; these tests need one at a time.
LockMap lockOf(db::EntityType type, int id, ResourceLockType kind = ResourceLockType::Write)
{
    return {{LockableResource{LockableResource::EntityKind, type, id}, kind}};
}

} // namespace

class tst_BackendResourceLocks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoSessionsExpiryRenewalAndRelease();
    void listenersHearWhatConcernsThem_data();
    void listenersHearWhatConcernsThem();
    void anExpiryIsAChangeOfItsOwn();
    void anotherWorkstationsLockChangesAreHeard();
    void callersWithoutALiveSessionAreRefused_data();
    void callersWithoutALiveSessionAreRefused();
    void anotherSessionsSaveMeetsTheLock_data();
    void anotherSessionsSaveMeetsTheLock();
    void aLogInMeetsNoEditingLock();
    void aLogOutLeavesTheLocksOfAWriteThatStillCommits();

private:
    // False means that another session holds the lock. A caller without a live session does not
    // get false but an exception.
    bool acquire(const LockMap& locks, const CallerContext& context);
    std::shared_ptr<common::Callback<void>> counter(std::atomic<int>& calls);

    std::unique_ptr<BackendFixture> fixture;
    // A lock service of the test's own, next to the one in the runtime. Both work on the runtime's
    // store, so a lock taken here also keeps out saves made through that store.
    std::shared_ptr<ResourceLockCoreService> locks;
    std::unique_ptr<common::CallbackHolder> holder;
    CallerContext alice; // the fixture's operator, "admin"
    CallerContext bob; // "clerk"
};

void tst_BackendResourceLocks::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto& runtime = fixture->runtime();
    // Tells the lock service who a caller is. The name is taken from the resolved session, and no
    // session gives nullopt, on which the service refuses the caller.
    const auto sessions = [auth = runtime.authentication()](const CallerContext& context) -> std::optional<QString> {
        const auto session = auth->resolve(context);
        return session ? std::optional<QString>(session->userName) : std::nullopt;
    };
    // The service reads the fixture's clock, so advance() makes locks expire without waiting. The
    // lambda goes through this to the fixture, which therefore has to outlive the service.
    locks = std::make_shared<ResourceLockCoreService>(runtime.taskService(), runtime.store(), sessions,
                                                      [this] { return fixture->now(); });
    holder = std::make_unique<common::CallbackHolder>();
    alice = fixture->operatorContext();
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"));
    // A real log-in, so bob has a token of his own that can also be logged out.
    bob = BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1")));
}

void tst_BackendResourceLocks::cleanup()
{
    // Listeners end first, then the service, whose clock reads the fixture, and the fixture last.
    holder.reset();
    locks.reset();
    fixture.reset();
}

bool tst_BackendResourceLocks::acquire(const LockMap& wanted, const CallerContext& context)
{
    return BackendFixture::result(locks->acquireLocks(wanted, context));
}

// The count is atomic, so a callback may add to it from another thread than the one that compares.
// The callback refers to the caller's variable and holds no copy.
std::shared_ptr<common::Callback<void>> tst_BackendResourceLocks::counter(std::atomic<int>& calls)
{
    return common::Callback<void>::create(holder.get(), [&calls] { ++calls; });
}

void tst_BackendResourceLocks::twoSessionsExpiryRenewalAndRelease()
{
    // Counts the changes of the lock set: 1 after alice's acquire, 2 after the expiry, 3 after
    // bob's acquire, 4 after his release. Refused requests and renewals add nothing.
    QSignalSpy changed(locks->getMeta(), &common::details::IResourceLockServiceMeta::locksChanged);
    const auto user42 = lockOf(db::EntityType::User, 42);
    const auto users = [&] { return BackendFixture::result(locks->getLocks(db::EntityType::User)); };

    QVERIFY(acquire(user42, alice));
    QCOMPARE(changed.count(), 1);
    // The holder's name comes from the session, not from what the caller says.
    CallerContext forged = bob;
    forged.userName = QStringLiteral("admin");
    QVERIFY(!acquire(user42, forged));
    // The forged name does not turn bob into the holder either: the lock still counts as somebody
    // else's and is told with alice's name.
    QCOMPARE(BackendFixture::result(locks->getConcurrentLockOwnerNames(user42, forged)),
             (QSet<QPair<QString, QString>>{{user42.firstKey().toString(), QStringLiteral("admin")}}));

    // The clock runs from the acquire at 0 s to the renewal at 100 s and bob's refusal at 200 s.
    // Without the renewal the lock would have run out before that.
    fixture->advance(100 * Second);
    QVERIFY(BackendFixture::result(locks->renewLocksIfPossible(user42, alice)));
    QCOMPARE(changed.count(), 1); // a renewal changes nobody's view
    fixture->advance(100 * Second);
    QVERIFY(!acquire(user42, bob)); // 100 s after the renewal: still held

    // Now 221 s after the acquire and 121 s after the renewal, which is past the lock's time.
    fixture->advance(21 * Second);
    // Expired, not yet purged, and nobody acquired since: in nobody's way.
    QVERIFY(BackendFixture::result(locks->getConcurrentLockOwnerNames(user42, bob)).isEmpty());
    locks->purgeExpired();
    QCOMPARE(changed.count(), 2); // the expiry is a change too
    QVERIFY(users().isEmpty());
    QVERIFY(acquire(user42, bob));
    QCOMPARE(users(), (QMap<int, QString>{{42, QStringLiteral("clerk")}}));
    // The resource is bob's by now, so alice's late renewal must fail and not take it back.
    QVERIFY(!BackendFixture::result(locks->renewLocksIfPossible(user42, alice)));

    BackendFixture::run(locks->releaseLocks(user42, bob));
    // Two more than after the purge: bob's acquire and his release. Alice's failed renewal in
    // between is not counted.
    QCOMPARE(changed.count(), 4);
    QVERIFY(users().isEmpty());
    QVERIFY(acquire(user42, alice));
}

void tst_BackendResourceLocks::listenersHearWhatConcernsThem_data()
{
    QTest::addColumn<QList<db::EntityType>>("types");
    QTest::addColumn<bool>("ignoreOwned");
    QTest::addColumn<bool>("ownChange");
    QTest::addColumn<QString>("ended");
    QTest::addColumn<bool>("called");
    // An empty list of types means no restriction: the rows that use it hear of a user's lock
    // without naming the type.
    const QList<db::EntityType> every;
    const QList<db::EntityType> users{db::EntityType::User};
    const QList<db::EntityType> doors{db::EntityType::Door};
    const QString listening;
    QTest::newRow("another session's change") << every << true << false << listening << true;
    QTest::newRow("own change, ignored") << every << true << true << listening << false;
    QTest::newRow("own change, wanted") << every << false << true << listening << true;
    QTest::newRow("a type listened to") << users << true << false << listening << true;
    // Own changes are wanted here and the change is another session's anyway, so the type alone
    // keeps the listener from being called.
    QTest::newRow("another type") << doors << false << false << listening << false;
    QTest::newRow("callback cleaned up") << every << false << false << QStringLiteral("cleanup") << false;
    // As the facade stops: with a relay of its own that carries the token.
    QTest::newRow("stopped by another callback with the token")
        << every << false << false << QStringLiteral("stop") << false;
}

void tst_BackendResourceLocks::listenersHearWhatConcernsThem()
{
    QFETCH(QList<db::EntityType>, types);
    QFETCH(bool, ignoreOwned);
    QFETCH(bool, ownChange);
    QFETCH(QString, ended);
    QFETCH(bool, called);
    std::atomic<int> listenerCalls{0};
    std::atomic<int> sentinelCalls{0};
    const auto listener = counter(listenerCalls);
    BackendFixture::run(locks->listenLocksChanged(alice.token, listener, types, ignoreOwned));
    // The sentinel has no type filter and does not ignore its own session's changes, so it is
    // called in all rows, also when bob himself makes the change. It shows when the delivery is
    // through, which a listener that must stay silent cannot.
    BackendFixture::run(locks->listenLocksChanged(bob.token, counter(sentinelCalls), {}, false));
    if (ended == QLatin1String("cleanup"))
        listener->doCleanup();
    // A new callback that does nothing is handed in. It matches the listener by the token alone,
    // so the subscription must be found by token and not by object.
    if (ended == QLatin1String("stop"))
        BackendFixture::run(locks->stopListenLocksChanged(common::Callback<void>::create(
            holder.get(), [] {}, nullptr, listener->getToken())));

    QVERIFY(acquire(lockOf(db::EntityType::User, 7), ownChange ? alice : bob));
    // Both are called from one delivery, which has ended once the sentinel is called.
    QTRY_COMPARE(sentinelCalls.load(), 1);
    // Gives an unwanted call some time to arrive before zero calls are accepted.
    QTest::qWait(50);
    QCOMPARE(listenerCalls.load(), called ? 1 : 0);
}

void tst_BackendResourceLocks::anExpiryIsAChangeOfItsOwn()
{
    std::atomic<int> userListener{0};
    // Bob ignores his own changes. That matters below, where his own request brings the expiry of
    // alice's lock to light.
    BackendFixture::run(locks->listenLocksChanged(bob.token, counter(userListener), {db::EntityType::User}, true));
    QVERIFY(acquire(lockOf(db::EntityType::User, 7), alice));
    QTRY_COMPARE(userListener.load(), 1);
    // Made after alice's acquire, so it counts from there: one change for the expiry and one for
    // bob's door lock.
    QSignalSpy changed(locks->getMeta(), &common::details::IResourceLockServiceMeta::locksChanged);

    // Bob's door lock comes after alice's user lock expired, and is not what ended it.
    fixture->advance(121 * Second);
    QVERIFY(acquire(lockOf(db::EntityType::Door, 3), bob));
    QCOMPARE(changed.count(), 2);
    // The expiry reaches bob although his call brought it about. Told as bob's own change, it
    // would have been ignored and the count would have stayed at 1.
    QTRY_COMPARE(userListener.load(), 2);
    QVERIFY(BackendFixture::result(locks->getLocks(db::EntityType::User)).isEmpty());
}

// A second store on the database stands for another workstation: its lock
// changes reach the listeners here as no session's, within a second.
void tst_BackendResourceLocks::anotherWorkstationsLockChangesAreHeard()
{
    std::atomic<int> userListener{0};
    std::atomic<int> doorListener{0};
    BackendFixture::run(locks->listenLocksChanged(alice.token, counter(userListener), {db::EntityType::User}, true));
    // Listens to doors alone and must stay at zero, as the changes below concern a user.
    BackendFixture::run(locks->listenLocksChanged(bob.token, counter(doorListener), {db::EntityType::Door}, true));
    QSignalSpy changed(locks->getMeta(), &common::details::IResourceLockServiceMeta::locksChanged);
    const auto other = backend::StoreEntityService::create();
    // The same database, but through connections of its own. The lock store below is given this
    // store's change log, by which its changes become known to the other side.
    other->setConnection(fixture->database().data());
    backend::ResourceLockStore otherLocks(
        other->connections(), other->transactions(), [this] { return fixture->now(); }, &other->changeLog());
    // The lock store takes the holder as given. Otto has no session in this fixture, yet his lock
    // counts here like any other and is listed under his name.
    const backend::ResourceLockStore::Holder otto{QStringLiteral("otto-token"), QStringLiteral("Otto")};
    QVERIFY(otherLocks.acquire(lockOf(db::EntityType::User, 7), otto));
    QTRY_COMPARE_WITH_TIMEOUT(userListener.load(), 1, 1000);
    QCOMPARE(BackendFixture::result(locks->getLocks(db::EntityType::User)),
             (QMap<int, QString>{{7, QStringLiteral("Otto")}}));
    QVERIFY(!acquire(lockOf(db::EntityType::User, 7), alice));
    otherLocks.release(lockOf(db::EntityType::User, 7), otto);
    QTRY_COMPARE_WITH_TIMEOUT(userListener.load(), 2, 1000);
    // Otto's acquire and his release. Alice's refused request between them is no change.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(doorListener.load(), 0);
}

void tst_BackendResourceLocks::callersWithoutALiveSessionAreRefused_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("loggedOut");
    QTest::newRow("no token") << QString() << false;
    QTest::newRow("made-up token") << QStringLiteral("0123456789abcdef0123456789abcdef") << false;
    QTest::newRow("ended session") << QString() << true;
}

void tst_BackendResourceLocks::callersWithoutALiveSessionAreRefused()
{
    QFETCH(QString, token);
    QFETCH(bool, loggedOut);
    CallerContext caller = bob;
    // The context keeps bob's user name in the first two rows, so these also show that a name
    // without a valid token is not enough.
    caller.token = token;
    if (loggedOut) {
        // Takes back bob's real token, which was good until the log-out on the next line.
        caller = bob;
        BackendFixture::run(fixture->runtime().authentication()->logout(bob));
    }
    QVERIFY_EXCEPTION_THROWN(acquire(lockOf(db::EntityType::User, 1), caller), common::AccessDeniedException);
    // The refusal leaves no lock behind.
    QVERIFY(BackendFixture::result(locks->getLocks(db::EntityType::User)).isEmpty());
}

void tst_BackendResourceLocks::anotherSessionsSaveMeetsTheLock_data()
{
    QTest::addColumn<bool>("smtp");
    QTest::newRow("a user") << false;
    QTest::newRow("the SMTP settings") << true;
}

// The saves of operators' sessions as the facades make them: the holder
// saves, another session is refused with the holder named and nothing
// stored, until the holder lets go.
void tst_BackendResourceLocks::anotherSessionsSaveMeetsTheLock()
{
    QFETCH(bool, smtp);
    auto& store = *fixture->runtime().store();
    const auto email = fixture->runtime().get<common::IEmailService>();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("saved 0"));
    store.persist(db::EntityType::User, user);
    // The SMTP settings are no entity and bring their own resource to lock; a user is locked by
    // type and id.
    const LockMap lock = smtp ? LockMap{{common::SMTPConnection::editingLock(), ResourceLockType::Write}}
                              : lockOf(db::EntityType::User, user->getId());
    int saves = 0;
    // Gives an empty text when the save went through and otherwise the code of the refusal with
    // its detail, so success and refusal are compared alike. The number goes up with each attempt,
    // also a refused one: alice saves 1, bob is refused with 2 and saves 3.
    const auto save = [&](const CallerContext& caller) {
        const QString value = QStringLiteral("saved %1").arg(++saves);
        return BackendFixture::codedRefusal([&] {
            BackendFixture::callAs(caller, [&] {
                if (smtp) {
                    common::SMTPConnection connection;
                    connection.host_ = value;
                    connection.port_ = 25;
                    BackendFixture::run(email->setSMTPConnection(connection));
                } else {
                    user->setDisplayName(value);
                    store.update(db::EntityType::User, user);
                }
            });
        });
    };
    // Reads from the store again. After the refused save the user object at hand carries "saved
    // 2", so its own name would not tell what was stored.
    const auto stored = [&] {
        if (smtp)
            return BackendFixture::result(email->getSMTPConnection()).host_;
        return std::static_pointer_cast<db::User>(
                   store.getById(db::EntityType::User, user->getId(), common::EntityQueryMethod::Current))
            ->getDisplayName();
    };

    QVERIFY(acquire(lock, alice));
    QCOMPARE(save(alice), QString());
    // The text is the code of the refusal followed by the name of the holder, which for alice is
    // admin.
    QCOMPARE(save(bob), QStringLiteral("%1: admin").arg(common::APIException::ResourceNotAvailable.first));
    QCOMPARE(stored(), QStringLiteral("saved 1"));
    BackendFixture::run(locks->releaseLocks(lock, alice));
    QCOMPARE(save(bob), QString());
    QCOMPARE(stored(), QStringLiteral("saved 3"));
}

// A log-in stores the operator's last log-in whichever session is current;
// an editor of all operators does not keep anyone from logging in.
void tst_BackendResourceLocks::aLogInMeetsNoEditingLock()
{
    // Locks the whole set of operators and not a single one. Id -1 goes with this kind of
    // resource.
    QVERIFY(acquire({{LockableResource{LockableResource::EntitySetKind, db::EntityType::Administrator, -1},
                      ResourceLockType::Write}},
                    alice));
    // Run as bob, so alice's lock is another session's. If the log-in's own write were checked
    // against it, the outcome would be a refusal and not an empty text.
    QCOMPARE(BackendFixture::outcome([&] {
                 BackendFixture::callAs(
                     bob, [&] { fixture->logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1")); });
             }),
             QString());
}

// The session's save is in its commit, behind another workstation's, when the session logs out: too late to give
// up, it may still store under the session's editing locks. The log-out waits for it within its bound, then ends
// the session and leaves the locks to expire; the save stores once the other commit is through.
void tst_BackendResourceLocks::aLogOutLeavesTheLocksOfAWriteThatStillCommits()
{
    auto& runtime = fixture->runtime();
    auto& store = *runtime.store();
    const auto sessionLocks = runtime.get<common::IResourceLockService>();
    const auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("before"));
    store.persist(db::EntityType::User, user);
    const LockMap lock = lockOf(db::EntityType::User, user->getId());
    QVERIFY(BackendFixture::result(sessionLocks->acquireLocks(lock, bob)));

    // Stands for the other workstation: it holds back the save's commit until letGo().
    HeldCommit held(store.connections().connectionData());
    const auto save = backend::CancellableWrites::create(QStringLiteral("the clerk's save"));
    // Not empty from the start, so that a thread which never got as far as the save is not taken
    // for a success. It is cleared only after commit() has returned.
    QString refusal = QStringLiteral("not run");
    // The save needs a thread of its own, since its commit blocks while this thread carries out
    // the log-out.
    std::unique_ptr<QThread> saving(QThread::create([&] {
        try {
            // Ties the writes of this thread to bob's session for the length of the block. This is
            // how the log-out can find the save that is still under way.
            const backend::SessionCalls::Scope scope(save, bob.token);
            backend::Transaction transaction(store.transactions());
            user->setDisplayName(QStringLiteral("saved"));
            store.update(db::EntityType::User, user);
            // Armed only when the commit begins, so the update before it goes through unhindered
            // and the write is held at the point where it can no longer be given up.
            store.transactions().beforeCommit([&store] { HeldCommit::arm(store.connections().database()); });
            transaction.commit();
            refusal.clear();
        } catch (const std::exception& e) {
            refusal = QString::fromUtf8(e.what());
        }
    }));
    saving->start();
    std::shared_ptr<qorb::common::AsyncTask> logout;
    // A failed check returns from the test early, while the thread still works on the locals by
    // reference. Declared after them, the guard runs before they are destroyed. It lets go first,
    // as wait() would otherwise never return; on the normal path this is a second letGo().
    const auto settle = qScopeGuard([&] {
        held.letGo();
        saving->wait();
        // A log-out that waits behind the held commit ends once that is through.
        const QDeadlineTimer bound(60000);
        // Events are processed while waiting, so that the log-out can get on if it needs this
        // thread. The bound keeps a stuck log-out from hanging the run.
        while (logout && !logout->isEnded() && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    });
    // Goes on only once the commit is really waiting. A log-out started earlier could still find a
    // write that can be given up.
    QVERIFY(held.awaited());

    LogCapture log;
    // Unmanaged and awaited: a log-out that released the locks would wait behind the held commit.
    logout = runtime.authentication()->logout(bob);
    logout->runUnmanaged();
    QTRY_VERIFY_WITH_TIMEOUT(logout->isEnded(), 60000);
    // The log-out has ended on its own, with the commit still held, and has not cancelled the
    // save.
    QVERIFY(!save->isGivenUp());
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("a write of the session still commits")).size(), 1);
    // Bob's session is over but his lock is still there, under his name, so nobody else can take
    // the resource before the save is stored.
    QCOMPARE(BackendFixture::result(sessionLocks->getLocks(db::EntityType::User)),
             (QMap<int, QString>{{user->getId(), QStringLiteral("clerk")}}));

    held.letGo();
    // Waiting for the thread to end also makes its last write to refusal visible here.
    QVERIFY(saving->wait(60000));
    QCOMPARE(refusal, QString());
    QCOMPARE(std::static_pointer_cast<db::User>(
                 store.getById(db::EntityType::User, user->getId(), common::EntityQueryMethod::Current))
                 ->getDisplayName(),
             QStringLiteral("saved"));
}

QTEST_MAIN(tst_BackendResourceLocks)
#include "tst_BackendResourceLocks.moc"
