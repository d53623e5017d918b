/*
 * Checks that installing the local providers fills the static slots of ModuleProviders, and that
 * an injector then resolves service keys as the client expects. The service checks are
 * table-driven: servedByFacade builds a function for an interface and its facade, the data method
 * stores one in each row, and the test method runs it against the injector that buildInjector
 * returns. Two further cases cover a proxy whose plain service is not bound and the backend
 * context, which must be one shared object.
 */
#include "FacadeFixture.h"

#include "local/bindings/APIProxyModuleProvider.h"
#include "local/bindings/ControlProxyModuleProvider.h"
#include "local/InstallLocalModuleProviders.h"
#include "local/facades/LocalAccessControlAPIService.h"
#include "local/facades/LocalAdditionalAPIService.h"
#include "local/facades/LocalAdvancedControlAPIService.h"
#include "local/facades/LocalAttendanceAPIService.h"
#include "local/facades/LocalAuthenticationService.h"
#include "local/LocalBackendContext.h"
#include "local/bindings/LocalBackendServiceProvider.h"
#include "local/facades/LocalBackgroundTaskService.h"
#include "local/facades/LocalBenchmarkAPIService.h"
#include "local/facades/LocalDatabaseControlService.h"
#include "local/facades/LocalEmailService.h"
#include "local/facades/LocalEntitySignalService.h"
#include "local/facades/LocalFilterCacheAPIService.h"
#include "local/facades/LocalGetCardService.h"
#include "local/facades/LocalLifecycleService.h"
#include "local/facades/LocalMonitorAPIService.h"
#include "local/bindings/LocalModuleProvider.h"
#include "local/facades/LocalResourceLockService.h"
#include "local/facades/LocalSettingsAPIService.h"
#include "local/facades/LocalSettingsService.h"
#include "local/facades/LocalTerminalAPIService.h"
#include "local/facades/LocalUploadAPIService.h"
#include "local/facades/LocalUploadFileService.h"
#include "local/facades/LocalUsersAPIService.h"
#include "local/bindings/MiscProxyModuleProvider.h"
#include "local/bindings/PersistenceProxyModuleProvider.h"

#include "sarvik/common/ModuleProviders.h"
#include "sarvik/common/ServiceTags.h"

#include "sauce/Injector.h"
#include "sauce/UnboundException.h"

#include <QTest>

using namespace sarvik;
using common::ModuleProviders;

using Check = std::function<void(sauce::Injector&)>;
// Lets QVariant carry the function, which the "check" column and QFETCH rely on.
Q_DECLARE_METATYPE(Check)

namespace {

// The facade serves the proxy key, once per injector; the plain key stays
// the backend's own service.
template <typename I, typename F>
Check servedByFacade()
{
    // Nothing is resolved yet: the row keeps this function, and the lookups happen when the test
    // runs it. A failing QVERIFY or QCOMPARE returns from the lambda only, but still marks the
    // running row as failed.
    return [](sauce::Injector& injector) {
        using Proxy = sauce::Named<I, common::svctag::ServiceProxy>;
        const auto proxy = injector.get<Proxy>();
        QVERIFY(dynamic_cast<F*>(proxy.get()));
        // A second lookup must give the same pointer, so that all users of one injector share the
        // facade and whatever state it has.
        QCOMPARE(injector.get<Proxy>(), proxy);
        // A serviceName of "EmailService", for instance, gives "common::IEmailService".
        const std::string name = std::string("common::I") + common::ServiceTraits<I>::serviceName;
        // qt_metacast finds an interface by its string name and returns null for a name the class
        // does not declare to Qt's meta-object system. The expected address is that of the
        // interface part, which can differ from the QObject part under multiple inheritance, so
        // the QObject pointer itself would not do for the comparison.
        QCOMPARE(dynamic_cast<QObject*>(proxy.get())->qt_metacast(name.c_str()), static_cast<void*>(proxy.get()));
        const auto core = injector.get<sauce::Named<I>>();
        // The plain key must resolve to another object. If both keys led to the facade, its calls
        // would not reach a separate service.
        QVERIFY(core && core != proxy);
        QVERIFY(!dynamic_cast<local::LocalFacadeBase*>(core.get()));
    };
}

// Binds nothing. It only occupies a provider slot, so that the test can watch when it is let go.
class EmptyProvider : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder&) override {}
};

} // namespace

class tst_ModuleBindings : public QObject
{
    Q_OBJECT

private slots:
    void installationFillsEveryProvider();
    void proxiesAreFacades_data();
    void proxiesAreFacades();
    void proxyNeedsCoreService();
    void backendContextIsTheProgramsOwn();
};

