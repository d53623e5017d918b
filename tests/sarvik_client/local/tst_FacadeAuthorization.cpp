#include "FacadeFixture.h"
#include "StoreTestDatabase.h"

#include "local/facades/LocalAuthenticationService.h"
#include "local/facades/LocalBackgroundTaskService.h"
#include "local/facades/LocalBenchmarkAPIService.h"
#include "local/facades/LocalDatabaseControlService.h"
#include "local/facades/LocalEmailService.h"
#include "local/facades/LocalEntitySignalService.h"
#include "local/facades/LocalFilterCacheAPIService.h"
#include "local/facades/LocalGetCardService.h"
#include "local/facades/LocalLifecycleService.h"
#include "local/facades/LocalResourceLockService.h"

#include "sarvik/backend/AllServiceBases.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/DatabaseControlCoreService.h"
#include "sarvik/backend/LifecycleCoreService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/ISettingsServiceAuthorizator.h"
#include "sarvik/common/MethodBinding.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QStandardPaths>
#include <QTest>

#include <vector>

using namespace sarvik;
using local::TaskPtr;

namespace {

// Who may call a method.
enum class Access {
    Session, // an operator who has logged in
    Privileged, // an operator whose privileges the backend's rule asks for
    Open, // anybody, also before a log-in
    Refused, // nobody: the in-process service does not offer it
    NoOp, // answered by the facade itself
};

struct Case
{
    QString method;
    std::function<TaskPtr()> call;
    Access access;
    // What a call that passes answers.
    QString served = QStringLiteral("reached the backend");
};

// The callers of every row; "ended" names root with a session the backend no
// longer knows.
const QStringList callers{QStringLiteral("nobody"), QStringLiteral("ended"), QStringLiteral("clerk"),
                          QStringLiteral("root")};

const QStringList openMethods{
    QStringLiteral("AuthenticationService::healthCheck"),
    QStringLiteral("AuthenticationService::getLoginProviders"),  QStringLiteral("AuthenticationService::login"),
    QStringLiteral("AuthenticationService::userLogin"),          QStringLiteral("AuthenticationService::externalLogin"),
    QStringLiteral("AuthenticationService::externalUserLogin"),  QStringLiteral("AuthenticationService::resetPassword"),
    QStringLiteral("AuthenticationService::changeLostPassword"),
};

template <typename T>
T sample()
{
    return T();
}

template <>
common::Predicate sample<common::Predicate>()
{
    return common::ConstantPredicate::AlwaysTrue;
}

// Calls the method of Tag with a sample value for every argument.
template <typename Tag, typename Result, typename... Parameters>
TaskPtr invoke(typename common::MethodTraits<Tag>::Interface& service, Result (*)(Parameters...))
{
    return (service.*common::MethodTraits<Tag>::member)(sample<Parameters>()...);
}

QString expected(const Case& row, const QString& caller)
{
    const bool session = caller == QLatin1String("clerk") || caller == QLatin1String("root");
    const QString authenticationRequired = QStringLiteral("denied: Authentication required");
    switch (row.access) {
    case Access::Session:
        return session ? row.served : authenticationRequired;
    case Access::Privileged:
        if (!session)
            return authenticationRequired;
        return caller == QLatin1String("root") ? row.served : QStringLiteral("denied: Access denied");
    case Access::Open:
        return row.served;
    case Access::Refused:
        return QStringLiteral("refused at call");
    case Access::NoOp:
        return QStringLiteral("done");
    }
    return QString();
}

void logInAs(const QString& caller)
{
    if (caller == QLatin1String("nobody"))
        logIn(QString());
    else if (caller == QLatin1String("ended"))
        logInWithEndedSession(QStringLiteral("root"));
    else
        logIn(caller);
}

// The caller context and refusal of the facades, for checks made outside one.
struct FacadeCaller : local::LocalFacadeBase
{
    using LocalFacadeBase::makeCallerContext;
    using LocalFacadeBase::refuseAccess;
};

template <typename A>
struct Subject : common::ITypedAuthorizationSubject<A>
{
};

} // namespace

// Every method of the facades, for a caller without a session, one whose
// session has ended, an operator without privileges and one with all of them.
// The core services are the generated bases, so a call that passes the facade
// fails there as "not available". The backend's own rules for services whose
// facades do not exist yet (remote door commands, protected settings) are
// checked through the registrar the facades use, with the facades' caller.
class tst_FacadeAuthorization : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMethod_data();
    void everyMethod();

