#include "FacadeFixture.h"
#include "ServiceSamples.h"

#include "local/LocalBackendContext.h"

#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/ServiceTags.h"

#include "sauce/Injector.h"

#include <QTest>

#include <typeindex>

using namespace sarvik;

namespace {

template <typename I>
std::shared_ptr<local::LocalFacadeBase> facadeOf(sauce::Injector& injector)
{
    return std::dynamic_pointer_cast<local::LocalFacadeBase>(
        injector.get<sauce::Named<I, common::svctag::ServiceProxy>>());
}

QString nameOf(const char* service, const char* method)
{
    return QLatin1String(service) + QLatin1String("::") + QLatin1String(method);
}

// Every argument made by default: the dispatch test looks at where a call
// goes, not at what it carries.
struct Defaults
{
    template <typename T>
    T operator()(T*) const
    {
        return EntitySamples(nullptr).make<T>();
    }
};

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
        forEachServiceTag([&](auto tag) {
            using Traits = common::MethodTraits<decltype(tag)>;
            const typename Traits::Slot implementation = [&reached, tasks](auto&&...) {
                reached << nameOf(Traits::serviceName, Traits::methodName);
                return answer<decltype(tag)>(tasks);
            };
            refused += context.install(typeid(tag), qorb::any(implementation)) ? 0 : 1;
        });
    });
    std::dynamic_pointer_cast<local::LocalBackendContext>(injector->get<sauce::Named<common::BackendContext>>())
        ->setInjector(injector);
    QCOMPARE(refused, 0);

    // Each facade holds exactly the slots its service's description lists.
    QStringList expected;
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Interface = typename decltype(service)::Interface;
        std::vector<std::type_index> described;
        for (const common::MethodSlot& slot : Interface::methodSlots())
            described.push_back(slot.tag);
        QVERIFY2(facadeOf<Interface>(*injector)->installedMethods() == described,
                 common::ServiceTraits<Interface>::serviceName);
    });
    forEachServiceTag([&](auto tag) {
        using Tag = decltype(tag);
        using Traits = common::MethodTraits<Tag>;
        const auto facade = injector->get<sauce::Named<typename Traits::Interface, common::svctag::ServiceProxy>>();
        const QString method = nameOf(Traits::serviceName, Traits::methodName);
        if (!Traits::refused)
            expected << method;
        // A log-out ends the session: every call starts with one.
        logIn(QStringLiteral("root"));
        const QString outcome = outcomeOf([&] { return invokeWith<Tag>(*facade, Defaults()); });
        const QString served = Traits::refused ? QStringLiteral("refused at call") : QStringLiteral("done");
        QVERIFY2(outcome == served, qPrintable(method + QLatin1String(": ") + outcome));
    });
    QCOMPARE(reached.size(), 442);
    QCOMPARE(reached, expected);
}

void tst_FacadeDispatch::answerWithoutTaskFails()
{
    forEachServiceTag([&](auto tag) {
        using Tag = decltype(tag);
        using Traits = common::MethodTraits<Tag>;
        const auto facade = injector->get<sauce::Named<typename Traits::Interface, common::svctag::ServiceProxy>>();
        std::dynamic_pointer_cast<local::LocalFacadeBase>(facade)->installMethod(
            common::MethodSlot::of<Tag>(), typename Traits::Slot([](auto&&...) { return TaskOf<Tag>(); }));
        const QString method = nameOf(Traits::serviceName, Traits::methodName);
        logIn(QStringLiteral("root"));
        QCOMPARE(outcomeOf([&] { return invokeWith<Tag>(*facade, Defaults()); }),
                 Traits::refused ? QStringLiteral("refused at call")
                                 : QStringLiteral("failed: The backend answered %1 without a task.").arg(method));
    });
}

QTEST_GUILESS_MAIN(tst_FacadeDispatch)
#include "tst_FacadeDispatch.moc"