void tst_ModuleBindings::installationFillsEveryProvider()
{
    auto earlier = std::make_shared<EmptyProvider>();
    const std::weak_ptr<common::IModuleProvider> released = earlier;
    // Moving the pointer leaves the static slot as the only owner, and the weak pointer does not
    // keep the object alive. It therefore expires exactly when the installation replaces the
    // slot's content.
    ModuleProviders::backendServiceProvider = std::move(earlier);

    local::installLocalModuleProviders();
    QVERIFY(released.expired());
    // Each cast gives null for an empty slot as well as for a provider of another type, so one
    // check covers both.
    QVERIFY(std::dynamic_pointer_cast<local::LocalBackendServiceProvider>(ModuleProviders::backendServiceProvider));
    QVERIFY(std::dynamic_pointer_cast<local::LocalModuleProvider>(ModuleProviders::localModuleProvider));
    QVERIFY(std::dynamic_pointer_cast<local::APIProxyModuleProvider>(ModuleProviders::apiProxyModuleProvider));
    QVERIFY(std::dynamic_pointer_cast<local::ControlProxyModuleProvider>(ModuleProviders::controlProxyModuleProvider));
    QVERIFY(std::dynamic_pointer_cast<local::MiscProxyModuleProvider>(ModuleProviders::miscProxyModuleProvider));
    QVERIFY(std::dynamic_pointer_cast<local::PersistenceProxyModuleProvider>(
        ModuleProviders::persistenceProxyModuleProvider));
}

void tst_ModuleBindings::proxiesAreFacades_data()
{
    QTest::addColumn<Check>("check");

    // Every service interface, the eight that the core library's session
    // services ask for by the proxy name among them.
    using namespace common;
    using namespace local;
    // Each row pairs an interface with the one facade class that must serve it. An interface
    // without a row here is not checked by this test, so a new service needs its own row.
    QTest::newRow("access control") << servedByFacade<IAccessControlAPIService, LocalAccessControlAPIService>();
    QTest::newRow("additional") << servedByFacade<IAdditionalAPIService, LocalAdditionalAPIService>();
    QTest::newRow("advanced control") << servedByFacade<IAdvancedControlAPIService, LocalAdvancedControlAPIService>();
    QTest::newRow("attendance") << servedByFacade<IAttendanceAPIService, LocalAttendanceAPIService>();
    QTest::newRow("authentication") << servedByFacade<IAuthenticationService, LocalAuthenticationService>();
    QTest::newRow("background tasks") << servedByFacade<IBackgroundTaskService, LocalBackgroundTaskService>();
    QTest::newRow("benchmarks") << servedByFacade<IBenchmarkAPIService, LocalBenchmarkAPIService>();
    QTest::newRow("database control") << servedByFacade<IDatabaseControlService, LocalDatabaseControlService>();
    QTest::newRow("e-mail") << servedByFacade<IEmailService, LocalEmailService>();
    QTest::newRow("entity signals") << servedByFacade<IEntitySignalService, LocalEntitySignalService>();
    QTest::newRow("filter cache") << servedByFacade<IFilterCacheAPIService, LocalFilterCacheAPIService>();
    QTest::newRow("card reading") << servedByFacade<IGetCardService, LocalGetCardService>();
    QTest::newRow("lifecycle") << servedByFacade<ILifecycleService, LocalLifecycleService>();
    QTest::newRow("monitor") << servedByFacade<IMonitorAPIService, LocalMonitorAPIService>();
    QTest::newRow("resource locks") << servedByFacade<IResourceLockService, LocalResourceLockService>();
    QTest::newRow("settings API") << servedByFacade<ISettingsAPIService, LocalSettingsAPIService>();
    QTest::newRow("settings") << servedByFacade<ISettingsService, LocalSettingsService>();
    QTest::newRow("terminals") << servedByFacade<ITerminalAPIService, LocalTerminalAPIService>();
    QTest::newRow("upload") << servedByFacade<IUploadAPIService, LocalUploadAPIService>();
    QTest::newRow("upload files") << servedByFacade<IUploadFileService, LocalUploadFileService>();
    QTest::newRow("users") << servedByFacade<IUsersAPIService, LocalUsersAPIService>();
}

void tst_ModuleBindings::proxiesAreFacades()
{
    QFETCH(Check, check);
    // The injector is requested anew for each row, and the check does all its lookups on that one,
    // which its same-pointer comparison needs.
    check(*buildInjector());
}

void tst_ModuleBindings::proxyNeedsCoreService()
{
    // With this argument the plain e-mail service has no binding, while the facade is still asked
    // for by its proxy key.
    const auto injector = buildInjector(QStringLiteral("EmailService"));
    // The exception names the plain key, not the proxy key: the facade's binding was found, and
    // resolving it failed on the service behind it. The inner parentheses keep the comma between
    // the template arguments from splitting the macro's arguments.
    QVERIFY_EXCEPTION_THROWN((injector->get<sauce::Named<common::IEmailService, common::svctag::ServiceProxy>>()),
                             sauce::UnboundExceptionFor<sauce::Named<common::IEmailService>>);
}

void tst_ModuleBindings::backendContextIsTheProgramsOwn()
{
    const auto injector = buildInjector();
    const auto context = injector->get<sauce::Named<common::BackendContext>>();
    // The plain key must give the client's own context class, and the second lookup below must
    // return the same instance.
    QVERIFY(dynamic_cast<local::LocalBackendContext*>(context.get()));
    QCOMPARE(injector->get<sauce::Named<common::BackendContext>>(), context);
}

QTEST_GUILESS_MAIN(tst_ModuleBindings)
#include "tst_ModuleBindings.moc"
