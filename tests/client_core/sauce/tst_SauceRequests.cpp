/*
 * Sends requests to injectors built from small modules and checks which binding answers, what is
 * constructed and in which order, and how a request fails. Constructors and destructors report to
 * a shared event log, so an empty log proves that a failing request built nothing. Names, tags and
 * providers are covered as parts of the key. A counting lock factory shows that a request leaves
 * no lock behind.
 */
#include "SauceFixtures.h"

#include "sauce/CircularDependencyException.h"
#include "sauce/OutOfScopeException.h"
#include "sauce/UnboundException.h"
#include "sauce/internal/Lock.h"
#include "sauce/internal/LockFactory.h"
#include "sauce/internal/NewBinding.h"

#include <QtTest>

using Request = std::function<void(sauce::Injector&)>;
// QTest passes column values through QVariant, which needs these types declared to the meta-type
// system. The macro specialises a Qt template, so it has to stand at global scope.
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(std::vector<std::string>)

using namespace fixtures;
using sauce::Named;
using sauce::NoScope;
using sauce::SingletonScope;

namespace {

// Files a binding of Named<IA> under a name, as no clause does.
template <typename Impl>
void bindNamedA(sauce::Binder& binder, const std::string& name)
{
    // Setting the name after bind is in time, because the binding is filed when the state is
    // released at the end of this function.
    auto state = std::make_shared<sauce::internal::ClauseState>(binder);
    state->bind(std::make_shared<sauce::internal::NewBinding<Named<IA>, SingletonScope, Impl()>>());
    state->setName(name);
}

// Counts the locks alive, to show that every request gives its lock back.
struct CountingLock : sauce::internal::Lock
{
    // Holds a reference to the test's counter, so the counter must outlive the locks. One request
    // takes it from 0 to 1 and its end back to 0.
    explicit CountingLock(int& alive) : alive(alive) { ++alive; }
    ~CountingLock() override { --alive; }
    int& alive;
};

struct CountingLockFactory : sauce::internal::LockFactory
{
    explicit CountingLockFactory(int& alive) : alive(alive) {}
    std::unique_ptr<sauce::internal::Lock> createLock() override { return std::make_unique<CountingLock>(alive); }
    int& alive;
};

} // namespace

class SauceRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        events().clear();
        // The count is shared by the tests, and a failure left over from one would make the Flaky
        // constructor throw in the next.
        failures() = 0;
    }

    void failedRequestBuildsNothing_data()
    {
        QTest::addColumn<Module>("module");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("text");
        QTest::addColumn<FailureCheck>("isExpected");

        const Module aAndB = [](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IB>().in<SingletonScope>().to<B(IA&)>();
        };
        QTest::newRow("unbound key") << Module([](sauce::Binder&) {})
                                     << Request([](sauce::Injector& i) { i.get<Named<IA>>(); })
                                     << "Request for unbound interface unnamed."
                                     << isA<sauce::UnboundExceptionFor<Named<IA>>>();
        // IA is bound, but under the default name. Another name makes another key, and the text
        // repeats the name that was asked for.
        QTest::newRow("unbound name") << aAndB << Request([](sauce::Injector& i) { i.get<Named<IA>>("unnamed2"); })
                                      << "Request for unbound interface unnamed2."
                                      << isA<sauce::UnboundExceptionFor<Named<IA>>>();
        // The text shows only the name, which is still the default one. The missing tag can be
        // told from the exception type alone.
        QTest::newRow("tag is part of the key")
            << aAndB << Request([](sauce::Injector& i) { i.get<Named<IA, ProxyTag>>(); })
            << "Request for unbound interface unnamed." << isA<sauce::UnboundExceptionFor<Named<IA, ProxyTag>>>();
        // C's second dependency is unbound: its first, already checked, is
        // not built either.
        QTest::newRow("unbound dependency") << Module([](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IC>().in<SingletonScope>().to<C(IA&, IB&)>();
        }) << Request([](sauce::Injector& i) { i.get<Named<IC>>(); })
                                            << "Request for unbound interface unnamed."
                                            << isA<sauce::UnboundExceptionFor<Named<IB>>>();
        // Left needs IRight and Right needs ILeft, so the search meets ILeft a second time. That
        // IRight has no scope makes no difference.
        QTest::newRow("cycle") << Module([](sauce::Binder& b) {
            b.bind<ILeft>().in<SingletonScope>().to<Left(IRight&)>();
            b.bind<IRight>().in<NoScope>().to<Right(ILeft&)>();
        }) << Request([](sauce::Injector& i) { i.get<Named<ILeft>>(); })
                               << "Request for unbound interface."
                               << isA<sauce::CircularDependencyExceptionFor<Named<ILeft>>>();
        // The key found twice is reported, not the one asked for.
        QTest::newRow("cycle entered elsewhere") << Module([](sauce::Binder& b) {
            // From IC the search goes to IA, from CyclicA to IB and from B back to IA. IA is the
            // first key met twice, while IC lies outside the cycle.
            b.bind<IB>().in<SingletonScope>().to<B(IA&)>();
            b.bind<IA>().in<SingletonScope>().to<CyclicA(IB&)>();
            b.bind<IC>().in<SingletonScope>().to<C(IA&, IB&)>();
        }) << Request([](sauce::Injector& i) { i.get<Named<IC>>(); })
                                                 << "Request for unbound interface."
                                                 << isA<sauce::CircularDependencyExceptionFor<Named<IA>>>();
    }

    void failedRequestBuildsNothing()
    {
        QFETCH(Module, module);
        QFETCH(Request, request);
        QFETCH(QString, text);
        QFETCH(FailureCheck, isExpected);

        const std::shared_ptr<sauce::Injector> injector = makeInjector(module);
        const std::exception_ptr failure = failureOf([&] { request(*injector); });

        // Null when the request succeeded, so that case is caught before the exception is
        // examined.
        QVERIFY(failure);
        QVERIFY(isExpected(failure));
        QVERIFY(isA<sauce::Exception>()(failure));
        QCOMPARE(describeException(failure), text);
        // Dependencies are checked before the first constructor runs. In the row with the unbound
        // dependency, building while checking would have left "+A" here.
        QCOMPARE(events(), QStringList());
    }

    // A handler can catch a failure for one key, for its kind or as a plain sauce::Exception. The
    // key is part of the type, so a handler for IB does not take a failure for IA.
    void exceptionKindsCatchTheirKeysOnly()
    {
        const std::exception_ptr failure = failureOf([] { makeInjector([](sauce::Binder&) {})->get<Named<IA>>(); });

        QVERIFY(isA<sauce::UnboundException>()(failure));
        QVERIFY(!isA<sauce::UnboundExceptionFor<Named<IB>>>()(failure));
        QVERIFY(!isA<sauce::CircularDependencyException>()(failure));
    }

    // C reaches A directly and through B: a shared dependency, no cycle.
    void sharedDependencyIsBuiltOnce()
    {
        const auto injector = makeInjector([](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IB>().in<NoScope>().to<B(IA&)>();
            b.bind<IC>().in<NoScope>().to<C(IA&, IB&)>();
        });

        const auto c = std::dynamic_pointer_cast<C>(injector->get<Named<IC>>());

        // B and C have no scope, but A is a singleton: B's request for it finds the A made for C's
        // first parameter, and no second "+A" appears.
        QCOMPARE(events(), QStringList({"+A", "+B", "+C"}));
        QCOMPARE(c->a, std::dynamic_pointer_cast<B>(c->b)->a);
    }

    // A second statement for the same key raises no error. It is passed over when the key is
    // resolved, so the order of the statements decides.
    void firstBindingOfAKeyWins()
    {
        const auto injector = makeInjector([](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IA>().in<SingletonScope>().to<OtherA()>();
        });

        QVERIFY(std::dynamic_pointer_cast<A>(injector->get<Named<IA>>()));
    }

    // "unnamed" is a prefix of "unnamedX"; each name is a key of its own,
    // with an object of its own.
    void namesAreSeparateKeys()
    {
        const auto injector = makeInjector([](sauce::Binder& b) {
            // The longer name is filed first, so a look-up that compared only the beginning of
            // names would hand OtherA to the plain request below.
            bindNamedA<OtherA>(b, "unnamedX");
            bindNamedA<A>(b, "unnamed");
        });

        const auto plain = injector->get<Named<IA>>();
        const auto longer = injector->get<Named<IA>>("unnamedX");

        QVERIFY(std::dynamic_pointer_cast<A>(plain));
        QVERIFY(std::dynamic_pointer_cast<OtherA>(longer));
        // The singleton cache tells names apart as well: the A cached in between does not replace
        // the object stored for "unnamedX".
        QCOMPARE(injector->get<Named<IA>>("unnamedX"), longer);
    }

    // Names go to the constructor's parameters by position. Without any, both parameters of C use
    // the default name; of four names the last two are dropped; with "unnamed" and "other", IB is
    // looked up as "other", which nobody bound.
    void dependencyNamesFitTheConstructor_data()
    {
        QTest::addColumn<std::vector<std::string>>("names");
        QTest::addColumn<QString>("failure");

        QTest::newRow("none given") << std::vector<std::string>() << QString();
        QTest::newRow("one per parameter") << std::vector<std::string>({"unnamed", "unnamed"}) << QString();
        QTest::newRow("extra names dropped")
            << std::vector<std::string>({"unnamed", "unnamed", "first", "second"}) << QString();
        QTest::newRow("given name asked for")
            << std::vector<std::string>({"unnamed", "other"}) << "Request for unbound interface other.";
    }

    void dependencyNamesFitTheConstructor()
    {
        QFETCH(std::vector<std::string>, names);
        QFETCH(QString, failure);

        const auto injector = makeInjector([&](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IB>().in<SingletonScope>().to<B(IA&)>();
            // The state is released when the module returns, so the binding is filed together with
            // its names before the request is made.
            auto state = std::make_shared<sauce::internal::ClauseState>(b);
            state->bind(std::make_shared<sauce::internal::NewBinding<Named<IC>, NoScope, C(IA&, IB&)>>());
            state->setDependencyNames(names);
        });

        const std::exception_ptr raised = failureOf([&] { injector->get<Named<IC>>(); });

        // A request that succeeds leaves a null pointer, which becomes an empty text here. One
        // column can thus describe both success and failure.
        QCOMPARE(raised ? describeException(raised) : QString(), failure);
    }

    // Asking for a provider builds nothing, so a cycle through a provider is
    // none; the provider delivers under the interface's own scope.
    void implicitProviderDefersTheObject()
    {
        // No statement binds Provider<ILeft>; the injector supplies one because ILeft is bound. If
        // LazyRight took ILeft& instead, the two bindings would form a cycle.
        const auto injector = makeInjector([](sauce::Binder& b) {
            b.bind<ILeft>().in<SingletonScope>().to<Left(IRight&)>();
            b.bind<IRight>().in<SingletonScope>().to<LazyRight(Named<sauce::Provider<ILeft>>)>();
        });

        const auto right = std::dynamic_pointer_cast<LazyRight>(injector->get<Named<IRight>>());
        QCOMPARE(events(), QStringList({"+LazyRight"}));

        // Left is built only now. The IRight it needs is the cached LazyRight, so only "+Left" is
        // added to the log.
        const auto left = right->left->get();
        QCOMPARE(events(), QStringList({"+LazyRight", "+Left"}));
        QCOMPARE(right->left->get(), left);
        QCOMPARE(injector->get<Named<ILeft>>(), left);
        // The provider itself is not cached: a new request gives another provider object, while
        // the object it delivers is still the one singleton.
        QVERIFY(injector->get<Named<sauce::Provider<ILeft>>>() != right->left);
    }

    // The provider does not keep its injector: a singleton holding one is
    // released with the root, and the provider stops serving.
    void implicitProviderDoesNotKeepTheInjector()
    {
        auto injector = makeInjector([](sauce::Binder& b) {
            b.bind<ILeft>().in<SingletonScope>().to<Left(IRight&)>();
            b.bind<IRight>().in<SingletonScope>().to<LazyRight(Named<sauce::Provider<ILeft>>)>();
        });
        // Only the provider is kept. The pointer to LazyRight is a temporary that ends with this
        // statement, which leaves the injector's cache as its last holder.
        const auto provider = std::dynamic_pointer_cast<LazyRight>(injector->get<Named<IRight>>())->left;

        injector.reset();

        // The cache holds LazyRight and LazyRight holds the provider. Were the provider to hold
        // the injector in turn, the ring would keep all three alive and "-LazyRight" would be
        // missing.
        QCOMPARE(events(), QStringList({"+LazyRight", "-LazyRight"}));
        QVERIFY(isA<sauce::OutOfScopeException>()(failureOf([&] { provider->get(); })));
    }

    // The failure names the interface, Named<IA>, and not the provider type that was asked for. It
    // comes with the request for the provider, before its get is called.
    void providerOfUnboundInterfaceIsUnbound()
    {
        const auto injector = makeInjector([](sauce::Binder&) {});

        const std::exception_ptr failure = failureOf([&] { injector->get<Named<sauce::Provider<IA>>>(); });

        QVERIFY(isA<sauce::UnboundExceptionFor<Named<IA>>>()(failure));
    }

    // Failed or not, a request gives its lock back.
    void everyRequestReleasesItsLock_data()
    {
        QTest::addColumn<int>("failuresAhead");
        QTest::addColumn<bool>("bound");

        QTest::newRow("built") << 0 << true;
        QTest::newRow("constructor fails") << 1 << true;
        QTest::newRow("unbound") << 0 << false;
    }

    void everyRequestReleasesItsLock()
    {
        QFETCH(int, failuresAhead);
        QFETCH(bool, bound);

        // Declared before the builder and the injector, so it is destroyed after them and the
        // locks never refer to a dead counter.
        int alive = 0;
        sauce::InjectorBuilder builder;
        builder.apply([&](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            if (bound)
                b.bind<IFlaky>().in<SingletonScope>().to<Flaky(IA&)>();
        });
        const auto injector = builder.build(std::make_unique<CountingLockFactory>(alive));
        // With one failure ahead, the Flaky constructor throws in the middle of the request, and
        // the lock has to be given back while the exception unwinds.
        failures() = failuresAhead;

        failureOf([&] { injector->get<Named<IFlaky>>(); });

        QCOMPARE(alive, 0);
    }
};

QTEST_APPLESS_MAIN(SauceRequestsTest)
#include "tst_SauceRequests.moc"
