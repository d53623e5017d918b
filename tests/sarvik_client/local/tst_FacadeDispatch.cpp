/*
 * Walks the list from methodCalls() through the facades of an injector and checks how a call gets
 * from the facade to the implementation in its slot. The first test fills the slots through the
 * static service installer, which is set before the backend context receives its injector; the
 * second fills them one at a time through method.install(). Both then call the method through its
 * facade with default arguments and compare the text from outcomeOf(). init() logs root in and
 * cleanup() logs out again, as the session is shared by the tests.
 */
#include "FacadeFixture.h"
#include "MethodCalls.h"
#include "ServiceSamples.h"

#include "local/LocalBackendContext.h"

#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/ServiceTags.h"

#include "sauce/Injector.h"

#include <QTest>

#include <typeindex>

using namespace sarvik;

namespace {

// The injector hands out the service by its interface; the cast to the common facade base gives
// access to installedMethods(). The result is null if the bound service is not a local facade.
template <typename I>
std::shared_ptr<local::LocalFacadeBase> facadeOf(sauce::Injector& injector)
{
    return std::dynamic_pointer_cast<local::LocalFacadeBase>(
        injector.get<sauce::Named<I, common::svctag::ServiceProxy>>());
}

} // namespace

// Every method of every facade, with the backend's implementation installed
// in each slot of the service descriptions as the program installs it: each
// method reaches its own implementation, and one that answers without a task
// fails with a clear error.
class tst_FacadeDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyMethodReachesItsOwnSlot();
    void answerWithoutTaskFails();

private:
    std::shared_ptr<sauce::Injector> injector;
};

void tst_FacadeDispatch::init()
{
    injector = buildInjector();
    letSessionsDecideCustomRules(*injector->get<sauce::Named<common::AuthorizatorRegistrar>>());
    logIn(QStringLiteral("root"));
}

void tst_FacadeDispatch::cleanup()
{
    // The installer captures locals of the test by reference and is static, so it must not stay
    // set once the test has returned.
    common::BackendContext::setServiceInstaller({});
    logIn(QString());
    injector.reset();
}

void tst_FacadeDispatch::everyMethodReachesItsOwnSlot()
{
    const auto tasks = injector->get<sauce::Named<qorb::common::AsyncTaskService>>();
    QStringList reached;
    int refused = 0;
    common::BackendContext::setServiceInstaller([&](common::BackendContext& context) {
        for (const MethodCall& method : methodCalls()) {
            const Answer answer{tasks, [&reached, name = method.name()](std::shared_ptr<void>) { reached << name; }};
            refused += context.install(method.slot.tag, method.implementation(answer)) ? 0 : 1;
        }
    });
    std::dynamic_pointer_cast<local::LocalBackendContext>(injector->get<sauce::Named<common::BackendContext>>())
        ->setInjector(injector);
    QCOMPARE(refused, 0);

    // Each facade holds exactly the slots its service's description lists.
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Interface = typename decltype(service)::Interface;
        // Vectors are equal only if their order matches too: slots A, B do not equal B, A.
        std::vector<std::type_index> described;
        for (const common::MethodSlot& slot : Interface::methodSlots())
            described.push_back(slot.tag);
        QVERIFY2(facadeOf<Interface>(*injector)->installedMethods() == described,
                 common::ServiceTraits<Interface>::serviceName);
    });
    QStringList expected;
    for (const MethodCall& method : methodCalls()) {
        const auto facade = method.proxy(*injector);
        if (!method.refused)
            expected << method.name();
        // A log-out ends the session: every call starts with one.
        logIn(QStringLiteral("root"));
        EntitySamples defaults(nullptr);
        const QString outcome = outcomeOf([&] { return method.call(*facade, defaults); });
        const QString served = method.refused ? QStringLiteral("refused at call") : QStringLiteral("done");
        QVERIFY2(outcome == served, qPrintable(method.name() + QLatin1String(": ") + outcome));
    }
    // A fixed number, because expected is built from the same list as the calls and would shrink
    // along with it unnoticed.
    QCOMPARE(reached.size(), 463);
    QCOMPARE(reached, expected);
}

void tst_FacadeDispatch::answerWithoutTaskFails()
{
    for (const MethodCall& method : methodCalls()) {
        // This answer carries no task service. The facade has to turn the missing task into a
        // failure that names the method.
        method.install(*injector, {nullptr, {}, nullptr, true});
        logIn(QStringLiteral("root"));
        EntitySamples defaults(nullptr);
        const auto facade = method.proxy(*injector);
        QCOMPARE(outcomeOf([&] { return method.call(*facade, defaults); }),
                 method.refused ? QStringLiteral("refused at call")
                                : QStringLiteral("failed: The backend answered %1 without a task.").arg(method.name()));
    }
}

QTEST_GUILESS_MAIN(tst_FacadeDispatch)
#include "tst_FacadeDispatch.moc"
