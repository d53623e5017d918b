// The backend's bindings, and the installation of its methods into the
// program's slots.
#include "LogCapture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "local/bindings/BackendServiceProvider.h"

#include "sarvik/backend/CoreServices.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AllServices.h"
#include "sarvik/common/AuthenticationServiceTags.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/BackendContext.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IBackendPluginLoader.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/ISettingsServiceAuthorizator.h"
#include "sarvik/common/IThreadWatcherService.h"
#include "sarvik/common/MethodBinding.h"
#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/ModuleProviders.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SettingsServiceTags.h"
#include "sarvik/common/MonitorAPIServiceTags.h"

#include "qorb/TypeName.h"
#include "qorb/common/AsyncTaskService.h"
#include "sauce/Binder.h"
#include "sauce/Injector.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include <QSignalSpy>
#include <QtTest>

#include <typeindex>
#include <unordered_set>

using namespace sarvik;
using common::BackendContext;

namespace {

// The program's side of the slots: every generated slot, each refusing any
// other type. A "mismatched" slot stands for a facade member whose type
// disagrees with the generated slot type.
class SlotTableContext : public BackendContext
{
public:
    using Tags = std::unordered_set<std::type_index>;

    explicit SlotTableContext(const Tags& mismatched = {}) : BackendContext(table(mismatched)) {}

    using BackendContext::serviceMethodsInitialized;
    // Holds the tags of the slots that took their method. A slot that refuses adds nothing, so
    // comparing this set with the expected one shows missing and surplus installations alike.
    std::unordered_set<std::type_index> installed;

private:
    SlotTable table(const Tags& mismatched)
    {
        SlotTable entries;
        for (const common::MethodSlot& slot : common::allMethodSlots()) {
            const bool refuse = mismatched.count(slot.tag) > 0;
            // The slot and the flag are captured by value because the entry is called long after
            // the loop variable is gone. The context is captured by pointer, so the entries can
            // only be used while it exists.
            entries.emplace(slot.tag, [this, slot, refuse](qorb::any implementation) {
                // The result is dropped, as only the type check counts. The login method is no
                // plain void() function, so the cast fails and control leaves before the tag is
                // recorded.
                if (refuse)
                    qorb::any_cast<std::function<void()>>(implementation);
                slot.requireAccepted(implementation);
                // Recorded last, so a method that requireAccepted rejects by throwing never counts
                // as installed.
                installed.insert(slot.tag);
            });
        }
        return entries;
    }
};

class MonitorSubject : public common::ITypedAuthorizationSubject<common::IMonitorAPIServiceAuthorizator>
{
};
class SettingsSubject : public common::ITypedAuthorizationSubject<common::ISettingsServiceAuthorizator>
{
};

// The bindings the program makes before the backend's: the registrar.
void programBindings(sauce::Binder& binder)
{
    // The singleton scope makes a test and the backend share one registrar: subjects added by the
    // test must be seen where the authorizators are registered. Its constructor takes an
    // IEntityService, which is not bound here and comes with the backend's bindings.
    binder.bind<common::AuthorizatorRegistrar>()
        .in<sauce::SingletonScope>()
        .to<common::AuthorizatorRegistrar(common::IEntityService&)>();
}

std::shared_ptr<sauce::Injector> buildInjector()
{
    // Sets the provider that is dereferenced below, so it must run first. cleanup() resets that
    // provider, which is why each injector built here starts with this call.
    sarvik::local::initializeModuleProviders();
    sauce::InjectorBuilder builder;
    builder.apply(programBindings);
    builder.apply([](sauce::Binder& binder) { (*common::ModuleProviders::backendServiceProvider)(binder); });
    return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
}

// Checks three things of a binding: it yields an object, it yields the same one when asked again,
// and that object is the one the runtime itself hands out. A second runtime hidden behind a
// binding would fail the last check. The runtime must not be null.
template <typename T>
bool boundOnce(sauce::Injector& injector, const std::shared_ptr<backend::BackendRuntime>& runtime)
{
    const auto first = injector.get<sauce::Named<T>>();
    return first && first == injector.get<sauce::Named<T>>() && first == runtime->get<T>();
}

} // namespace

