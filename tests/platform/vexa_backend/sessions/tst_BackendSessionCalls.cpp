// The running calls of the operators' sessions: a session's log-out gives up what the session's calls still write,
// neither another session's call nor its own.
#include "BackendFixture.h"
#include "HoldingSession.h"

#include "sarvik/backend/sessions/SessionCalls.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/User.h"

#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

using namespace sarvik;
using backend::CancellableWrites;
using backend::SessionCalls;

class tst_BackendSessionCalls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aLogOutGivesUpTheCallsOfItsSessionOnly();

private:
    QStringList storedNames();

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendSessionCalls::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendSessionCalls::cleanup()
{
    fixture.reset();
}

QStringList tst_BackendSessionCalls::storedNames()
{
    QStringList names;
    for (const auto& user : fixture->runtime().store()->getAll(db::EntityType::User, common::EntityQueryMethod::All))
        names << std::static_pointer_cast<db::User>(user)->getDisplayName();
    names.sort();
    return names;
}

// Calls of two sessions wait for another program that holds the users (on SQLite one of them in SQLite's busy wait,
// the others queued for this program's write turn; on PostgreSQL all in the server's lock queue). The log-out of
// one session, from within a call of its own, gives up that session's calls: they end at once while the hold
// stands, refused as the give-up, and store nothing once it goes; the other session's call stores then.
void tst_BackendSessionCalls::aLogOutGivesUpTheCallsOfItsSessionOnly()
{
    auto& store = *fixture->runtime().store();
    const QStringList before = storedNames();
    HoldingSession holder(fixture->database().data());
    QVERIFY(holder.hold(QStringLiteral("e_user")));
    const QStringList sessions{"ann", "bob", "ann"};
    std::vector<std::shared_ptr<CancellableWrites>> calls;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::shared_ptr<QString>> refusals;
    for (int i = 0; i < sessions.size(); ++i) {
        const QString session = sessions.at(i);
        calls.push_back(CancellableWrites::create(QStringLiteral("a call of ") + session));
        refusals.push_back(std::make_shared<QString>(QStringLiteral("not ended")));
        threads.emplace_back(QThread::create([&store, session, i, call = calls.back(), refusal = refusals.back()] {
            try {
                // Far longer than the test runs: only a give-up or the hold's end ends the wait.
                store.connections().setLockWait(600000);
                const SessionCalls::Scope scope(call, session);
                auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
                user->setDisplayName(QStringLiteral("%1 %2").arg(session).arg(i));
                store.persist(db::EntityType::User, user);
                refusal->clear();
            } catch (const std::exception& e) {
                *refusal = QString::fromUtf8(e.what());
            }
        }));
        threads.back()->start();
    }
    const auto joined = qScopeGuard([&] {
        holder.letGo();
        for (const auto& thread : threads)
            thread->wait();
    });
    const int waiting = int(sessions.size());
    QTRY_VERIFY_WITH_TIMEOUT(holder.isPostgres()
                                 ? holder.count(QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity "
                                                               "a ON a.pid = l.pid WHERE NOT l.granted AND "
                                                               "a.datname = current_database()"))
                                     >= waiting
                                 : backend::TransactionManager::queuedWriters() >= waiting - 1,
                             60000);
    {
        // As the log-out runs: a call of the session.
        const auto own = CancellableWrites::create(QStringLiteral("the log-out"));
        const SessionCalls::Scope scope(own, QStringLiteral("ann"));
        QVERIFY(SessionCalls::giveUpAllOf(QStringLiteral("ann"), QDeadlineTimer(60000)));
        QVERIFY(!own->isGivenUp());
    }
    for (int i = 0; i < waiting; ++i) {
        if (sessions.at(i) != QLatin1String("ann"))
            continue;
        QVERIFY(threads.at(i)->wait(60000));
        QVERIFY2(refusals.at(i)->endsWith(QLatin1String("The writes were given up before any of them was stored")),
                 qPrintable(*refusals.at(i)));
    }
    QVERIFY(!calls.at(1)->isGivenUp());
    QVERIFY(holder.isHolding());
    holder.letGo();
    QVERIFY(threads.at(1)->wait(60000));
    QCOMPARE(*refusals.at(1), QString());
    QStringList stored = before;
    stored << QStringLiteral("bob 1");
    stored.sort();
    QCOMPARE(storedNames(), stored);
}

QTEST_MAIN(tst_BackendSessionCalls)
#include "tst_BackendSessionCalls.moc"
