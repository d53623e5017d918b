/*
 * Checks how the process-wide injector holder is built, replaced, reset and scoped. Recording
 * providers are put into the global module slots before each test; building the holder runs them,
 * and calls() logs which modules ran while events() logs which fixture objects were made. Each
 * test then asks the holder for services and compares these logs or the types it gets. Holder,
 * slots and foreign injectors are global state, so init and cleanup have to bracket every test.
 */
#include "SauceFixtures.h"

#include "injection/InjectorHelper.h"
#include "injection/ModuleProviders.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/ForeignInjectorRegistry.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/ModuleProviders.h"
#include "sauce/AlreadyInScopeException.h"
#include "sauce/ExitingSingletonScopeException.h"
#include "sauce/OutOfScopeException.h"
#include "sauce/PartialBindingException.h"

#include <QtTest>

using namespace fixtures;
using sarvik::client::InjectorHelper;
using sauce::Named;
using sauce::SessionScope;
using sauce::SingletonScope;

using Factory = InjectorHelper::InjectorFactory;
// Lets a factory be stored in a test data column and fetched again.
Q_DECLARE_METATYPE(Factory)

namespace {

QStringList& calls()
{
    static QStringList list;
    return list;
}

// Records that its module ran, then adds its bindings.
struct RecordingProvider : sarvik::common::IModuleProvider
{
    RecordingProvider(QString name, Module bindings) : name(std::move(name)), bindings(std::move(bindings)) {}
    void operator()(sauce::Binder& binder) override
    {
        // Logged before the bindings run, so a module that throws still appears in calls(). The
        // failure rows below rely on this.
        calls() << name;
        if (bindings)
            bindings(binder);
    }
    QString name;
    Module bindings;
};

// Holds a reference to the global provider pointer, not a copy. Assigning through a const Slot
// therefore changes the global, because const does not reach through a reference member.
struct Slot
{
    const char* name;
    std::shared_ptr<sarvik::common::IModuleProvider>& provider;
};

// Every provider slot, in the order their modules are applied.
const Slot providerSlots[] = {
    {"backend", sarvik::common::ModuleProviders::backendServiceProvider},
    {"client", sarvik::client::core::ModuleProviders::clientServiceProvider},
    {"local", sarvik::common::ModuleProviders::localModuleProvider},
    {"persistenceProxy", sarvik::common::ModuleProviders::persistenceProxyModuleProvider},
    {"miscProxy", sarvik::common::ModuleProviders::miscProxyModuleProvider},
    {"controlProxy", sarvik::common::ModuleProviders::controlProxyModuleProvider},
    {"apiProxy", sarvik::common::ModuleProviders::apiProxyModuleProvider},
};

// Replaces whatever provider the slot held. The slot names are unique, so the bindings are moved
// out at most once although the move stands in a loop; an unknown name changes nothing.
void install(const char* slotName, Module bindings)
{
    for (const Slot& slot : providerSlots) {
        if (qstrcmp(slot.name, slotName) == 0)
            slot.provider = std::make_shared<RecordingProvider>(QString::fromLatin1(slot.name), std::move(bindings));
    }
}

// The lock facade the core module's delayed release stands on; never called here.
struct NoLockService : sauce::Provider<sarvik::common::IResourceLockService>
{
    std::shared_ptr<sarvik::common::IResourceLockService> get() override { return nullptr; }
};

void installAll()
{
    // Every slot first gets a provider that only records its run. The two that need bindings are
    // then replaced, so each module still logs itself once.
    for (const Slot& slot : providerSlots)
        install(slot.name, {});
    install("backend", [](sauce::Binder& b) {
        b.bind<IA>().in<SingletonScope>().to<A()>();
        // IB lives in the session scope but depends on the singleton IA, which lets the session
        // test tell the two lifetimes apart.
        b.bind<IB>().in<SessionScope>().to<B(IA&)>();
        b.bind<qorb::common::AsyncTaskService>().in<SingletonScope>().to<qorb::common::AsyncTaskService()>();
    });
    install("miscProxy", [](sauce::Binder& b) {
        b.bind<sarvik::common::IResourceLockService>()
            .named<sarvik::common::svctag::ServiceProxy>()
            .in<SingletonScope>()
            .toProvider<NoLockService()>();
    });
}

} // namespace

