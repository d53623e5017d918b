#include "StandInBundle.h"
#include "TestComponents.h"

#include "registration/ProviderProtocol.h"

#include "sarvik/common/AsyncTaskService.h"
#include "sarvik/common/ForeignInjectorRegistry.h"
#include "sauce/Binder.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/OutOfScopeException.h"
#include "sauce/Scopes.h"
#include "sauce/UnboundException.h"
#include "sauce/internal/NullLockFactory.h"

#include <QtTest>

using namespace sarvik::client;
using namespace sarvik::client::registration;
using sarvik::common::svctag::ServiceProxy;

namespace {

// A backend service, bound under the proxy tag, and a session service.
struct ProbeService
{
    virtual ~ProbeService() = default;
    // Tells which injector served the object: "process" here, "plug-in" for the one derived below.
    QString origin = QStringLiteral("process");
};
struct SessionProbe
{
    virtual ~SessionProbe() = default;
};
// Never bound.
struct MissingService
{
    virtual ~MissingService() = default;
};

// Counts the look-ups that reach a CountingProvider. It stands outside the template because a
// static inside would be kept once per service type.
int& lookUps()
{
    static int count = 0;
    return count;
}

// Makes a new object on each call and counts the call, so a test can tell that no service was
// asked for.
template <typename I>
struct CountingProvider : sauce::Provider<I>
{
    std::shared_ptr<I> get() override
    {
        ++lookUps();
        return std::make_shared<I>();
    }
};

// The bundle every component takes first: one of stand-ins, the same every time.
std::shared_ptr<core::SessionServiceBundle>& boundBundle()
{
    static std::shared_ptr<core::SessionServiceBundle> bundle;
    return bundle;
}
struct BoundBundle : sauce::Provider<core::SessionServiceBundle>
{
    std::shared_ptr<core::SessionServiceBundle> get() override { return boundBundle(); }
};

// The probe service has no scope, so each look-up reaches the provider and is counted; a singleton
// would be counted once. The session probe can be had only between entering and leaving a session
// scope.
void bindProbes(sauce::Binder& binder)
{
    binder.bind<ProbeService>()
        .named<ServiceProxy>()
        .in<sauce::NoScope>()
        .toProvider<CountingProvider<ProbeService>()>();
    binder.bind<SessionProbe>().in<sauce::SessionScope>().toProvider<CountingProvider<SessionProbe>()>();
    binder.bind<core::SessionServiceBundle>().in<sauce::NoScope>().toProvider<BoundBundle()>();
    // A singleton, because the tests compare the pointer a component received with the one the
    // injector gives out.
    binder.bind<sarvik::common::AsyncTaskService>()
        .in<sauce::SingletonScope>()
        .to<sarvik::common::AsyncTaskService()>();
}

// Raised by the three dialog probes. The page, tab and dock widget probes do not count themselves.
int constructed = 0;

using Bundle = std::shared_ptr<core::SessionServiceBundle>;
using Tasks = std::shared_ptr<qorb::common::AsyncTaskService>;

// The session's bundle and the task service a component was built with.
struct Session
{
    // A common base for the probes, so that one test can examine a page, dialog, tab or dock
    // widget through the same pointer type.
    Session(Bundle bundle, Tasks tasks) : bundle(std::move(bundle)), taskService(std::move(tasks)) {}
    Bundle bundle;
    Tasks taskService;
};

// What each component was built with, in the order it received it.
class ProbeDialog : public fixtures::TestDialog, public Session
{
public:
    ProbeDialog(Bundle bundle, Tasks tasks, std::shared_ptr<ProbeService> service, int number, QString text)
        : Session(std::move(bundle), std::move(tasks))
    {
        ++constructed;
        // The service's origin comes first and the tuple's elements follow, so the pack (7,
        // "seven") gives {"process", "7", "seven"}.
        received = QStringList{service->origin, QString::number(number), text};
    }
    QStringList received;
};

// Keeps nothing it is given; a test sees from the counter whether it was made.
class ProbeSessionDialog : public fixtures::TestDialog
{
public:
    ProbeSessionDialog(Bundle, Tasks, std::shared_ptr<ProbeService>, std::shared_ptr<SessionProbe>) { ++constructed; }
};

// Its second service has no binding, so this constructor must not be reached, and the counter
// would show it if it were.
class ProbeMissingDialog : public fixtures::TestDialog
{
public:
    ProbeMissingDialog(Bundle, Tasks, std::shared_ptr<ProbeService>, std::shared_ptr<MissingService>) { ++constructed; }
};

class ProbeDockable : public fixtures::TestDockable, public Session
{
public:
    // The task manager stands between the services and the tuple's elements. It goes to the base
    // class, where the test finds it as owner.
    ProbeDockable(Bundle bundle, Tasks tasks, std::shared_ptr<ProbeService> service, TaskManager* owner, QString text)
        : TestDockable(owner), Session(std::move(bundle), std::move(tasks))
    {
        received = QStringList{service->origin, text};
    }
    QStringList received;
};

class ProbeTab : public fixtures::TestTab, public Session
{
public:
    ProbeTab(Bundle bundle, Tasks tasks, std::shared_ptr<ProbeService> service, sarvik::common::ITabPageBase* page,
             int number)
        : Session(std::move(bundle), std::move(tasks)), page(page)
    {
        received = QStringList{service->origin, QString::number(number)};
    }
    // Not owned: the page has to outlive the tab.
    sarvik::common::ITabPageBase* page;
    QStringList received;
};

class ProbePage : public fixtures::TestPage, public Session
{
public:
    // The parameter hides the member of the same name and has been moved from by the time the body
    // runs, so the body must not read it.
    ProbePage(Bundle bundle, Tasks tasks, std::shared_ptr<ProbeService> service, PageArguments arguments)
        : Session(std::move(bundle), std::move(tasks)), arguments(std::move(arguments))
    {
        received = QStringList{service->origin};
    }
    PageArguments arguments;
    QStringList received;
};

// Bindings are kept by interface type, so each further dialog probe needs an interface of its own.
// The empty tuple means it is built without arguments.
class IProbeSessionDialog : public virtual sarvik::common::IDialogBase
{
public:
    using Arguments = std::tuple<>;
};
class IProbeMissingDialog : public virtual sarvik::common::IDialogBase
{
public:
    using Arguments = std::tuple<>;
};

using DialogTuple = fixtures::ITestDialog::Arguments;

struct PluginService : ProbeService
{
    PluginService() { origin = QStringLiteral("plug-in"); }
};
// Does not count its calls, which lets a test tell it from the process's own provider.
struct PluginProvider : sauce::Provider<ProbeService>
{
    std::shared_ptr<ProbeService> get() override { return std::make_shared<PluginService>(); }
};

} // namespace

