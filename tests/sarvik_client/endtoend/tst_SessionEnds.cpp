// Every way an operator's session ends, through the facades and the container
// as the program wires them: afterwards nothing that needs a session is
// served, whatever operator the process still remembers, until somebody logs
// in again; what the log-in dialog asks first keeps working meanwhile.
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/sessions/private/SessionRegistry.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LoginResponse.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/EntityType.h"

#include "qorb/common/AsyncFunction.h"

#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using Task = std::shared_ptr<qorb::common::AsyncTask>;

namespace {

// The one operator these tests use. Both databases get the same name and password, so logIn()
// works unchanged whichever of them is open.
const QString Admin = QStringLiteral("warden");
const QString Password = QStringLiteral("Warden-Secret-5");
// Compared with what failureOf() gives for a refused call; an empty string there stands for a call
// that succeeded.
const QString AuthenticationRequired = QStringLiteral("-1: Authentication required");

// The calls that need a session, by name.
Task sessionBoundCall(const QString& name)
{
    if (name == QLatin1String("getLocks"))
        return facade<common::IResourceLockService>()->getLocks(db::EntityType::Administrator);
    if (name == QLatin1String("getSMTPConnection"))
        return facade<common::IEmailService>()->getSMTPConnection();
    // A name that matches neither branch above ends up here, so a new call in the data table needs
    // its own branch.
    common::SMTPConnection connection;
    connection.host_ = QStringLiteral("mail.example.org");
    connection.port_ = 25;
    connection.senderAddress_ = QStringLiteral("doors@example.org");
    return facade<common::IEmailService>()->setSMTPConnection(connection);
}

} // namespace

// Five ways to end a session times three calls give 15 rows. They share one backend, one clock and
// two databases, set up once in initTestCase(), so a row starts from whatever database the row
// before it left open.
class tst_SessionEnds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sessionBoundCallsNeedANewLogIn_data();
    void sessionBoundCallsNeedANewLogIn();

private:
    void startBackend();
    void useDatabase(StoreTestDatabase& database);
    common::CallerContext logIn();
    void endSession(const QString& path, const common::CallerContext& session);

    QTemporaryDir home;
    StoreTestDatabase first;
    StoreTestDatabase second;
    // Whichever of the two databases was opened last; points into this object and owns nothing.
    StoreTestDatabase* current = nullptr;
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
    // False between a stop and the next successful start, so that cleanupTestCase() does not stop
    // a backend that is not running.
    bool started = false;
};

void tst_SessionEnds::initTestCase()
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(first);
    STORE_TEST_DATABASE(second);
    // Idle time passes on a clock the test moves.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    // Comes after the clock is installed, so the backend has no moment of running on another one.
    startBackend();
    useDatabase(first);
}

void tst_SessionEnds::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_SessionEnds::startBackend()
{
    // The qualification matters: the member hides the harness function of the same name, and a
    // bare call would recurse.
    ProgramHarness::startBackend();
    started = true;
}

void tst_SessionEnds::useDatabase(StoreTestDatabase& database)
{
    openSite(database);
    current = &database;
}

// The first log-in on a database creates the operator.
common::CallerContext tst_SessionEnds::logIn()
{
    // The task from login() is turned into its result, and that into the context which logout()
    // needs.
    return contextOf(
        resultOf(facade<common::IAuthenticationService>()->login(Admin, Password, std::nullopt, std::nullopt)));
}

void tst_SessionEnds::endSession(const QString& path, const common::CallerContext& session)
{
    if (path == QLatin1String("log-out")) {
        QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(session)), QString());
    } else if (path == QLatin1String("idle expiry")) {
        // Goes 1000 past the limit at once, with no real waiting.
        clock->advance(backend::SessionRegistry::IdleLimitMs + 1000);
    } else if (path == QLatin1String("another database")) {
        // Always moves to the database that is not open. With the rows in order, the three calls
        // of this path go from first to second, back to first, and to second again.
        useDatabase(current == &first ? second : first);
    } else if (path == QLatin1String("backend restart")) {
        QVERIFY(local::LocalBackendStartup::stop());
        started = false;
        startBackend();
        // The restarted backend is pointed at the same database, so the restart is the one thing
        // that can have ended the session.
        useDatabase(*current);
    } else {
        // The last path, "lifecycle restart": the backend stays up and its lifecycle service is
        // taken down and brought up again.
        QCOMPARE(failureOf(facade<common::ILifecycleService>()->deinitialize()), QString());
        QCOMPARE(failureOf(facade<common::ILifecycleService>()->initialize()), QString());
    }
}

void tst_SessionEnds::sessionBoundCallsNeedANewLogIn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("call");
    for (const char* path : {"log-out", "idle expiry", "another database", "backend restart", "lifecycle restart"}) {
        for (const char* call : {"getLocks", "getSMTPConnection", "setSMTPConnection"})
            QTest::addRow("%s, %s", path, call) << QString::fromLatin1(path) << QString::fromLatin1(call);
    }
}

void tst_SessionEnds::sessionBoundCallsNeedANewLogIn()
{
    QFETCH(QString, path);
    QFETCH(QString, call);
    // Looks the facade up anew for each use, so none obtained before a restart is used after it.
    const auto auth = [] { return facade<common::IAuthenticationService>(); };

    const common::CallerContext session = logIn();
    // Proves that the call works with a session; otherwise the refusal below could have another
    // cause.
    QCOMPARE(failureOf(sessionBoundCall(call)), QString());
    endSession(path, session);

    QCOMPARE(failureOf(sessionBoundCall(call)), AuthenticationRequired);
    // The log-in dialog's calls are answered by the backend itself.
    QCOMPARE(failureOf(auth()->healthCheck()), QString());
    QCOMPARE(failureOf(auth()->getLoginProviders()), QString());
    // The token is unknown on purpose: this particular error shows that the request was examined,
    // where a missing session would have given "Authentication required".
    QCOMPARE(failureOf(auth()->changeLostPassword(QStringLiteral("no such token"), Admin, Password, Password)),
             QStringLiteral("-50: Token not found"));

    // The returned context is dropped because sessionBoundCall() passes none; the log-in alone
    // must make the call work again.
    logIn();
    QCOMPARE(failureOf(sessionBoundCall(call)), QString());
}

QTEST_MAIN(tst_SessionEnds)
#include "tst_SessionEnds.moc"