class InjectorHelperTest : public QObject
{
    Q_OBJECT

private slots:
    // The logs are function-level statics that outlive a test, so they are emptied here before new
    // providers are installed.
    void init()
    {
        events().clear();
        calls().clear();
        installAll();
    }

    // The holder is dropped first, then the slots are emptied so that no provider leaks into the
    // next test.
    void cleanup()
    {
        InjectorHelper::resetInstance();
        for (const Slot& slot : providerSlots)
            slot.provider.reset();
    }

    // A later factory is ignored and destroyed.
    void modulesRunOnceInOrder()
    {
        InjectorHelper* holder = InjectorHelper::getInstance();
        // The token is moved into the factory and only watched from outside. It expires once the
        // ignored factory is destroyed, which shows that the holder keeps no copy of it.
        auto token = std::make_shared<int>();
        const std::weak_ptr<int> watch = token;

        QCOMPARE(
            InjectorHelper::getInstance([token = std::move(token)] { return makeInjector([](sauce::Binder&) {}); }),
            holder);
        QVERIFY(watch.expired());
        QCOMPARE(
            calls(),
            QStringList({"backend", "client", "local", "persistenceProxy", "miscProxy", "controlProxy", "apiProxy"}));
    }

    void factoryReplacesTheModules()
    {
        InjectorHelper* holder = InjectorHelper::getInstance(
            [] { return makeInjector([](sauce::Binder& b) { b.bind<IA>().in<SingletonScope>().to<OtherA()>(); }); });

        QVERIFY(std::dynamic_pointer_cast<OtherA>(holder->get<IA>()));
        // All slots are filled by init, yet none has run: a factory supplies the whole injector
        // and the modules are skipped.
        QCOMPARE(calls(), QStringList());
    }

    // Each row names either a slot to break or a factory that fails, the expected exception type
    // and the modules that ran until then. An empty slot name breaks no module, and an empty
    // factory selects the normal build from the slots.
    void failedBuildLeavesNoHolder_data()
    {
        QTest::addColumn<QString>("brokenSlot");
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<FailureCheck>("isExpected");
        QTest::addColumn<QStringList>("modulesRun");

        // The modules after the unfinished one do not run.
        QTest::newRow("unfinished statement of the program")
            << "client" << Factory() << isA<sauce::PartialBindingExceptionFor<Named<IC>>>()
            << QStringList({"backend", "client"});
        QTest::newRow("unfinished statement of a proxy module")
            << "miscProxy" << Factory() << isA<sauce::PartialBindingExceptionFor<Named<IC>>>()
            << QStringList({"backend", "client", "local", "persistenceProxy", "miscProxy"});
        QTest::newRow("factory raises") << QString() << Factory([]() -> std::shared_ptr<sauce::Injector> {
            throw std::runtime_error("no injector");
        }) << isA<std::runtime_error>() << QStringList();
        // A null injector is treated as a failure in its own right and raises std::logic_error, so
        // it never ends up inside a holder.
        QTest::newRow("factory returns nothing")
            << QString() << Factory([] { return std::shared_ptr<sauce::Injector>(); }) << isA<std::logic_error>()
            << QStringList();
    }

    // The next call builds a working injector instead of finding a broken
    // holder.
    void failedBuildLeavesNoHolder()
    {
        QFETCH(QString, brokenSlot);
        QFETCH(Factory, factory);
        QFETCH(FailureCheck, isExpected);
        QFETCH(QStringList, modulesRun);

        // The statement names a scope but no implementation, which makes it unfinished and the
        // build fail.
        if (!brokenSlot.isEmpty())
            install(qPrintable(brokenSlot), [](sauce::Binder& b) { b.bind<IC>().in<SingletonScope>(); });

        const std::exception_ptr failure = failureOf([&] { InjectorHelper::getInstance(factory); });

        QVERIFY(isExpected(failure));
        QCOMPARE(calls(), modulesRun);
        // Mends the broken slot before the second attempt. Had the first attempt left a holder
        // behind, getInstance would return that one instead of building anew.
        installAll();
        QVERIFY(InjectorHelper::getInstance()->get<IA>());
    }