// Lets Qt's test tables carry packs in a column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(qorb::any)

class tst_ProviderProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The provider hands out whatever is stored here, so the bundle has to be filled before
        // the first component is built.
        boundBundle() = fixtures::standInBundle(std::make_shared<fixtures::FakeMainWindow>());
        // The function given here builds the injector. Later calls to getInstance pass none and
        // rely on this one having run.
        InjectorHelper::getInstance([] {
            sauce::InjectorBuilder builder;
            builder.apply(bindProbes);
            return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        });
        // After the interface and the class come the keys of the services, in the order in which
        // the constructor takes them behind the bundle and the task service.
        bindDialog<fixtures::ITestDialog, ProbeDialog, Proxy<ProbeService>>();
        bindDialog<IProbeSessionDialog, ProbeSessionDialog, Proxy<ProbeService>, Unnamed<SessionProbe>>();
        bindDialog<IProbeMissingDialog, ProbeMissingDialog, Proxy<ProbeService>, Unnamed<MissingService>>();
        bindDockableWidget<fixtures::ITestDockable, ProbeDockable, Proxy<ProbeService>>();
        bindTab<fixtures::ITestTab, ProbeTab, Proxy<ProbeService>>();
        // Unlike the other kinds, a page's binding names its task service itself, ahead of the
        // further services.
        bindPage<fixtures::ITestPage, ProbePage, sarvik::common::AsyncTaskService, Proxy<ProbeService>>();
    }
    void init()
    {
        // Runs before every test function and every data row, so each starts counting from zero.
        lookUps() = 0;
        constructed = 0;
    }
    void cleanupTestCase()
    {
        // After this no binding can be called any more, as the look-ups go through this injector.
        InjectorHelper::resetInstance();
        boundBundle().reset();
    }

    // The pack is checked before anything is fetched or made: only the
    // exact tuple type passes.
    void wrongPackIsRefusedFirst_data()
    {
        // The dialog takes a tuple of int and QString. No conversion is made on the way out of an
        // any: a qint64 of 1 would fit an int, yet its tuple is another type and is refused like
        // the swapped one.
        QTest::addColumn<qorb::any>("pack");
        QTest::newRow("empty") << qorb::any();
        QTest::newRow("empty tuple") << qorb::any(std::tuple<>());
        QTest::newRow("bare elements") << qorb::any(QStringLiteral("text"));
        QTest::newRow("other integer type") << qorb::any(std::make_tuple(qint64(1), QStringLiteral("text")));
        QTest::newRow("elements swapped") << qorb::any(std::make_tuple(QStringLiteral("text"), 1));
    }
    void wrongPackIsRefusedFirst()
    {
        QFETCH(qorb::any, pack);
        // A missing binding would make at() throw out_of_range, which this check does not accept
        // in place of the cast error.
        QVERIFY_EXCEPTION_THROWN(UIFactory::dialogBindings.at(typeid(fixtures::ITestDialog))(pack), qorb::bad_any_cast);
        QCOMPARE(lookUps(), 0);
        QCOMPARE(constructed, 0);
    }

    void pageTakesOnlyItsArgumentTuple_data()
    {
        QTest::addColumn<qorb::any>("pack");
        QTest::newRow("empty") << qorb::any();
        QTest::newRow("empty tuple") << qorb::any(std::tuple<>());
        // The right content without the tuple around it is refused as well.
        QTest::newRow("bare map") << qorb::any(PageArguments());
    }
    void pageTakesOnlyItsArgumentTuple()
    {
        QFETCH(qorb::any, pack);
        QVERIFY_EXCEPTION_THROWN(UIFactory::pageBindings.at(typeid(fixtures::ITestPage))(pack), qorb::bad_any_cast);
        QCOMPARE(lookUps(), 0);
    }

    // A failing look-up leaves nothing made, even after others succeeded.
    void failedLookUpMakesNothing()
    {
        const auto& missing = UIFactory::dialogBindings.at(typeid(IProbeMissingDialog));
        try {
            // If the call returned, the next line would fail the test. The handler names the exact
            // service key, so an unbound service elsewhere in the list would not pass for this
            // one.
            missing(qorb::any(std::tuple<>()));
            QFAIL("an unbound service was served");
        } catch (const sauce::UnboundExceptionFor<Unnamed<MissingService>>& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Request for unbound interface unnamed."));
        }
        const auto& session = UIFactory::dialogBindings.at(typeid(IProbeSessionDialog));
        try {
            session(qorb::any(std::tuple<>()));
            QFAIL("a session service was served outside a session");
        } catch (const sauce::OutOfScopeException& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Out of dependency scope."));
        }
        QCOMPARE(constructed, 0);

        // The same binding succeeds inside a session, which shows that the scope alone was at
        // fault before. The scope is left before the check, so a failure cannot leave it open for
        // the tests that follow.
        InjectorHelper::getInstance()->enterSessionScope();
        std::unique_ptr<sarvik::common::IDialogBase> dialog(session(qorb::any(std::tuple<>())));
        InjectorHelper::getInstance()->exitScope();
        QCOMPARE(constructed, 1);
    }

    // Services first, then the dock widget's task manager or the tab's page,
    // then the tuple's elements in order.
    void constructionOrder()
    {
        // The bound functions return plain pointers, and the caller owns the result.
        std::unique_ptr<sarvik::common::IDialogBase> dialog(UIFactory::dialogBindings.at(typeid(fixtures::ITestDialog))(
            qorb::any(DialogTuple(7, QStringLiteral("seven")))));
        QCOMPARE(dynamic_cast<ProbeDialog*>(dialog.get())->received, QStringList({"process", "7", "seven"}));

        // Declared before the dock widget and so destroyed after it, since the widget keeps a
        // pointer to it. The tab page further down precedes its tabs for the same reason.
        UIFactory::WidgetTaskManager tasks(std::make_shared<qorb::common::AsyncTaskService>());
        std::unique_ptr<sarvik::common::IDockableWidgetBase> dockable(UIFactory::dockableWidgetBindings.at(
            typeid(fixtures::ITestDockable))(&tasks, qorb::any(std::make_tuple(QStringLiteral("docked")))));
        auto* probeDockable = dynamic_cast<ProbeDockable*>(dockable.get());
        QCOMPARE(probeDockable->owner, &tasks);
        QCOMPARE(probeDockable->received, QStringList({"process", "docked"}));

        fixtures::TestPage tabPage;
        // Two calls on the same page, with 1 and 0, must give two separate tabs, each holding the
        // number from its own tuple.
        std::unique_ptr<sarvik::common::ITabBase> first(
            UIFactory::tabBindings.at(typeid(fixtures::ITestTab))(&tabPage, qorb::any(std::make_tuple(1))));
        std::unique_ptr<sarvik::common::ITabBase> second(
            UIFactory::tabBindings.at(typeid(fixtures::ITestTab))(&tabPage, qorb::any(std::make_tuple(0))));
        QVERIFY(first != second);
        QCOMPARE(dynamic_cast<ProbeTab*>(first.get())->page, &tabPage);
        QCOMPARE(dynamic_cast<ProbeTab*>(first.get())->received, QStringList({"process", "1"}));
        QCOMPARE(dynamic_cast<ProbeTab*>(second.get())->received, QStringList({"process", "0"}));
    }

    // A page gets the task service that its key names and its arguments.
    void pageGetsTaskServiceAndArguments()
    {
        const PageArguments arguments{{"filter", 3}};
        std::unique_ptr<sarvik::common::IPageBase> page(
            UIFactory::pageBindings.at(typeid(fixtures::ITestPage))(qorb::any(std::make_tuple(arguments))));
        auto* probePage = dynamic_cast<ProbePage*>(page.get());
        QVERIFY(probePage->taskService);
        // Holds because the task service is a singleton; with a new object for each look-up the
        // pointers would differ.
        QCOMPARE(probePage->taskService, InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>());
        QCOMPARE(probePage->arguments, arguments);
    }

    // Every kind of component is handed the bound bundle and task service first.
    void componentsGetTheBoundSession_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"page", "dialog", "tab", "dockable widget"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void componentsGetTheBoundSession()
    {
        QFETCH(QString, kind);
        // The owner and the tab page are declared before the component, so they are still there
        // when it is destroyed.
        UIFactory::WidgetTaskManager owner(std::make_shared<qorb::common::AsyncTaskService>());
        fixtures::TestPage tabPage;
        // Holds any of the four kinds: reset with a typed pointer remembers how to delete that
        // type, even though the pointer itself is void.
        std::shared_ptr<void> made;
        // Stays null if the cast to the expected probe fails, which the check after the branches
        // catches.
        Session* session = nullptr;
        if (kind == "page") {
            auto* page =
                UIFactory::pageBindings.at(typeid(fixtures::ITestPage))(qorb::any(std::make_tuple(PageArguments())));
            made.reset(page);
            session = dynamic_cast<ProbePage*>(page);
        } else if (kind == "dialog") {
            auto* dialog = UIFactory::dialogBindings.at(typeid(fixtures::ITestDialog))(qorb::any(DialogTuple(1, {})));
            made.reset(dialog);
            session = dynamic_cast<ProbeDialog*>(dialog);
        } else if (kind == "tab") {
            auto* tab = UIFactory::tabBindings.at(typeid(fixtures::ITestTab))(&tabPage, qorb::any(std::make_tuple(1)));
            made.reset(tab);
            session = dynamic_cast<ProbeTab*>(tab);
        } else {
            auto* dockable = UIFactory::dockableWidgetBindings.at(typeid(fixtures::ITestDockable))(
                &owner, qorb::any(std::make_tuple(QString())));
            made.reset(dockable);
            session = dynamic_cast<ProbeDockable*>(dockable);
        }
        QVERIFY(session);
        // Needed beside the comparison, which would also hold if both pointers were null.
        QVERIFY(session->bundle);
        QCOMPARE(session->bundle, boundBundle());
        QCOMPARE(session->taskService, InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>());
    }

    // A plug-in's injector answers for the interface it registered.
    void foreignInjectorAnswersFirst()
    {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            binder.bind<ProbeService>().named<ServiceProxy>().in<sauce::NoScope>().toProvider<PluginProvider()>();
        });
        // Registered under the bare interface type, while the service inside is bound under the
        // proxy tag that the dialog's key asks for.
        sarvik::common::ForeignInjectorRegistry::registerForeignInjector(
            typeid(ProbeService), builder.build(std::make_unique<sauce::internal::NullLockFactory>()));
        std::unique_ptr<sarvik::common::IDialogBase> dialog(
            UIFactory::dialogBindings.at(typeid(fixtures::ITestDialog))(qorb::any(DialogTuple(1, QString()))));
        // The registry is static and would answer in later tests too, so it is emptied before the
        // checks, any of which may end the test.
        sarvik::common::ForeignInjectorRegistry::reset();
        QCOMPARE(dynamic_cast<ProbeDialog*>(dialog.get())->received.value(0), QStringLiteral("plug-in"));
        // The plug-in's provider does not count, so zero means that the process's own provider was
        // not asked at all.
        QCOMPARE(lookUps(), 0);
    }
};

QTEST_MAIN(tst_ProviderProtocol)
#include "tst_ProviderProtocol.moc"
