#include "FacadeFixture.h"

#include "local/facades/LocalAuthenticationService.h"

#include "sarvik/backend/AuthenticationServiceBase.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/DefaultAuthenticationServiceAuthorizator.h"
#include "sarvik/local/LocalServiceBase.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <functional>

using namespace sarvik;
using common::CallerContext;
using common::LoginResponse;
using common::UserLoginResponse;
using local::FunctionPtr;
using local::LocalServiceBase;
using local::TaskPtr;

namespace {

// Answers log-ins as a test row asks: "accept" (a session for the name),
// "refuse" (wrong password), "no session" (an answer without a token) or
// "late" (the backend takes its time before it hands over its task, which
// then accepts).
class AuthenticationProbe : public backend::AuthenticationServiceBase
{
public:
    using AuthenticationServiceBase::AuthenticationServiceBase;

    QString answer = QStringLiteral("accept");
    QSemaphore started, released;
    bool logoutFails = false;
    // Runs inside the log-out's backend work.
    std::function<void()> duringLogout;
    TaskPtr lastAnswer;

    FunctionPtr<LoginResponse> login(QString userName, QString, std::optional<QString>, std::optional<QString>) override
    {
        return respond<LoginResponse>(userName);
    }
    FunctionPtr<UserLoginResponse> userLogin(QString userName, QString, std::optional<QString>) override
    {
        return respond<UserLoginResponse>(userName);
    }
    FunctionPtr<LoginResponse> externalLogin(CallerContext, std::optional<QString>) override
    {
        return respond<LoginResponse>(QStringLiteral("anna"));
    }
    TaskPtr logout(CallerContext) override
    {
        return _taskService->createTask([this](TaskPtr) {
            if (duringLogout)
                duringLogout();
            if (logoutFails)
                throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("no session"));
        });
    }

private:
    template <typename Response>
    FunctionPtr<Response> respond(const QString& userName)
    {
        if (answer == QLatin1String("late")) {
            started.release();
            released.acquire();
        }
        const auto answering = _taskService->createFunction<Response>([this, userName](FunctionPtr<Response> task) {
            if (answer == QLatin1String("refuse"))
                throw common::APIException({1, QStringLiteral("Wrong user name or password")}, QString());
            Response response;
            setName(response, userName);
            if (answer != QLatin1String("no session"))
                response.token_ = QStringLiteral("session-token");
            task->setResult(response);
        });
        lastAnswer = answering;
        return answering;
    }
    static void setName(LoginResponse& response, const QString& name) { response.loginName_ = name; }
    static void setName(UserLoginResponse& response, const QString& name) { response.userName_ = name; }
};

// Answers no to the checks that the password log-ins and the token-based
// password change must never ask, and to the provider list.
class RefusingAuthorizator : public common::DefaultAuthenticationServiceAuthorizator
{
public:
    using DefaultAuthenticationServiceAuthorizator::DefaultAuthenticationServiceAuthorizator;

    bool login(const CallerContext&, QString, QString, std::optional<QString>, std::optional<QString>) override
    {
        return false;
    }
    bool changeLostPassword(const CallerContext&, QString, QString, QString, QString) override { return false; }
    bool getLoginProviders(const CallerContext&) override { return false; }
};

} // namespace

class tst_LocalAuthenticationService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void logInRecordsOperator_data();
    void logInRecordsOperator();
    void logOutClearsOperator_data();
    void logOutClearsOperator();
    void checks_data();
    void checks();
    void unsupportedAndNoOpMethods();

private:
    std::unique_ptr<FacadeFixture> fixture;
    std::shared_ptr<AuthenticationProbe> core;
    std::shared_ptr<local::LocalAuthenticationService> facade;
};

void tst_LocalAuthenticationService::init()
{
    fixture = std::make_unique<FacadeFixture>();
    core = std::make_shared<AuthenticationProbe>(fixture->tasks);
    facade = fixture->facade<local::LocalAuthenticationService>(
        std::static_pointer_cast<common::IAuthenticationService>(core));
    logIn(QStringLiteral("root"));
}