private:
    void addBackendRules();
    template <typename A>
    void addRule(const QString& method, const std::shared_ptr<Subject<A>>& subject, Access access,
                 std::function<bool(A&, const common::CallerContext&)> check);

    template <typename F, typename Core>
    std::shared_ptr<F> add()
    {
        using Interface = typename F::Interface;
        auto facade = fixture->facade<F>(std::static_pointer_cast<Interface>(std::make_shared<Core>(fixture->tasks)));
        facades.push_back(facade);
        common::forEachTag(typename common::ServiceTraits<Interface>::Tags(), [&](auto tag) {
            using Traits = common::MethodTraits<decltype(tag)>;
            const QString method =
                QLatin1String(Traits::serviceName) + QLatin1String("::") + QLatin1String(Traits::methodName);
            const auto call = [facade] {
                return invoke<decltype(tag)>(*facade, static_cast<typename Traits::Signature*>(nullptr));
            };
            cases.push_back({method, call, openMethods.contains(method) ? Access::Open : Access::Session});
        });
        return facade;
    }

    StoreTestDatabase database;
    std::shared_ptr<backend::BackendRuntime> runtime;
    std::unique_ptr<FacadeFixture> fixture;
    std::vector<std::shared_ptr<void>> subjects;
    std::vector<std::shared_ptr<QObject>> facades;
    std::vector<Case> cases;
};

void tst_FacadeAuthorization::initTestCase()
{
    STORE_TEST_DATABASE(database);
    fixture = std::make_unique<FacadeFixture>();
    addBackendRules();
    const auto authentication = add<local::LocalAuthenticationService, backend::AuthenticationServiceBase>();
    add<local::LocalBackgroundTaskService, backend::BackgroundTaskServiceBase>();
    add<local::LocalBenchmarkAPIService, backend::BenchmarkAPIServiceBase>();
    const auto databaseControl = add<local::LocalDatabaseControlService, backend::DatabaseControlServiceBase>();
    const auto email = add<local::LocalEmailService, backend::EmailServiceBase>();
    add<local::LocalEntitySignalService, backend::EntitySignalServiceBase>();
    add<local::LocalFilterCacheAPIService, backend::FilterCacheAPIServiceBase>();
    add<local::LocalGetCardService, backend::GetCardServiceBase>();
    const auto lifecycle = add<local::LocalLifecycleService, backend::LifecycleServiceBase>();
    add<local::LocalResourceLockService, backend::ResourceLockServiceBase>();

    // The methods without a tag: refused, answered by the facade, or passed
    // straight to the core service.
    for (auto& known : cases) {
        if (known.method == QLatin1String("AuthenticationService::cardLogin"))
            known.access = Access::Refused;
    }
    const auto refused = [](std::function<void()> call) {
        return [call] {
            call();
            return TaskPtr();
        };
    };
    cases.push_back({QStringLiteral("AuthenticationService::setAccessToken"),
                     refused([authentication] { authentication->setAccessToken(QStringLiteral("token")); }),
                     Access::Refused});
    cases.push_back({QStringLiteral("EmailService::sendToAddress without connection"),
                     refused([email] { email->sendToAddress({}, {}); }), Access::Refused});
    cases.push_back({QStringLiteral("AuthenticationService::dropSession"),
                     [authentication] { return authentication->dropSession(); }, Access::NoOp});
    cases.push_back({QStringLiteral("DatabaseControlService::setDatabaseConnection"),
                     [databaseControl] { return databaseControl->setDatabaseConnection({}); }, Access::Open});
    cases.push_back({QStringLiteral("LifecycleService::initialize"), [lifecycle] { return lifecycle->initialize(); },
                     Access::Open});
    cases.push_back({QStringLiteral("LifecycleService::authenticateSignalSockets"),
                     [lifecycle] { return lifecycle->authenticateSignalSockets(); }, Access::Open});
    cases.push_back(
        {QStringLiteral("LifecycleService::reconnect"), [lifecycle] { return lifecycle->reconnect(); }, Access::Open});
    cases.push_back({QStringLiteral("LifecycleService::deinitialize"),
                     [lifecycle] { return lifecycle->deinitialize(); }, Access::Open});
}