class tst_BackendServiceProvider : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void bindsEveryPartOfOneRuntime();
    void installsEveryMethod_data();
    void installsEveryMethod();
    void mainInjectorRegistersTheBackendAuthorizators();
    void serialPortsAreTheSimulatorsSerialReaders();
};

// Runs after each test function and each data row. The installer and the provider are static, so
// without this reset one row's injector could still serve the next row.
void tst_BackendServiceProvider::cleanup()
{
    BackendContext::setServiceInstaller({});
    common::ModuleProviders::backendServiceProvider.reset();
}

void tst_BackendServiceProvider::bindsEveryPartOfOneRuntime()
{
    const auto injector = buildInjector();
    const auto runtime = injector->get<sauce::Named<backend::BackendRuntime>>();
    QVERIFY(runtime);
    QCOMPARE(injector->get<sauce::Named<backend::BackendRuntime>>(), runtime);

    int services = 0;
    // The argument matters only for its type, which names the interface. A failing QVERIFY2
    // returns from the lambda alone, so the remaining services are still checked, but the failed
    // one is not counted.
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Interface = typename decltype(service)::Interface;
        QVERIFY2(boundOnce<Interface>(*injector, runtime), qorb::typeName<Interface>().c_str());
        ++services;
    });
    // Keeps the loop from passing over a shortened list. Adding or removing a core service means
    // changing this number too.
    QCOMPARE(services, 21);
    QVERIFY(boundOnce<qorb::common::AsyncTaskService>(*injector, runtime));
    QVERIFY(boundOnce<common::IEntityService>(*injector, runtime));
    QVERIFY(boundOnce<common::EntityCacheService>(*injector, runtime));
    QVERIFY(boundOnce<common::IBackendPluginLoader>(*injector, runtime));
    QVERIFY(boundOnce<common::IThreadWatcherService>(*injector, runtime));
    QVERIFY(boundOnce<common::ServerControlService>(*injector, runtime));
    QVERIFY(boundOnce<common::ISerialPortService>(*injector, runtime));
    // The cast to the interface gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(injector->get<sauce::Named<common::IEntityService>>(),
             std::static_pointer_cast<common::IEntityService>(runtime->store()));

    // In-process the server never goes away; its one announcement is queued
    // for those who connect while the program starts.
    const auto server = injector->get<sauce::Named<common::ServerControlService>>();
    // The spy has to be connected before the event loop runs again. The queued announcement is
    // delivered inside wait(), and a spy created later would miss it.
    QSignalSpy connected(server->getMeta(), &common::details::ServerControlServiceMeta::serverConnected);
    QVERIFY(connected.wait(1000));
    // Leaves time for a second announcement to arrive, so that the count of 1 below means exactly
    // one and not merely the first.
    QTest::qWait(20);
    QCOMPARE(connected.count(), 1);
}

void tst_BackendServiceProvider::installsEveryMethod_data()
{
    QTest::addColumn<bool>("mismatch");
    QTest::newRow("every slot takes its method") << false;
    QTest::newRow("a slot of another type is refused, the others still installed") << true;
}

void tst_BackendServiceProvider::installsEveryMethod()
{
    QFETCH(bool, mismatch);
    const std::type_index login = typeid(common::AuthenticationService_Login);
    const auto injector = buildInjector();
    // Resolved for its effect and not its value: nothing else here links the backend to the
    // context created below, so it has to come before serviceMethodsInitialized().
    injector->get<sauce::Named<common::svctag::MainInjector>>();

    // Capturing starts after the injector is built and before the methods are installed, so the
    // warnings counted below come from the installation.
    LogCapture log;
    SlotTableContext context(mismatch ? SlotTableContext::Tags{login} : SlotTableContext::Tags{});
    context.serviceMethodsInitialized();

    QCOMPARE(int(common::allMethodSlots().size()), 464);
    // Exactly the methods of the services the backend implements; the
    // stand-in bases stay out.
    std::unordered_set<std::type_index> expected;
    const auto runtime = injector->get<sauce::Named<backend::BackendRuntime>>();
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Service = decltype(service);
        const auto core = runtime->get<typename Service::Interface>();
        // Compares the exact dynamic type. A service class derived from its fallback therefore
        // still counts as implemented, and only the bare fallback is left out.
        if (typeid(*core) == typeid(typename Service::Fallback))
            return;
        common::forEachTag(typename common::ServiceTraits<typename Service::Interface>::Tags(),
                           [&](auto tag) { expected.insert(typeid(decltype(tag))); });
    });
    // Without this check the mismatch row could pass emptily: erasing a tag that was never
    // expected would change nothing.
    QVERIFY(expected.count(login));
    if (mismatch)
        expected.erase(login);
    QVERIFY(context.installed == expected);
    const QStringList warnings = log.texts(QtWarningMsg);
    if (!mismatch) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        return;
    }
    // One refused slot gives one warning. With n methods expected in the matching row, the
    // mismatch row installs n - 1 and logs a single message, so the refusal does not stop the
    // others.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1String("AuthenticationService_Login"))
                 && warnings.first().contains(QLatin1String("wrong type")),
             qPrintable(warnings.first()));
}