void tst_LocalAuthenticationService::cleanup()
{
    core->released.release(10);
    // Backend tasks use the probes: they end before the probes go.
    QVERIFY(fixture->tasks->shutdown(5000));
    facade.reset();
    core.reset();
    fixture.reset();
}

void tst_LocalAuthenticationService::logInRecordsOperator_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("operatorAfter");

    // Before each row "root" is logged in with the fixture's session.
    QTest::newRow("log-in") << "login"
                            << "accept"
                            << "anna";
    QTest::newRow("wrong password") << "login"
                                    << "refuse"
                                    << "root";
    QTest::newRow("answer without a session") << "login"
                                              << "no session"
                                              << "root";
    QTest::newRow("answer after the caller gave up") << "login"
                                                     << "late"
                                                     << "root";
    QTest::newRow("user log-in") << "userLogin"
                                 << "accept"
                                 << "anna";
    QTest::newRow("user log-in, wrong password") << "userLogin"
                                                 << "refuse"
                                                 << "root";
    QTest::newRow("external log-in") << "externalLogin"
                                     << "accept"
                                     << "root";
}

void tst_LocalAuthenticationService::logInRecordsOperator()
{
    QFETCH(QString, method);
    QFETCH(QString, answer);
    QFETCH(QString, operatorAfter);

    core->answer = answer;
    TaskPtr task;
    if (method == QLatin1String("login"))
        task = facade->login(QStringLiteral("anna"), QStringLiteral("secret"), QStringLiteral("English"), {});
    else if (method == QLatin1String("userLogin"))
        task = facade->userLogin(QStringLiteral("anna"), QStringLiteral("secret"), {});
    else
        task = facade->externalLogin({}, {});
    // The caller's continuations already see the new operator.
    QString seenByCaller;
    task->onFinished([&](TaskPtr) { seenByCaller = LocalServiceBase::_currentUserName; }, false);

    if (answer == QLatin1String("late")) {
        task->runUnmanaged();
        QVERIFY(core->started.tryAcquire(1, 5000));

        task->cancel();
        core->released.release();
        QTRY_VERIFY(task->isEnded());
        // The backend's answer still arrives, on the worker.
        QTRY_VERIFY(core->lastAnswer && core->lastAnswer->isFinished());

    } else {
        task->runSync(false);
    }
    const auto session = LocalServiceBase::_currentUserName.session();
    QCOMPARE(session.userName, operatorAfter);
    // The name comes with its own session, never with the one before.
    QCOMPARE(session.token == QLatin1String("session-token"), operatorAfter == QLatin1String("anna"));
    QVERIFY(!session.token.isEmpty());
    if (task->isFinished())
        QCOMPARE(seenByCaller, operatorAfter);
}

void tst_LocalAuthenticationService::logOutClearsOperator_data()
{
    QTest::addColumn<bool>("authorizator");
    QTest::addColumn<bool>("backendFails");
    QTest::addColumn<QString>("laterLogIn"); // logged in while the log-out runs
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("operatorAfter");

    QTest::newRow("log-out") << true << false << QString() << "done"
                             << "";
    QTest::newRow("backend refuses") << true << true << QString() << "failed: Invalid operation --- no session"
                                     << "root";
    QTest::newRow("no authorizator yet") << false << false << QString() << "denied: Unable to authorize"
                                         << "root";
    QTest::newRow("a later log-in's session stays") << true << false << "anna"
                                                    << "done"
                                                    << "anna";
}

void tst_LocalAuthenticationService::logOutClearsOperator()
{
    QFETCH(bool, authorizator);
    QFETCH(bool, backendFails);
    QFETCH(QString, laterLogIn);
    QFETCH(QString, outcome);
    QFETCH(QString, operatorAfter);

    if (!authorizator)
        facade->setAuthorizator(nullptr);
    core->logoutFails = backendFails;
    CallerContext root;
    root.token = LocalServiceBase::_currentUserName.session().token;
    root.userName = QStringLiteral("root");
    if (!laterLogIn.isEmpty())
        core->duringLogout = [laterLogIn] { logIn(laterLogIn); };
    QCOMPARE(outcomeOf([&] { return facade->logout(root); }), outcome);
    const auto session = LocalServiceBase::_currentUserName.session();
    QCOMPARE(session.userName, operatorAfter);
    QCOMPARE(session.token.isEmpty(), operatorAfter.isEmpty());
}

