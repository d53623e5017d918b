#include "FacadeFixture.h"

#include "local/LocalAuthenticationService.h"
#include "local/LocalBackgroundTaskService.h"
#include "local/LocalBenchmarkAPIService.h"
#include "local/LocalDatabaseControlService.h"
#include "local/LocalEmailService.h"
#include "local/LocalEntitySignalService.h"
#include "local/LocalFilterCacheAPIService.h"
#include "local/LocalGetCardService.h"
#include "local/LocalLifecycleService.h"
#include "local/LocalResourceLockService.h"

#include "sarvik/backend/AllServiceBases.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/MethodBinding.h"

#include <QTest>

#include <vector>

using namespace sarvik;
using local::TaskPtr;

namespace {

// Who may call a method.
enum class Access {
    Session, // an operator who has logged in
    Open, // anybody, also before a log-in
    Refused, // nobody: the in-process service does not offer it
    NoOp, // answered by the facade itself
};

struct Case
{
    QString method;
    std::function<TaskPtr()> call;
    Access access;
};

const QStringList openMethods{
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

QString expected(Access access, const QString& caller)
{
    switch (access) {
    case Access::Session:
        return caller.isEmpty() ? QStringLiteral("denied: Authentication required")
                                : QStringLiteral("reached the backend");
    case Access::Open:
        return QStringLiteral("reached the backend");
    case Access::Refused:
        return QStringLiteral("refused at call");
    case Access::NoOp:
        return QStringLiteral("done");
    }
    return QString();
}

} // namespace

// Every method of the facades, for a caller without a session, an operator
// without privileges and one with all of them. The core services are the
// generated bases, so a call that passes the facade fails there as "not
// available".
class tst_FacadeAuthorization : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMethod_data();
    void everyMethod();

private:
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

    std::unique_ptr<FacadeFixture> fixture;
    std::vector<std::shared_ptr<QObject>> facades;
    std::vector<Case> cases;
};

void tst_FacadeAuthorization::initTestCase()
{
    fixture = std::make_unique<FacadeFixture>();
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

void tst_FacadeAuthorization::cleanupTestCase()
{
    cases.clear();
    facades.clear();
    fixture.reset();
}

void tst_FacadeAuthorization::everyMethod_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("outcome");

    QVERIFY(cases.size() > 70);
    for (int index = 0; index < int(cases.size()); ++index) {
        for (const QString& caller : {QString(), QStringLiteral("clerk"), QStringLiteral("root")}) {
            const QString who = caller.isEmpty() ? QStringLiteral("nobody") : caller;
            QTest::addRow("%s by %s", qPrintable(cases[index].method), qPrintable(who))
                << index << caller << expected(cases[index].access, caller);
        }
    }
}

void tst_FacadeAuthorization::everyMethod()
{
    QFETCH(int, index);
    QFETCH(QString, caller);
    QFETCH(QString, outcome);

    logIn(caller);
    QCOMPARE(outcomeOf(cases[index].call), outcome);
}

QTEST_GUILESS_MAIN(tst_FacadeAuthorization)
#include "tst_FacadeAuthorization.moc"
