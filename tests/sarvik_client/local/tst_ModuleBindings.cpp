#include "FacadeFixture.h"

#include "local/bindings/APIProxyModuleProvider.h"
#include "local/bindings/ControlProxyModuleProvider.h"
#include "local/InstallLocalModuleProviders.h"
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
#include "local/bindings/LocalModuleProvider.h"
#include "local/facades/LocalResourceLockService.h"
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
Q_DECLARE_METATYPE(Check)

namespace {

// The facade serves the proxy key, once per injector; the plain key stays
// the backend's own service.
template <typename I, typename F>
Check servedByFacade()
{
    return [](sauce::Injector& injector) {
        using Proxy = sauce::Named<I, common::svctag::ServiceProxy>;
        const auto proxy = injector.get<Proxy>();
        QVERIFY(dynamic_cast<F*>(proxy.get()));
        QCOMPARE(injector.get<Proxy>(), proxy);
        const std::string name = std::string("common::I") + common::ServiceTraits<I>::serviceName;
        QCOMPARE(dynamic_cast<QObject*>(proxy.get())->qt_metacast(name.c_str()), static_cast<void*>(proxy.get()));
        const auto core = injector.get<sauce::Named<I>>();
        QVERIFY(core && core != proxy);
        QVERIFY(!dynamic_cast<local::LocalFacadeBase*>(core.get()));
    };
}

class EmptyProvider : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder&) override { }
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
    ModuleProviders::backendServiceProvider = std::move(earlier);

    local::installLocalModuleProviders();
    QVERIFY(released.expired());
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

    using namespace common;
    QTest::newRow("authentication") << servedByFacade<IAuthenticationService, local::LocalAuthenticationService>();
    QTest::newRow("background tasks") << servedByFacade<IBackgroundTaskService, local::LocalBackgroundTaskService>();
    QTest::newRow("benchmarks") << servedByFacade<IBenchmarkAPIService, local::LocalBenchmarkAPIService>();
    QTest::newRow("database control") << servedByFacade<IDatabaseControlService, local::LocalDatabaseControlService>();
    QTest::newRow("e-mail") << servedByFacade<IEmailService, local::LocalEmailService>();
    QTest::newRow("entity signals") << servedByFacade<IEntitySignalService, local::LocalEntitySignalService>();
    QTest::newRow("filter cache") << servedByFacade<IFilterCacheAPIService, local::LocalFilterCacheAPIService>();
    QTest::newRow("card reading") << servedByFacade<IGetCardService, local::LocalGetCardService>();
    QTest::newRow("lifecycle") << servedByFacade<ILifecycleService, local::LocalLifecycleService>();
    QTest::newRow("resource locks") << servedByFacade<IResourceLockService, local::LocalResourceLockService>();
}

void tst_ModuleBindings::proxiesAreFacades()
{
    QFETCH(Check, check);
    check(*buildInjector());
}

void tst_ModuleBindings::proxyNeedsCoreService()
{
    const auto injector = buildInjector(QStringLiteral("EmailService"));
    QVERIFY_EXCEPTION_THROWN((injector->get<sauce::Named<common::IEmailService, common::svctag::ServiceProxy>>()),
                             sauce::UnboundExceptionFor<sauce::Named<common::IEmailService>>);
}

void tst_ModuleBindings::backendContextIsTheProgramsOwn()
{
    const auto injector = buildInjector();
    const auto context = injector->get<sauce::Named<common::BackendContext>>();
    QVERIFY(dynamic_cast<local::LocalBackendContext*>(context.get()));
    QCOMPARE(injector->get<sauce::Named<common::BackendContext>>(), context);
}

QTEST_GUILESS_MAIN(tst_ModuleBindings)
#include "tst_ModuleBindings.moc"