void tst_LocalAuthenticationService::checks_data()
{
    QTest::addColumn<QString>("authorizator");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("outcome");

    const QString reached = QStringLiteral("reached the backend");
    const QString unable = QStringLiteral("denied: Unable to authorize");
    // Before the authorizators are registered only what is open anyway runs.
    QTest::newRow("none: health check") << "none"
                                        << "healthCheck" << reached;
    QTest::newRow("none: change password") << "none"
                                           << "changePassword" << unable;
    QTest::newRow("none: privileges") << "none"
                                      << "getPrivileges" << unable;
    QTest::newRow("none: log-in providers") << "none"
                                            << "getLoginProviders" << reached;
    QTest::newRow("none: reset password") << "none"
                                          << "resetPassword" << reached;
    QTest::newRow("none: change lost password") << "none"
                                                << "changeLostPassword" << reached;
    // The password and the reset token are the check of these two; the
    // health check is answered to anybody.
    QTest::newRow("refusing: health check") << "refusing"
                                            << "healthCheck" << reached;
    QTest::newRow("refusing: log-in") << "refusing"
                                      << "login" << reached;
    QTest::newRow("refusing: change lost password") << "refusing"
                                                    << "changeLostPassword" << reached;
    QTest::newRow("refusing: log-in providers") << "refusing"
                                                << "getLoginProviders"
                                                << "denied: Access denied";
}

void tst_LocalAuthenticationService::checks()
{
    QFETCH(QString, authorizator);
    QFETCH(QString, method);
    QFETCH(QString, outcome);

    const auto base =
        fixture->facade<local::LocalAuthenticationService>(std::static_pointer_cast<common::IAuthenticationService>(
            std::make_shared<backend::AuthenticationServiceBase>(fixture->tasks)));
    base->setAuthorizator(authorizator == QLatin1String("none")
                              ? nullptr
                              : std::make_shared<RefusingAuthorizator>(std::make_shared<common::AuthorizationChecker>(
                                  common::AuthorizationChecker::PrivilegeLookup())));
    const QString any = QStringLiteral("x");
    const QHash<QString, std::function<TaskPtr()>> calls{
        {QStringLiteral("healthCheck"), [&] { return base->healthCheck(); }},
        {QStringLiteral("changePassword"), [&] { return base->changePassword(any, any, any); }},
        {QStringLiteral("getPrivileges"), [&] { return base->getPrivileges({}); }},
        {QStringLiteral("getLoginProviders"), [&] { return base->getLoginProviders(); }},
        {QStringLiteral("resetPassword"), [&] { return base->resetPassword(any, any); }},
        {QStringLiteral("changeLostPassword"), [&] { return base->changeLostPassword(any, any, any, any); }},
        {QStringLiteral("login"), [&] { return base->login(any, any, {}, {}); }},
    };
    QCOMPARE(outcomeOf(calls.value(method)), outcome);
}

void tst_LocalAuthenticationService::unsupportedAndNoOpMethods()
{
    std::atomic<int> cardLogins{0};
    using Slot = common::MethodTraits<common::AuthenticationService_CardLogin>::Slot;
    facade->installMethod(common::MethodSlot::of<common::AuthenticationService_CardLogin>(),
                          Slot([&](int, QString, QString, std::optional<QString>) {
                              ++cardLogins;
                              return fixture->tasks->createFunction<UserLoginResponse>([](auto) {});
                          }));
    QCOMPARE(outcomeOf([&] { return facade->cardLogin(1, {}, {}, {}); }), QStringLiteral("refused at call"));
    QCOMPARE(cardLogins.load(), 0);

    // The core service's own dropSession is not available: the facade answers.
    logIn(QString());
    QCOMPARE(outcomeOf([&] { return facade->dropSession(); }), QStringLiteral("done"));
}

QTEST_GUILESS_MAIN(tst_LocalAuthenticationService)
#include "tst_LocalAuthenticationService.moc"
