/*
 * Follows objects through the chain of scopes: a root injector holds the singletons, enterScope
 * puts a session on top and exitScope returns to the injector below. The tests compare pointers to
 * see what is cached where, and read the event log to see when objects are built and destroyed.
 * They also cover scope changes that fail, eager creation, a constructor that throws, and objects
 * kept longer than the injector or session they came from.
 */
#include "SauceFixtures.h"

#include "sauce/AlreadyInScopeException.h"
#include "sauce/ExitingSingletonScopeException.h"
#include "sauce/OutOfScopeException.h"

#include <QtTest>

using namespace fixtures;
using sauce::Named;
using sauce::NoScope;
using sauce::SessionScope;
using sauce::SingletonScope;

using ChainStep = std::function<void(std::shared_ptr<sauce::Injector>&)>;
Q_DECLARE_METATYPE(ChainStep)

namespace {

template <typename Scope>
Module bindAIn()
{
    // The type returned by in<Scope>() depends on the template parameter, so without the template
    // keyword the compiler would read the < after to as a comparison.
    return [](sauce::Binder& b) { b.bind<IA>().template in<Scope>().template to<A()>(); };
}

// A singleton A, and B, which needs A, for the session.
void sessionB(sauce::Binder& b)
{
    b.bind<IA>().in<SingletonScope>().to<A()>();
    b.bind<IB>().in<SessionScope>().to<B(IA&)>();
}

} // namespace

class SauceScopesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        events().clear();
        failures() = 0;
    }

    // The two flags separate the three scopes: a singleton is the same object in both sessions, a
    // session object only within its own, and an object without scope is new for each request.
    void cachingFollowsTheScope_data()
    {
        QTest::addColumn<Module>("module");
        QTest::addColumn<bool>("sameInSession");
        QTest::addColumn<bool>("sameInNextSession");

        QTest::newRow("singleton") << bindAIn<SingletonScope>() << true << true;
        QTest::newRow("session") << bindAIn<SessionScope>() << true << false;
        QTest::newRow("none") << bindAIn<NoScope>() << false << false;
    }

    // The first object is still held when the next session starts.
    void cachingFollowsTheScope()
    {
        QFETCH(Module, module);
        QFETCH(bool, sameInSession);
        QFETCH(bool, sameInNextSession);

        const auto root = makeInjector(module);
        auto session = root->enterScope<SessionScope>();
        // Holding this object keeps its address taken. Otherwise a new object in the next session
        // could land there and compare equal by chance.
        const auto first = session->get<Named<IA>>();
        const bool same = session->get<Named<IA>>() == first;
        session = session->exitScope()->enterScope<SessionScope>();

        QCOMPARE(same, sameInSession);
        QCOMPARE(session->get<Named<IA>>() == first, sameInNextSession);
    }

    // Leaving the session drops the cache's share only.
    void sessionObjectsLiveUntilTheirLastHolder()
    {
        const auto root = makeInjector(sessionB);
        auto session = root->enterScope<SessionScope>();
        // The result is dropped at once, so the session's cache is the only holder and leaving the
        // session must log "-B". A belongs to the root and stays.
        session->get<Named<IB>>();
        session = session->exitScope()->enterScope<SessionScope>();
        QCOMPARE(events(), QStringList({"+A", "+B", "-B"}));

        std::shared_ptr<IB> kept = session->get<Named<IB>>();
        session = session->exitScope();
        QCOMPARE(events(), QStringList({"+A", "+B", "-B", "+B"}));

        kept.reset();
        QCOMPARE(events(), QStringList({"+A", "+B", "-B", "+B", "-B"}));
    }

    void sessionServiceOutsideASession_data()
    {
        QTest::addColumn<bool>("afterSession");

        QTest::newRow("before log-in") << false;
        QTest::newRow("after log-out") << true;
    }

    // Raised before anything is built, not even the singleton it needs; the
    // singletons stay available.
    void sessionServiceOutsideASession()
    {
        QFETCH(bool, afterSession);

        const auto root = makeInjector(sessionB);
        if (afterSession) {
            // Opens and leaves a session within one statement. The A built there is cached in the
            // root, so its "+A" is cleared from the log before the failing request.
            root->enterScope<SessionScope>()->get<Named<IA>>();
            events().clear();
        }

        const std::exception_ptr failure = failureOf([&] { root->get<Named<IB>>(); });

        QVERIFY(isA<sauce::OutOfScopeException>()(failure));
        QCOMPARE(describeException(failure), QStringLiteral("Out of dependency scope."));
        // In the row before log-in A does not exist yet, so a "+A" here would mean that a
        // dependency was built before the scope was checked.
        QCOMPARE(events(), QStringList());
        QVERIFY(root->get<Named<IA>>());
    }

    void failedScopeChangeKeepsTheChain_data()
    {
        QTest::addColumn<bool>("inSession");
        QTest::addColumn<ChainStep>("step");
        QTest::addColumn<FailureCheck>("isExpected");
        QTest::addColumn<QString>("text");

        QTest::newRow("enter the session twice")
            << true << ChainStep([](std::shared_ptr<sauce::Injector>& i) { i = i->enterScope<SessionScope>(); })
            << isA<sauce::AlreadyInScopeExceptionFor<SessionScope>>() << "Already in scope.";
        QTest::newRow("leave the root") << false
                                        << ChainStep([](std::shared_ptr<sauce::Injector>& i) { i = i->exitScope(); })
                                        << isA<sauce::ExitingSingletonScopeException>() << "Can't exit SingletonScope";
    }

    void failedScopeChangeKeepsTheChain()
    {
        QFETCH(bool, inSession);
        QFETCH(ChainStep, step);
        QFETCH(FailureCheck, isExpected);
        QFETCH(QString, text);

        // IA is bound in the innermost scope of the chain under test, so the object cached below
        // shows whether that scope's cache survived the failed step.
        std::shared_ptr<sauce::Injector> injector =
            makeInjector(inSession ? bindAIn<SessionScope>() : bindAIn<SingletonScope>());
        if (inSession)
            injector = injector->enterScope<SessionScope>();
        const auto cached = injector->get<Named<IA>>();
        const auto before = injector;

        // The step takes the pointer by reference and assigns to it only after the scope change
        // returns. When that throws, the caller still holds the old injector.
        const std::exception_ptr failure = failureOf([&] { step(injector); });

        QVERIFY(isExpected(failure));
        QCOMPARE(describeException(failure), text);
        QCOMPARE(injector, before);
        QCOMPARE(injector->get<Named<IA>>(), cached);
    }

    // Singletons in filing order, each once, dependencies first; other
    // scopes are left alone.
    void eagerCreationBuildsTheSingletons()
    {
        // IB is filed before IA, but B needs A. The log therefore reads Window, A, B, and the pass
        // finds A already cached when it reaches IA's own binding.
        const auto root = makeInjector([](sauce::Binder& b) {
            b.bind<IWindow>().in<SingletonScope>().to<Window()>();
            b.bind<IB>().in<SingletonScope>().to<B(IA&)>();
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IFlaky>().in<NoScope>().to<Flaky(IA&)>();
            b.bind<IC>().in<SessionScope>().to<C(IA&, IB&)>();
        });

        root->eagerlyInject<SingletonScope>(root);
        // A second pass, like the request after it, finds its objects in the cache and adds
        // nothing to the log.
        root->eagerlyInject<SingletonScope>(root);
        root->get<Named<IB>>();

        QCOMPARE(events(), QStringList({"+Window", "+A", "+B"}));
    }

    // The pass builds A, leaves out the session-scoped IB and then fails at C, a singleton that
    // needs IB outside a session. Window is filed after C and is not reached.
    void eagerCreationStopsAtTheFirstFailure()
    {
        const auto root = makeInjector([](sauce::Binder& b) {
            sessionB(b);
            b.bind<IC>().in<SingletonScope>().to<C(IA&, IB&)>();
            b.bind<IWindow>().in<SingletonScope>().to<Window()>();
        });

        const std::exception_ptr failure = failureOf([&] { root->eagerlyInject<SingletonScope>(root); });
        // A was cached before the failure, so this request must not log a second "+A".
        root->get<Named<IA>>();

        QVERIFY(isA<sauce::OutOfScopeException>()(failure));
        QCOMPARE(events(), QStringList({"+A"}));
    }

    // Nothing of the failed attempt is cached; what it built on stays cached.
    void failedConstructionIsRetried()
    {
        const auto root = makeInjector([](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IFlaky>().in<SingletonScope>().to<Flaky(IA&)>();
        });
        failures() = 1;

        const std::exception_ptr failure = failureOf([&] { root->get<Named<IFlaky>>(); });
        const auto flaky = root->get<Named<IFlaky>>();

        QCOMPARE(describeException(failure), QStringLiteral("constructor failed"));
        // The failed attempt accounts for the first "+Flaky" and for "-Flaky", the retry for the
        // last entry. The single "+A" shows that the retry used the A already cached.
        QCOMPARE(events(), QStringList({"+A", "+Flaky", "-Flaky", "+Flaky"}));
        QCOMPARE(root->get<Named<IFlaky>>(), flaky);
    }

    void builtObjectOutlivesTheInjector()
    {
        auto root = makeInjector(bindAIn<SingletonScope>());
        std::shared_ptr<IA> kept = root->get<Named<IA>>();

        root.reset();
        // The root's cache gave up its share, but the caller's share keeps A alive. Destruction
        // waits for the last holder, with no injector left.
        QCOMPARE(events(), QStringList({"+A"}));

        kept.reset();
        QCOMPARE(events(), QStringList({"+A", "-A"}));
    }

    // Each session gets its own provider; a window kept past its session is
    // still disposed of by the provider that made it, which then goes, even
    // while a weak pointer to the window remains.
    void sessionProviderServesOneSession()
    {
        const auto root = makeInjector([](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>().to<A()>();
            b.bind<IWindow>().in<SessionScope>().toProvider<WindowProvider(IA&)>();
        });
        auto session = root->enterScope<SessionScope>();
        std::shared_ptr<IWindow> first = session->get<Named<IWindow>>();
        QCOMPARE(session->get<Named<IWindow>>(), first);

        session = session->exitScope()->enterScope<SessionScope>();
        const auto second = session->get<Named<IWindow>>();
        // The first window is still held, so different pointers really mean different objects.
        QVERIFY(second != first);
        // The singleton A serves both providers, whereas provider and window are built once for
        // each session.
        QCOMPARE(events(), QStringList({"+A", "+WindowProvider", "+Window", "+WindowProvider", "+Window"}));

        events().clear();
        // A weak pointer keeps the control block alive after the object is gone, and a deleter
        // stored in it too. For "-WindowProvider" to be logged now, the provider has to be let go
        // when the window is disposed of, not when the deleter itself is destroyed.
        const std::weak_ptr<IWindow> watcher = first;
        first.reset();
        QCOMPARE(events(), QStringList({"dispose", "-Window", "-WindowProvider"}));
    }
};

QTEST_APPLESS_MAIN(SauceScopesTest)
#include "tst_SauceScopes.moc"
