#include "FacadeFixture.h"
#include "StoreTestDatabase.h"

#include "local/facades/LocalAccessControlAPIService.h"
#include "local/facades/LocalAdditionalAPIService.h"
#include "local/facades/LocalAdvancedControlAPIService.h"
#include "local/facades/LocalAuthenticationService.h"
#include "local/facades/LocalBackgroundTaskService.h"
#include "local/facades/LocalBenchmarkAPIService.h"
#include "local/facades/LocalDatabaseControlService.h"
#include "local/facades/LocalEmailService.h"
#include "local/facades/LocalEntitySignalService.h"
#include "local/facades/LocalFilterCacheAPIService.h"
#include "local/facades/LocalGetCardService.h"
#include "local/facades/LocalLifecycleService.h"
#include "local/facades/LocalMonitorAPIService.h"
#include "local/facades/LocalResourceLockService.h"
#include "local/facades/LocalSettingsAPIService.h"
#include "local/facades/LocalSettingsService.h"
#include "local/facades/LocalTerminalAPIService.h"
#include "local/facades/LocalUploadAPIService.h"
#include "local/facades/LocalUploadFileService.h"
#include "local/facades/LocalUsersAPIService.h"

#include "sarvik/backend/AllServiceBases.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/DatabaseControlCoreService.h"
#include "sarvik/backend/LifecycleCoreService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ConstantPredicate.h"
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
    Privileged, // an operator with the privilege the rule asks for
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
// longer knows, "unknown" an operator with a session whom the store does not
// know.
const QStringList callers{QStringLiteral("nobody"), QStringLiteral("ended"), QStringLiteral("unknown"),
                          QStringLiteral("clerk"), QStringLiteral("root")};

// What asks for more than a session: the remote door commands (the backend's
// rule), a full upload (the upload page at full access) and stored files (the
// pages of the records that hold them).
const QStringList privilegedMethods{
    QStringLiteral("MonitorAPIService::remoteOpen"),       QStringLiteral("MonitorAPIService::remoteClose"),
    QStringLiteral("MonitorAPIService::openPermanently"),  QStringLiteral("MonitorAPIService::closePermanently"),
    QStringLiteral("MonitorAPIService::useDoorProfile"),   QStringLiteral("MonitorAPIService::remoteMasterlock"),
    QStringLiteral("UploadAPIService::initUpload"),        QStringLiteral("UploadFileService::getUserImage"),
    QStringLiteral("UploadFileService::storeFile"),        QStringLiteral("UploadFileService::getFile"),
    QStringLiteral("UploadFileService::removeFile"),
};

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
    else if (caller == QLatin1String("unknown"))
        logIn(QStringLiteral("ghost"));
    else
        logIn(caller);
}

} // namespace

// Every method of the facades, for a caller without a session, one whose
// session has ended, one the store does not know, an operator without
// privileges and one with all of them. The core services are the generated
// bases, so a call that passes the facade fails there as "not available".
// The backend's own rules (remote door commands, protected settings keys)
// decide through the registrar the facades use.
class tst_FacadeAuthorization : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMethod_data();
    void everyMethod();

private:
    void useBackendRules();
    void addSettingsKeyRows(const std::shared_ptr<local::LocalSettingsService>& settings);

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
            cases.push_back({method, call,
                             openMethods.contains(method)         ? Access::Open
                             : privilegedMethods.contains(method) ? Access::Privileged
                                                                  : Access::Session});
        });
        return facade;
    }

    StoreTestDatabase database;
    std::shared_ptr<backend::BackendRuntime> runtime;
    std::unique_ptr<FacadeFixture> fixture;
    std::vector<std::shared_ptr<QObject>> facades;
    std::vector<Case> cases;
};

void tst_FacadeAuthorization::initTestCase()
{
    STORE_TEST_DATABASE(database);
    fixture = std::make_unique<FacadeFixture>();
    useBackendRules();
    add<local::LocalAccessControlAPIService, backend::AccessControlAPIServiceBase>();
    add<local::LocalAdditionalAPIService, backend::AdditionalAPIServiceBase>();
    add<local::LocalAdvancedControlAPIService, backend::AdvancedControlAPIServiceBase>();
    const auto authentication = add<local::LocalAuthenticationService, backend::AuthenticationServiceBase>();
    add<local::LocalBackgroundTaskService, backend::BackgroundTaskServiceBase>();
    add<local::LocalBenchmarkAPIService, backend::BenchmarkAPIServiceBase>();
    const auto databaseControl = add<local::LocalDatabaseControlService, backend::DatabaseControlServiceBase>();
    const auto email = add<local::LocalEmailService, backend::EmailServiceBase>();
    add<local::LocalEntitySignalService, backend::EntitySignalServiceBase>();
    add<local::LocalFilterCacheAPIService, backend::FilterCacheAPIServiceBase>();
    add<local::LocalGetCardService, backend::GetCardServiceBase>();
    const auto lifecycle = add<local::LocalLifecycleService, backend::LifecycleServiceBase>();
    add<local::LocalMonitorAPIService, backend::MonitorAPIServiceBase>();
    add<local::LocalResourceLockService, backend::ResourceLockServiceBase>();
    add<local::LocalSettingsAPIService, backend::SettingsAPIServiceBase>();
    addSettingsKeyRows(add<local::LocalSettingsService, backend::SettingsServiceBase>());
    add<local::LocalTerminalAPIService, backend::TerminalAPIServiceBase>();
    add<local::LocalUploadAPIService, backend::UploadAPIServiceBase>();
    add<local::LocalUploadFileService, backend::UploadFileServiceBase>();
    add<local::LocalUsersAPIService, backend::UsersAPIServiceBase>();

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
void tst_FacadeAuthorization::useBackendRules()
{
    QStandardPaths::setTestModeEnabled(true);
    common::SecretStore::setKeyringEnabled(false);
    runtime = std::make_shared<backend::BackendRuntime>();
    runtime->databaseControl()->setDatabaseConnection(database.node(QStringLiteral("rules")))->runSync(true);
    runtime->lifecycle()->initialize()->runSync(true);
    runtime->configureAuthorization(*fixture->registrar);
    fixture->registrar->setSessionLookup(fixtureSessions());
}

// Protected keys need the settings page (to read, to write); other keys a session.
void tst_FacadeAuthorization::addSettingsKeyRows(const std::shared_ptr<local::LocalSettingsService>& settings)
{
    using Key = db::SettingsDataKey;
    const QList<QPair<QString, std::function<TaskPtr(Key)>>> methods{
        {QStringLiteral("setValues"),
         [settings](Key key) { return settings->setValues({{key, QStringLiteral("1")}}, {}, false); }},
        {QStringLiteral("getValues"), [settings](Key key) { return settings->getValues({key}); }},
    };
    for (const auto& [name, call] : methods) {
        const auto row = [&, call = call](Key key, Access access) {
            cases.push_back({QStringLiteral("SettingsService::%1 of %2").arg(name, db::toString(key)),
                             [call, key] { return call(key); }, access});
        };
        row(Key::RelayDelay, Access::Session);
        for (const Key key : {Key::ControllerPasswordDigest, Key::Threatcode, Key::Supercode, Key::ProtectedSetting33,
                              Key::ProtectedSetting34})
            row(key, Access::Privileged);
    }
}

void tst_FacadeAuthorization::cleanupTestCase()
{
    cases.clear();
    facades.clear();
    fixture.reset();
    runtime.reset();
}

void tst_FacadeAuthorization::everyMethod_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("outcome");

    QVERIFY(cases.size() > 450);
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