// The backend's rules read doors from its database; the operators and their
// sessions stay the fixture's.
void tst_FacadeAuthorization::addBackendRules()
{
    QStandardPaths::setTestModeEnabled(true);
    common::SecretStore::setKeyringEnabled(false);
    runtime = std::make_shared<backend::BackendRuntime>();
    runtime->databaseControl()->setDatabaseConnection(database.node(QStringLiteral("rules")))->runSync(true);
    runtime->lifecycle()->initialize()->runSync(true);
    runtime->configureAuthorization(*fixture->registrar);
    fixture->registrar->setSessionLookup(fixtureSessions());

    using Monitor = common::IMonitorAPIServiceAuthorizator;
    const auto monitor = std::make_shared<Subject<Monitor>>();
    const int door = 1;
    const QList<QPair<QString, std::function<bool(Monitor&, const common::CallerContext&)>>> doorCommands{
        {QStringLiteral("remoteOpen"), [=](Monitor& a, const auto& c) { return a.remoteOpen(c, door, std::nullopt); }},
        {QStringLiteral("remoteClose"), [=](Monitor& a, const auto& c) { return a.remoteClose(c, door); }},
        {QStringLiteral("openPermanently"), [=](Monitor& a, const auto& c) { return a.openPermanently(c, door); }},
        {QStringLiteral("closePermanently"), [=](Monitor& a, const auto& c) { return a.closePermanently(c, door); }},
        {QStringLiteral("useDoorProfile"), [=](Monitor& a, const auto& c) { return a.useDoorProfile(c, door); }},
        {QStringLiteral("remoteMasterlock"),
         [=](Monitor& a, const auto& c) { return a.remoteMasterlock(c, door, std::nullopt, true); }},
    };
    for (const auto& [name, check] : doorCommands)
        addRule<Monitor>(QStringLiteral("MonitorAPIService::") + name, monitor, Access::Privileged, check);

    using Settings = common::ISettingsServiceAuthorizator;
    using Key = db::SettingsDataKey;
    const auto settings = std::make_shared<Subject<Settings>>();
    const auto setValue = [](Key key) {
        return [key](Settings& a, const common::CallerContext& c) {
            return a.setValues(c, {{key, QStringLiteral("1")}}, false);
        };
    };
    addRule<Settings>(QStringLiteral("SettingsService::setValues of an ordinary key"), settings, Access::Session,
                      setValue(Key::RelayDelay));
    for (const Key key : {Key::ControllerPasswordDigest, Key::Threatcode, Key::Supercode, Key::ProtectedSetting33,
                          Key::ProtectedSetting34}) {
        addRule<Settings>(QStringLiteral("SettingsService::setValues of ") + db::toString(key), settings,
                          Access::Privileged, setValue(key));
    }
}

template <typename A>
void tst_FacadeAuthorization::addRule(const QString& method, const std::shared_ptr<Subject<A>>& subject,
                                      Access access, std::function<bool(A&, const common::CallerContext&)> check)
{
    if (!subject->getAuthorizator()) {
        fixture->registrar->addSubject(subject.get());
        subjects.push_back(subject);
    }
    QVERIFY(subject->getAuthorizator());
    const auto tasks = fixture->tasks;
    const auto call = [tasks, subject, check] {
        return tasks->createTask([subject, check](const TaskPtr&) {
            const common::CallerContext caller = FacadeCaller::makeCallerContext();
            if (!check(*subject->getAuthorizator(), caller))
                FacadeCaller::refuseAccess(caller);
        });
    };
    cases.push_back({method + QStringLiteral(" (backend rule)"), call, access, QStringLiteral("done")});
}

void tst_FacadeAuthorization::cleanupTestCase()
{
    cases.clear();
    facades.clear();
    fixture.reset();
    subjects.clear();
    runtime.reset();
}

void tst_FacadeAuthorization::everyMethod_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("outcome");

    QVERIFY(cases.size() > 80);
    for (int index = 0; index < int(cases.size()); ++index) {
        for (const QString& caller : callers) {
            QTest::addRow("%s by %s", qPrintable(cases[index].method), qPrintable(caller))
                << index << caller << expected(cases[index], caller);
        }
    }
}

void tst_FacadeAuthorization::everyMethod()
{
    QFETCH(int, index);
    QFETCH(QString, caller);
    QFETCH(QString, outcome);

    logInAs(caller);
    QCOMPARE(outcomeOf(cases[index].call), outcome);
}

QTEST_GUILESS_MAIN(tst_FacadeAuthorization)
#include "tst_FacadeAuthorization.moc"
