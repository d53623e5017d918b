/*
 * Runs binding statements and checks what they leave behind: a finished statement files its
 * binding once its last clause object is destroyed, and one without a closing to or toProvider
 * clause makes the build fail. The failure tests go through InjectorBuilder, which takes modules
 * in turn and then builds an injector to query. The filing tests instead give a Binder a bare
 * Bindings store and look there by key and by scope.
 */
#include "SauceFixtures.h"

#include "sauce/PartialBindingException.h"
#include "sauce/UnboundException.h"

#include <QtTest>

using namespace fixtures;
using sauce::Named;
using sauce::SessionScope;
using sauce::SingletonScope;

namespace {

// The key of a plain bind<IA>() statement. The look-up has to repeat both halves of it, the Named
// type with its tag and the name, or it misses a binding that was filed.
sauce::internal::NamedTypeId keyOf()
{
    return sauce::internal::namedTypeIdOf<Named<IA>>(sauce::unnamed());
}

} // namespace

class SauceBinderTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { events().clear(); }

    // The expected type carries the key as far as the statement got: after named<ProxyTag>() it is
    // Named<IA, ProxyTag>, before that plain Named<IA>. Adding a scope does not change the key.
    void unfinishedStatementStopsTheBuild_data()
    {
        QTest::addColumn<Module>("module");
        QTest::addColumn<FailureCheck>("isExpected");

        QTest::newRow("bind") << Module([](sauce::Binder& b) { b.bind<IA>(); })
                              << isA<sauce::PartialBindingExceptionFor<Named<IA>>>();
        QTest::newRow("bind in") << Module([](sauce::Binder& b) { b.bind<IA>().in<SingletonScope>(); })
                                 << isA<sauce::PartialBindingExceptionFor<Named<IA>>>();
        QTest::newRow("bind named") << Module([](sauce::Binder& b) { b.bind<IA>().named<ProxyTag>(); })
                                    << isA<sauce::PartialBindingExceptionFor<Named<IA, ProxyTag>>>();
        QTest::newRow("bind named in") << Module([](sauce::Binder& b) {
            b.bind<IA>().named<ProxyTag>().in<SingletonScope>();
        }) << isA<sauce::PartialBindingExceptionFor<Named<IA, ProxyTag>>>();
        // Raised when the next statement starts, which is never filed.
        QTest::newRow("followed by a complete one") << Module([](sauce::Binder& b) {
            b.bind<IA>().in<SingletonScope>();
            b.bind<IB>().in<SingletonScope>().to<B(IA&)>();
        }) << isA<sauce::PartialBindingExceptionFor<Named<IA>>>();
    }

    void unfinishedStatementStopsTheBuild()
    {
        QFETCH(Module, module);
        QFETCH(FailureCheck, isExpected);

        sauce::InjectorBuilder builder;
        // Stays false whether the failure leaves the first apply or comes at the start of the
        // second, before its module is called.
        bool nextModuleRan = false;
        const std::exception_ptr failure = failureOf([&] {
            builder.apply(module);
            builder.apply([&](sauce::Binder&) { nextModuleRan = true; });
        });

        QVERIFY(isExpected(failure));
        QCOMPARE(describeException(failure), QStringLiteral("Binding is incomplete."));
        QVERIFY(!nextModuleRan);
        // The builder can still build after the failure. In the last row the IB statement was
        // complete, yet IB must be unbound here: the module stopped before that binding was filed.
        const auto injector = builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        QVERIFY(isA<sauce::UnboundException>()(failureOf([&] { injector->get<Named<IB>>(); })));
    }

    void emptyModuleLeavesNothingPending()
    {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder&) {});
        builder.apply([](sauce::Binder& b) { b.bind<IA>().in<SingletonScope>().to<A()>(); });

        QVERIFY(builder.build(std::make_unique<sauce::internal::NullLockFactory>())->get<Named<IA>>());
    }

    // The statement's binding is filed when its last clause goes.
    void bindingIsFiledWhenTheStatementEnds()
    {
        sauce::internal::Bindings bindings;
        sauce::Binder binder(bindings);
        {
            // The named variable keeps the clause object, and with it the statement, open past the
            // semicolon. As a temporary it would be destroyed there and the look-up below would
            // already find the binding.
            const auto statement = binder.bind<IA>().in<SingletonScope>().to<A()>();
            QVERIFY(!bindings.findProviding(keyOf()));
        }
        QVERIFY(bindings.findProviding(keyOf()));
        QCOMPARE(bindings.findScoped(sauce::internal::typeIdOf<SingletonScope>()).size(), std::size_t(1));
    }

    // One binding builds the provider, the other delivers its objects.
    void providerStatementFilesTwoBindings()
    {
        sauce::internal::Bindings bindings;
        sauce::Binder binder(bindings);

        // The clauses are temporaries here, so both bindings are filed by the end of this line.
        binder.bind<IWindow>().in<SessionScope>().toProvider<WindowProvider(IA&)>();

        QVERIFY(bindings.findProviding(sauce::internal::namedTypeIdOf<Named<IWindow>>(sauce::unnamed())));
        QVERIFY(
            bindings.findProviding(sauce::internal::namedTypeIdOf<Named<sauce::Provider<IWindow>>>(sauce::unnamed())));
        // Both bindings carry the scope of the statement, so the provider is filed under
        // SessionScope just like the window it delivers.
        QCOMPARE(bindings.findScoped(sauce::internal::typeIdOf<SessionScope>()).size(), std::size_t(2));
    }
};

QTEST_APPLESS_MAIN(SauceBinderTest)
#include "tst_SauceBinder.moc"