    // Asked by the bare interface, whatever the tag.
    void pluginInjectorAnswersFirst()
    {
        InjectorHelper* holder = InjectorHelper::getInstance();
        // The registry is keyed by the interface type alone, so the tagged request goes to the
        // plugin injector too. That is why it binds IA both with and without the tag.
        sarvik::common::ForeignInjectorRegistry::registerForeignInjector(
            typeid(IA), makeInjector([](sauce::Binder& b) {
                b.bind<IA>().in<SingletonScope>().to<OtherA()>();
                b.bind<IA>().named<ProxyTag>().in<SingletonScope>().to<OtherA()>();
            }));

        QVERIFY(std::dynamic_pointer_cast<OtherA>(holder->get<IA>()));
        QVERIFY(std::dynamic_pointer_cast<OtherA>((holder->get<IA, ProxyTag>())));

        sarvik::common::ForeignInjectorRegistry::unregisterForeignInjector(typeid(IA));
        // The same holder answers with its own A again, so a plugin's answer is not remembered
        // after it is unregistered.
        QVERIFY(std::dynamic_pointer_cast<A>(holder->get<IA>()));
    }

    // With or without a holder.
    void resetForgetsPluginInjectors_data()
    {
        QTest::addColumn<bool>("withHolder");

        QTest::newRow("holder") << true;
        QTest::newRow("no holder") << false;
    }

    void resetForgetsPluginInjectors()
    {
        QFETCH(bool, withHolder);

        if (withHolder)
            InjectorHelper::getInstance();
        // This injector has no bindings, so if it survived the reset, the request for IA at the
        // end could not be answered with an A.
        sarvik::common::ForeignInjectorRegistry::registerForeignInjector(typeid(IA),
                                                                         makeInjector([](sauce::Binder&) {}));

        InjectorHelper::resetInstance();

        QVERIFY(!sarvik::common::ForeignInjectorRegistry::getForeignInjector(typeid(IA), false));
        QVERIFY(std::dynamic_pointer_cast<A>(InjectorHelper::getInstance()->get<IA>()));
    }

    void sessionsComeAndGo()
    {
        InjectorHelper* holder = InjectorHelper::getInstance();
        const auto singleton = holder->get<IA>();
        // IB cannot be had before a session is entered, and the outermost singleton scope cannot
        // be left.
        QVERIFY(isA<sauce::OutOfScopeException>()(failureOf([&] { holder->get<IB>(); })));
        QVERIFY(isA<sauce::ExitingSingletonScopeException>()(failureOf([&] { holder->exitScope(); })));

        holder->enterSessionScope();
        const auto first = holder->get<IB>();
        // A refused second entry must leave the running session intact, so IB is still the same
        // object afterwards.
        QVERIFY(isA<sauce::AlreadyInScopeException>()(failureOf([&] { holder->enterSessionScope(); })));
        QCOMPARE(holder->get<IB>(), first);

        holder->exitScope();
        QVERIFY(isA<sauce::OutOfScopeException>()(failureOf([&] { holder->get<IB>(); })));
        QCOMPARE(holder->get<IA>(), singleton);

        holder->enterSessionScope();
        // "first" still holds the old object, so the new one cannot reuse its address and the
        // comparison is reliable. The singleton stays the same across sessions.
        QVERIFY(holder->get<IB>() != first);
        QCOMPARE(holder->get<IA>(), singleton);
    }

    // In module order, then statement order; once.
    void eagerSingletonsFollowTheModules()
    {
        // The apiProxy bindings are installed before the client ones, against the order in which
        // the modules run. Window must still come before Flaky, so the order of installing has no
        // influence.
        install("apiProxy", [](sauce::Binder& b) { b.bind<IFlaky>().in<SingletonScope>().to<Flaky(IA&)>(); });
        install("client", [](sauce::Binder& b) { b.bind<IWindow>().in<SingletonScope>().to<Window()>(); });
        InjectorHelper* holder = InjectorHelper::getInstance();

        holder->eagerlyInjectSingletonScopeServices();
        holder->eagerlyInjectSingletonScopeServices();
        holder->get<IFlaky>();

        // The second eager call and the later request add no entries, since the singletons already
        // exist. Session-scoped IB is not among them, because the eager call covers singletons
        // only.
        QCOMPARE(events(), QStringList({"+A", "+Window", "+Flaky"}));
    }
};

QTEST_APPLESS_MAIN(InjectorHelperTest)
#include "tst_InjectorHelper.moc"