void tst_BackendServiceProvider::mainInjectorRegistersTheBackendAuthorizators()
{
    const auto injector = buildInjector();
    const auto registrar = injector->get<sauce::Named<common::AuthorizatorRegistrar>>();
    MonitorSubject monitor;
    SettingsSubject settings;
    // Both subjects are added before registerAuthorizators() runs, and the main injector is
    // resolved in between so that the backend's authorizators are there to be handed out.
    registrar->addSubject(&monitor);
    registrar->addSubject(&settings);
    QVERIFY(injector->get<sauce::Named<common::svctag::MainInjector>>());
    registrar->registerAuthorizators();

    QVERIFY(monitor.getAuthorizator());
    QVERIFY(settings.getAuthorizator());
    // The name of the dynamic type is compared, so the test does not need the declarations of the
    // backend's authorizator classes.
    QCOMPARE(QString::fromStdString(qorb::typeName(typeid(*monitor.getAuthorizator()))),
             QStringLiteral("sarvik::backend::RemoteDoorAuthorizator"));
    QCOMPARE(QString::fromStdString(qorb::typeName(typeid(*settings.getAuthorizator()))),
             QStringLiteral("sarvik::backend::ProtectedSettingsAuthorizator"));
}

void tst_BackendServiceProvider::serialPortsAreTheSimulatorsSerialReaders()
{
    backend::BackendRuntime runtime;
    auto& simulator = *runtime.simulator();
    const auto ports = runtime.get<common::ISerialPortService>();
    // The reader is added after the service was fetched, so portNames() has to reflect the
    // simulator's present state and not a list taken at the start.
    simulator.addSerialReader(QStringLiteral("ttyS0"));
    QCOMPARE(ports->portNames(), QStringList{QStringLiteral("ttyS0")});

    // The callback lives on this thread, which the reads must not wait for.
    common::CallbackHolder holder(false);
    QObject context;
    // Declared before the callback that refers to it, so it is destroyed after the callback.
    QList<quint64> read;
    const auto callback = common::Callback<quint64>::create(
        &holder, [&read](quint64 number) { read << number; }, &context);
    ports->startReading(QStringLiteral("ttyS0"), callback);
    for (const quint64 number : {4711, 4712, 4713})
        QVERIFY(simulator.presentCard(QStringLiteral("ttyS0"), number));
    // If this card were passed on, 42 would follow the three numbers in the list and the final
    // size check would fail.
    QVERIFY(simulator.presentCard(1, 42)); // a desk reader is no serial port
    // Keeps processing events until the list matches or the time runs out, since the reads arrive
    // through this thread's event loop. The order of the numbers counts as well.
    QTRY_COMPARE(read, (QList<quint64>{4711, 4712, 4713}));
    ports->stopReading(QStringLiteral("ttyS0"));
    // The card is still accepted after reading has stopped: the reader itself remains, and only
    // the delivery to the callback ends.
    QVERIFY(simulator.presentCard(QStringLiteral("ttyS0"), 4714));
    // Gives a late delivery of 4714 time to show up. Checked at once, the size would be 3 even if
    // the number were still on its way.
    QTest::qWait(50);
    QCOMPARE(read.size(), 3);
}

QTEST_MAIN(tst_BackendServiceProvider)
#include "tst_BackendServiceProvider.moc"
