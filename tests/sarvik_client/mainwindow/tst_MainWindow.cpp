// The session's main window as the program builds it: the program's module
// binding and provider, the real session services over the in-process
// backend, an administrator and an operator with few privileges. Pages and
// the operator-settings dialog are stand-ins registered like the program's.
#include "ManualAnswers.h"
#include "MessageBoxAnswers.h"
#include "TestMetaTypes.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"
#include "DeskComponents.h"
#include "StubComponents.h"

#include "BackendFixture.h"
#include "GatedTask.h"

#include "injection/ClientModuleProvider.h"
#include "registration/Registrations.h"
#include "mainwindow/EventGuard.h"
#include "mainwindow/MainWindowVexa.h"

#include "local/LocalBackendStartup.h"

#include "chrome/LoggedInAdminWidget.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "injection/ModuleProviders.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IStylesheetLoader.h"
#include "session/ITaskRegistry.h"
#include "session/StylesheetLoader.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/MenuLogo.h"
#include "widgets/SizeableTableView.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/db/ViewPreferencePreferenceType.h"
#include "sauce/OutOfScopeException.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::MainWindow;
using client::core::IMainWindow;
using namespace desk;

namespace {

// The two accounts of the run. Warden becomes the administrator through the first log-in in
// initTestCase; Clerk is added there afterwards with three page privileges. The data rows pass
// these names as operatorName.
const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("clerk");
// Shared by both accounts, so openSession needs nothing but a name to log either of them in.
const QString Password = QStringLiteral("Window-Secret-8");

template <typename I>
stubs::Page<I>* pageOf(IMainWindow& window)
{
    return dynamic_cast<stubs::Page<I>*>(window.currentPage().get());
}

// Reaches the concrete window for members that IMainWindow does not offer. The cast result is
// dereferenced unchecked, so the session's widget must be a MainWindow.
MainWindow& windowOf(IMainWindow& window)
{
    return *qobject_cast<MainWindow*>(window.widget());
}

// The main menus the operator may open; the others are shown disabled.
QStringList openableMainMenus(QWidget* window)
{
    // Menu buttons are recognised by their dynamic "main-menu" property, not by object name.
    // isEnabled() is also false when a parent is disabled. The names are sorted because
    // findChildren follows the object tree, so expected lists must be in alphabetical order, such
    // as Desk before Vault.
    QStringList names;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->property("main-menu").toString() == QLatin1String("item") && button->isEnabled())
            names << button->text();
    names.sort();
    return names;
}

// A window of the edition built here rather than by the session, to reach
// what it does not publish.
class ProbeWindow : public client::MainWindowVexa
{
public:
    // The session services come from the injector, so a session has to be open before a probe is
    // built. A null language stands for a window that keeps no language. The window writes through
    // the pointer, so the variable behind it must outlive the probe.
    explicit ProbeWindow(QLocale::Language* language)
        : MainWindowVexa(facade<common::IMonitorAPIService>(), facade<common::IEntitySignalService>(),
                         facade<common::ISettingsAPIService>(), facade<common::IAdditionalAPIService>(),
                         facade<common::IUploadAPIService>(),
                         client::InjectorHelper::getInstance()->get<client::core::IStylesheetLoader>(),
                         client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(),
                         client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>(),
                         client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>(),
                         client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>(),
                         client::InjectorHelper::getInstance()->get<client::core::IClientHookRegistry>(),
                         client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>(), language)
    {
    }

    using MainWindow::showSocketErrorMessage;
};

} // namespace

// One backend and one database serve the whole run, while each test opens its own session with
// openSession and cleanup closes it. Whatever a test writes to the store or to an operator's
// preferences is therefore still there for later tests and rows, but the window and its session
// services are not. The answer fixtures also live for the whole run and record each request, which
// the tests count.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around every data row, not just around every test function, so
    // each row gets a new session.
    void init();
    void cleanup();

    void oneWindowPerSession();
    void windowAfterLogIn();
    void menusFollowPrivileges_data();
    void menusFollowPrivileges();
    void barPlacement_data();
    void barPlacement();
    void navigationAndHistory();
    void failingPageLeavesTheCurrentOne();
    void refusedPageIsIgnored();
    void busyPageDefersASwitchButNoClose();
    void aCloseWhileASwitchWaitsIsAskedAfterIt_data();
    void aCloseWhileASwitchWaitsIsAskedAfterIt();
    void aDeferredSwitchWaitsForTheModalWindows_data();
    void aDeferredSwitchWaitsForTheModalWindows();
    void logOutRequest_data();
    void logOutRequest();
    void passwordDialog_data();
    void passwordDialog();
    void socketMessage_data();
    void socketMessage();
    void languageChange_data();
    void languageChange();
    void infoBarsAcknowledgedAcrossSessions();
    void headerColourFollowsAlertsAndCycle();
    void windowShortcuts();
    void tablesShareColumnWeights();
    void uploadRequestWithModifier_data();
    void uploadRequestWithModifier();
    void styleSheetsColourTheBars();

private:
    // Logs in, enters the session scope and returns the window once it has initialised. The same
    // pointer is kept in the window member, which most tests use instead of the return value.
    std::shared_ptr<IMainWindow> openSession(const QString& name);
    void closeSession();

    // Members are destroyed in reverse order: declared first, the directory is removed after the
    // database and the window pointer are gone.
    QTemporaryDir home;
    StoreTestDatabase database;
    // Null means that no session is open; closeSession relies on this.
    std::shared_ptr<IMainWindow> window;
    // Read by the lambda below at the moment a question is asked, so a test may still change it
    // after the session has opened.
    QMessageBox::StandardButton questionAnswer = QMessageBox::Yes;
    fixtures::AsyncMessageBoxAnswers messages;
    fixtures::MessageBoxAnswers questions{[this](const client::ModalMessageBox::Request&) { return questionAnswer; }};
    // Never shows the welcome message again once asked.
    fixtures::ManualAnswers manual;
    // Set once the backend runs. cleanupTestCase is called even when initTestCase failed early,
    // and must not stop a backend that was never started.
    bool started = false;
};

void tst_MainWindow::initTestCase()
{
    // A failed check returns from the function here, so nothing below runs without a usable
    // directory.
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    // Installed before anything below asks the injector for a service.
    client::installClientModuleProvider();
    startBackend();
    started = true;
    openSite(database);
    registerComponents();
    client::registerWindowServices();
    bindPasswordDialog();
    // The first log-in makes the administrator.
    resultOf(
        facade<common::IAuthenticationService>()->login(Warden, Password, QStringLiteral("English"), std::nullopt));
    // Added after the log-in above, so that Warden and not Clerk is the first operator.
    // ISecondDeskPage and IVaultPage are missing from the list on purpose of the tests:
    // refusedPageIsIgnored and the menu row for Clerk depend on that, so a privilege added here
    // can change their results.
    BackendFixture::addOperator(*client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store(), Clerk,
                                Password,
                                {{QStringLiteral("IDashboardPage"), 1},
                                 {QStringLiteral("IFirstDeskPage"), 2},
                                 {QStringLiteral("IBrokenDeskPage"), 1}});
}

void tst_MainWindow::cleanupTestCase()
{
    // Usually there is nothing left to close, since cleanup has run. If a session is still open,
    // it has to end before the backend that its services talk to.
    closeSession();
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
    // Both are globals that outlive this object. They are cleared last, when neither a window nor
    // the backend is running any more.
    client::core::ModuleProviders::clientServiceProvider.reset();
    client::UIFactory::windowServices = nullptr;
}

void tst_MainWindow::init()
{
    // manual.asked is not cleared here, so a test that counts welcome messages has to start from
    // the count it finds, as windowAfterLogIn does.
    messages.asked.clear();
    questions.asked.clear();
    questionAnswer = QMessageBox::Yes;
    // The record is one shared object behind a function; assigning a new one puts the opened count
    // and the stored answer back to their defaults.
    passwordDialogRecord() = PasswordDialogRecord();
}

void tst_MainWindow::cleanup()
{
    // Runs after a failed check as well, so a test that returns early leaves no session behind for
    // the next one.
    closeSession();
}

std::shared_ptr<IMainWindow> tst_MainWindow::openSession(const QString& name)
{
    // Each session has a log-in of its own, and the response supplies the token and names for the
    // authentication context below.
    const common::LoginResponse response = resultOf(
        facade<common::IAuthenticationService>()->login(name, Password, QStringLiteral("English"), std::nullopt));
    client::InjectorHelper* injector = client::InjectorHelper::getInstance();
    // The order matters. The scope must be open before session services are fetched, and the
    // context is filled before the window is requested, because the window is built with that
    // context.
    injector->enterSessionScope();
    injector->get<client::core::IAuthContext>()->initialize(response.token_, response.loginName_, response.groupName_,
                                                            response.fullName_, response.externalId_, response.ldapId_);
    window = injector->get<IMainWindow>();
    // The spy can be attached only once the window exists, so this relies on initialisation
    // finishing in a later turn of the event loop and not inside the constructor.
    QSignalSpy initialized(window->signalObject(), &client::core::details::IMainWindowMeta::initializationFinished);
    // QVERIFY expands to a plain return, which does not fit a function with a result, and it would
    // let the calling test go on with a half-built window. qFatal ends the run instead.
    if (!initialized.wait(10000))
        qFatal("The main window did not initialise");
    // The after-login sequence ends in the turn after initialisation.
    QCoreApplication::processEvents();
    return window;
}

void tst_MainWindow::closeSession()
{
    // Makes a second call harmless. oneWindowPerSession resets the window and leaves the scope
    // itself; without this check, a failure in the middle of it would make cleanup leave the scope
    // twice.
    if (!window)
        return;
    // The test's own reference goes first, so that leaving the scope can release the last one.
    window.reset();
    client::InjectorHelper::getInstance()->exitScope();
    // processEvents() does not deliver deferred deletions at this level, so they are sent
    // explicitly. Otherwise the old window would live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_MainWindow::oneWindowPerSession()
{
    openSession(Warden);
    client::InjectorHelper* injector = client::InjectorHelper::getInstance();
    // Within one scope the injector hands out the same window again instead of building another.
    QCOMPARE(injector->get<IMainWindow>(), window);
    QVERIFY(dynamic_cast<client::MainWindowVexa*>(window.get()));
    // Held for comparison with the second session: the loader is shared by all sessions, unlike
    // the window and the authentication context.
    const auto stylesheets = injector->get<client::core::IStylesheetLoader>();

    // QPointer and weak_ptr watch the two objects without keeping them alive, so they can show
    // when each one really goes.
    const QPointer<QWidget> first = window->widget();
    const std::weak_ptr<client::core::IAuthContext> firstAuth = injector->get<client::core::IAuthContext>();
    window.reset();
    injector->exitScope();
    // Disposed of later: code still running in this event sees the window.
    QVERIFY(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // With the window, the session's services go, once the backend has told
    // what it was telling: a change stored as the session began may reach
    // one of its listeners on the hub's thread meanwhile, which holds the
    // service while it runs.
    const auto hub = injector->get<backend::BackendRuntime>()->hub();
    // A level of zero undelivered changes is awaited in a loop that keeps processing events, for
    // at most ten seconds, before the context is expected to be gone.
    QVERIFY(QTest::qWaitFor([&hub] { return hub->waitUntilDelivered(0); }, 10000));
    QVERIFY(firstAuth.expired());
    // With no scope open, asking for a window is an error and does not quietly create one.
    QVERIFY_EXCEPTION_THROWN(injector->get<IMainWindow>(), sauce::OutOfScopeException);

    // Leaving the scope is not final: a second log-in gets a working window, again one per
    // session, with the loader of the first.
    openSession(Warden);
    QVERIFY(window->widget());
    QCOMPARE(injector->get<IMainWindow>(), window);
    QCOMPARE(injector->get<client::core::IStylesheetLoader>(), stylesheets);
}

void tst_MainWindow::windowAfterLogIn()
{
    openSession(Warden);
    QWidget* widget = window->widget();
    // The version is taken from the configuration, so a new version number does not break the
    // check.
    QCOMPARE(widget->windowTitle(), QStringLiteral("Porvane v") + common::AppConfig::VersionNumber);
    QVERIFY(widget->isMaximized());
    // A style-sheet refresh shows in the title while it runs.
    const auto loader = client::InjectorHelper::getInstance()->get<client::core::IStylesheetLoader>();
    // Compared with the title found here, so the refresh must restore exactly what stood there
    // before. The loader's signals are emitted directly and the title is read straight after,
    // without waiting.
    const QString title = widget->windowTitle();
    emit loader->signalObject()->globalRefreshStart();
    QCOMPARE(widget->windowTitle(), title + QStringLiteral(" - Refreshing"));
    emit loader->signalObject()->globalRefreshEnd();
    QCOMPARE(widget->windowTitle(), title);
    QCOMPARE(windowOf(*window).headerColor(), QColor(QStringLiteral("#5473B5")));
    // The name is passed as the failure message, so a failed run tells which of the four frames is
    // missing.
    for (const char* name : {"sideBarWrapper", "topWrapper", "pageWrapper", "bottomWrapper"})
        QVERIFY2(widget->findChild<QFrame*>(QLatin1String(name)), name);
    auto* operatorWidget = widget->findChild<client::LoggedInAdminWidget*>(QStringLiteral("loggedInAdminWidget"));
    QVERIFY(operatorWidget);
    QCOMPARE(operatorWidget->property("sideBarMargin").toString(), QStringLiteral("medium"));
    QVERIFY(widget->findChild<QWidget*>(QStringLiteral("timeWidget")));

    // The start page, in the page area.
    auto* dashboard = pageOf<common::IDashboardPage>(*window);
    QVERIFY(dashboard);
    QVERIFY(dashboard->initialized);
    QCOMPARE(dashboard->parentWidget(), widget->findChild<QFrame*>(QStringLiteral("pageWrapper")));

    // The welcome message shows until the operator declines it for good;
    // the answer is kept in his preferences.
    const auto preferences = client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
    // The session opened above may already have had its welcome message answered, which would keep
    // the probe from asking. Resetting the preference makes the question due again.
    preferences->setManualShown(false);
    // The baseline for both probes: the list holds the questions of earlier sessions too.
    const int asked = manual.asked.size();
    {
        ProbeWindow probe(nullptr);
        QTRY_COMPARE(manual.asked.size(), asked + 1);
    }
    // The fixture's answer has reached the preferences by the time the first probe is gone, so the
    // second probe starts with the message declined.
    QVERIFY(preferences->manualShown());
    ProbeWindow probe(nullptr);
    QTRY_VERIFY(probe.currentPage());
    // That something does not happen cannot be waited for, so a late message gets a short fixed
    // time to appear before the count is compared again.
    QTest::qWait(20);
    QCOMPARE(manual.asked.size(), asked + 1);
}

void tst_MainWindow::menusFollowPrivileges_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QStringList>("menus");
    QTest::newRow("administrator") << Warden << QStringList{"Desk", "Vault"};
    // Clerk has no privilege for IVaultPage, so the Vault button exists but is disabled and drops
    // out of the list, leaving Desk alone.
    QTest::newRow("operator without the vault") << Clerk << QStringList{"Desk"};
}

void tst_MainWindow::menusFollowPrivileges()
{
    QFETCH(QString, operatorName);
    QFETCH(QStringList, menus);
    openSession(operatorName);
    QCOMPARE(openableMainMenus(window->widget()), menus);
}

void tst_MainWindow::barPlacement_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("container");
    // The numbers are cast to client::BarPosition, so 0, 1 and 2 must stay front, back and stretch
    // there. The container is the object name of the layout expected to receive the widget; two of
    // the side bar's names end in Layout, unlike the rest.
    QTest::newRow("top front") << "top" << 0 << "topFrontPosition";
    QTest::newRow("top back") << "top" << 1 << "topBackPosition";
    QTest::newRow("top stretch") << "top" << 2 << "topStretchPosition";
    QTest::newRow("side front") << "side" << 0 << "sideBarFrontPositionLayout";
    QTest::newRow("side back") << "side" << 1 << "sideBarBackPositionLayout";
    QTest::newRow("side stretch") << "side" << 2 << "sideBarStretchPosition";
    QTest::newRow("bottom front") << "bottom" << 0 << "bottomFrontPosition";
    QTest::newRow("bottom back") << "bottom" << 1 << "bottomBackPosition";
    QTest::newRow("bottom stretch") << "bottom" << 2 << "bottomStretchPosition";
    // 5 matches none of the positions tested above. The empty container name tells the test to
    // expect no placement.
    QTest::newRow("no such position") << "top" << 5 << "";
}

void tst_MainWindow::barPlacement()
{
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(QString, container);
    openSession(Warden);
    MainWindow& main = windowOf(*window);
    using Add = QWidget* (MainWindow::*)(QWidget*, client::BarPosition);
    using AddLayout = QFrame* (MainWindow::*)(QLayout*, client::BarPosition);
    // Pointers to member functions let one test body cover the three bars: the row's bar name
    // picks the pair, first for a widget and second for a layout.
    const QMap<QString, QPair<Add, AddLayout>> bars{
        {"top", {&MainWindow::addToTopBar, &MainWindow::addLayoutToTopBar}},
        {"side", {&MainWindow::addToSideBar, &MainWindow::addLayoutToSideBar}},
        {"bottom", {&MainWindow::addToBottomBar, &MainWindow::addLayoutToBottomBar}}};
    const auto where = client::BarPosition(position);

    auto* label = new QLabel(QStringLiteral("placed"));
    // The widget passed in is returned in every row, even when the position is unknown and it was
    // placed nowhere.
    QCOMPARE((main.*bars[bar].first)(label, where), label);
    // A layout cannot stand in a bar by itself, so it comes back inside a frame. That frame has a
    // parent even for the unknown position.
    QFrame* frame = (main.*bars[bar].second)(new QHBoxLayout, where);
    QVERIFY(frame && frame->layout());
    QVERIFY(frame->parentWidget());

    if (container.isEmpty()) {
        // Without a parent nobody else owns the label, so the test deletes it.
        QVERIFY(!label->parentWidget());
        delete label;
        return;
    }
    auto* layout = main.findChild<QLayout*>(container);
    QVERIFY(layout);
    // indexOf gives -1 for a widget that is not in the layout. Looking at the parent alone would
    // not show which of the bar's positions was used.
    QVERIFY(layout->indexOf(label) >= 0);
    QVERIFY(layout->indexOf(frame) >= 0);
}

void tst_MainWindow::navigationAndHistory()
{
    openSession(Warden);
    auto* dashboard = pageOf<common::IDashboardPage>(*window);
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    auto* first = pageOf<IFirstDeskPage>(*window);
    QVERIFY(first);
    QCOMPARE(dashboard->deinitialized, 1);
    QCOMPARE(first->parentWidget(), window->widget()->findChild<QFrame*>(QStringLiteral("pageWrapper")));

    // The same type again: a new page, and no history entry for the old one.
    first->state.setName(QStringLiteral("left"));
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    auto* again = pageOf<IFirstDeskPage>(*window);
    // Comparing addresses means something only while the first page still exists, since a freed
    // address could be used again. The next line reads its counter, so it must still be alive
    // here.
    QVERIFY(again && again != first);
    QCOMPARE(first->deinitialized, 1);

    // A new tab starts from the page's last state: none here, so tab 0.
    db::SavedPage_TabData tab;
    window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, tab);
    auto* second = pageOf<ISecondDeskPage>(*window);
    QVERIFY(second);
    // The new tab gives a state of exactly one tab, with index 0 as the current one and "0" as its
    // name.
    QCOMPARE(second->state.getTabCount(), std::optional<int>(1));
    QCOMPARE(second->state.getCurrentTab(), std::optional<int>(0));
    QCOMPARE(second->state.getTabData().at(0).getName(), std::optional<QString>(QStringLiteral("0")));

    // The mouse's back button: the first page, then the dashboard, each with
    // the state it was left in; forward returns.
    emit client::EventGuard::instance()->historyBack();
    QVERIFY(pageOf<IFirstDeskPage>(*window));
    emit client::EventGuard::instance()->historyBack();
    QVERIFY(pageOf<common::IDashboardPage>(*window));
    // The pages visited were the dashboard, the first page twice and the second page. The repeated
    // type left one entry, so two steps back reach the dashboard. This third step finds nothing
    // older and stays there.
    emit client::EventGuard::instance()->historyBack();
    QVERIFY(pageOf<common::IDashboardPage>(*window));
    emit client::EventGuard::instance()->historyForward();
    QVERIFY(pageOf<IFirstDeskPage>(*window));

    // The logo opens the dashboard from its initial state and records the
    // page left.
    QTest::mouseClick(window->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    QVERIFY(pageOf<common::IDashboardPage>(*window));
    // Unlike a step back, the logo does not restore the state the dashboard was left in, but
    // starts it from an empty one.
    QCOMPARE(pageOf<common::IDashboardPage>(*window)->state, db::SavedPage(0));
    emit client::EventGuard::instance()->historyBack();
    QVERIFY(pageOf<IFirstDeskPage>(*window));

    // A saved page given explicitly wins over the new tab.
    db::SavedPage saved;
    saved.setName(QStringLiteral("explicit"));
    // Both a saved page and a tab are passed. The name arrives and the tab count stays unset,
    // which shows that the tab was not merged into the saved state.
    window->changePage(typeid(ISecondDeskPage), {}, saved, true, tab);
    QCOMPARE(pageOf<ISecondDeskPage>(*window)->state.getName(), std::optional<QString>(QStringLiteral("explicit")));
    QCOMPARE(pageOf<ISecondDeskPage>(*window)->state.getTabCount(), std::optional<int>());
}

void tst_MainWindow::failingPageLeavesTheCurrentOne()
{
    openSession(Warden);
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    auto* first = pageOf<IFirstDeskPage>(*window);
    QVERIFY(first);

    window->changePage(typeid(IBrokenDeskPage), {}, std::nullopt, true, std::nullopt);
    // The same object must still be current and never deinitialised: the old page is left only
    // after the new one has opened successfully.
    QCOMPARE(pageOf<IFirstDeskPage>(*window), first);
    QVERIFY(first->initialized);
    QCOMPARE(first->deinitialized, 0);
    // The operator gets exactly one warning for the failed page.
    QCOMPARE(messages.asked.size(), 1);
    QCOMPARE(messages.asked.first().title, QStringLiteral("Unable to open the page"));
    QCOMPARE(messages.asked.first().icon, QMessageBox::Warning);

    // A page nobody built yet: logged, nothing shown, nothing changes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("No page is available for .*IUnbuiltDeskPage")));
    // The warning announced above is also required: ignoreMessage fails the test if it does not
    // arrive. The count of one below still comes from the broken page.
    window->changePage(typeid(IUnbuiltDeskPage), {}, std::nullopt, true, std::nullopt);
    QCOMPARE(pageOf<IFirstDeskPage>(*window), first);
    QCOMPARE(messages.asked.size(), 1);

    // The window still navigates.
    window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, std::nullopt);
    QVERIFY(pageOf<ISecondDeskPage>(*window));
}

void tst_MainWindow::refusedPageIsIgnored()
{
    openSession(Clerk);
    auto* dashboard = pageOf<common::IDashboardPage>(*window);
    QVERIFY(dashboard);
    // Clerk may open neither of these two pages. Both requests are dropped without a message, and
    // the dashboard stays the very same object.
    window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, std::nullopt);
    window->changePage(typeid(IVaultPage), {}, std::nullopt, true, std::nullopt);
    QCOMPARE(pageOf<common::IDashboardPage>(*window), dashboard);
    QVERIFY(messages.asked.isEmpty());
    // A permitted page opens straight afterwards, so the refused requests have left nothing
    // pending.
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    QVERIFY(pageOf<IFirstDeskPage>(*window));
}

void tst_MainWindow::busyPageDefersASwitchButNoClose()
{
    openSession(Warden);
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    auto* first = pageOf<IFirstDeskPage>(*window);
    // While the page is busy, a switch is kept until the page is free. One switch is kept at a
    // time: the second request below does not replace the first.
    first->setBusy(true);

    window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, std::nullopt);
    // Ignored while the switch waits.
    window->changePage(typeid(common::IDashboardPage), {}, std::nullopt, true, std::nullopt);
    QCOMPARE(pageOf<IFirstDeskPage>(*window), first);
    // The kept switch runs inside this call, since the second page is looked up without a turn of
    // the event loop in between.
    first->setBusy(false);
    auto* second = pageOf<ISecondDeskPage>(*window);
    QVERIFY(second);

    // A close is an end, as a signal's: asked for at once, whatever the page still does.
    QSignalSpy closing(window->signalObject(), &client::core::details::IMainWindowMeta::closeWindowRequested);
    second->setBusy(true);
    // close() returns false because the window refuses the event and emits closeWindowRequested
    // instead. Whoever receives the signal decides what happens.
    QVERIFY(!window->widget()->close());
    QCOMPARE(closing.count(), 1);
    // The close was already asked for while the page was busy, so the end of the task must not ask
    // a second time.
    second->setBusy(false);
    QCOMPARE(closing.count(), 1);
    // The window never closes itself.
    QVERIFY(window->widget()->isVisible());
    // Each attempt to close asks again, which makes two requests in all.
    QVERIFY(!window->widget()->close());
    QCOMPARE(closing.count(), 2);
}

void tst_MainWindow::aCloseWhileASwitchWaitsIsAskedAfterIt_data()
{
    QTest::addColumn<bool>("switched");
    QTest::newRow("the switch taken") << true;
    QTest::newRow("the switch dropped, as after a refused save") << false;
}

// The operator closes the window while a switch waits for the busy page: the close is not forgotten but asked once the
// page's task has ended, whatever became of the switch.
void tst_MainWindow::aCloseWhileASwitchWaitsIsAskedAfterIt()
{
    QFETCH(bool, switched);
    openSession(Warden);
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    auto* first = pageOf<IFirstDeskPage>(*window);
    first->setBusy(true);
    window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, std::nullopt);
    QSignalSpy closing(window->signalObject(), &client::core::details::IMainWindowMeta::closeWindowRequested);
    // Here a switch is already waiting, so the close is held back and nothing is asked yet.
    // Without a waiting switch it would be asked at once, as busyPageDefersASwitchButNoClose
    // shows.
    QVERIFY(!window->widget()->close());
    QCOMPARE(closing.count(), 0);

    // Two ways for the wait to end: the page becomes free and the switch is made, or the switch is
    // cancelled while the page is still busy.
    if (switched)
        first->setBusy(false);
    else
        window->cancelDeferredPageAction();
    // The held close is asked in a later turn, hence the wait. Just one request may come out of it
    // in either row.
    QTRY_COMPARE(closing.count(), 1);
    QCOMPARE(pageOf<ISecondDeskPage>(*window) != nullptr, switched);
    if (!switched) {
        // The page was asked whether it may be left once for the switch and once for the close.
        QCOMPARE(first->leaveAsked, 2);
        first->setBusy(false);
    }
}

void tst_MainWindow::aDeferredSwitchWaitsForTheModalWindows_data()
{
    QTest::addColumn<bool>("questionOverTheDialog");
    QTest::addColumn<bool>("mayLeaveAfter");
    QTest::newRow("a dialog of the page") << false << true;
    QTest::newRow("a question over the dialog") << true << true;
    QTest::newRow("the dialog left changes on the page") << false << false;
}

// The busy page's task ends while a dialog it owns is open: the switch waited
// for once deleted the page, and the open dialog with it. It waits until the
// last modal window has closed, and the page, which the dialog may have
// changed, is asked again.
void tst_MainWindow::aDeferredSwitchWaitsForTheModalWindows()
{
    QFETCH(bool, questionOverTheDialog);
    QFETCH(bool, mayLeaveAfter);
    openSession(Warden);
    window->changePage(typeid(IFirstDeskPage), {}, std::nullopt, true, std::nullopt);
    auto* first = pageOf<IFirstDeskPage>(*window);
    first->setBusy(true);
    window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, std::nullopt);
    // The page was asked when the switch was requested and agreed, so from here on the switch
    // waits only because the page is busy.
    QCOMPARE(first->leaveAsked, 1);
    // Uses show() and not exec(), so the test keeps control while the dialog is open. The parent
    // owns the dialog, and QPointer turns null if the page is deleted and takes the dialog along,
    // where a raw pointer would dangle.
    const auto openModal = [](QWidget* parent) {
        QPointer<QDialog> dialog(new QDialog(parent));
        dialog->setModal(true);
        dialog->show();
        return dialog;
    };
    const QPointer<QDialog> dialog = openModal(first);
    // The question is a child of the dialog, so two modal windows are stacked and closing the
    // upper one still leaves a modal window open.
    const QPointer<QDialog> question = questionOverTheDialog ? openModal(dialog) : nullptr;
    QTRY_COMPARE(QApplication::activeModalWidget(), question ? question.data() : dialog.data());

    first->setBusy(false);
    // Gives a switch made too early the chance to run, so that the checks below would notice it.
    QCoreApplication::processEvents();
    QCOMPARE(pageOf<IFirstDeskPage>(*window), first);
    QVERIFY(dialog && dialog->isVisible());
    if (question) {
        // With the dialog modal again, the switch has to go on waiting: one closed window is not
        // enough.
        question->close();
        QTRY_COMPARE(QApplication::activeModalWidget(), dialog.data());
        QCoreApplication::processEvents();
        QCOMPARE(pageOf<IFirstDeskPage>(*window), first);
    }
    // Set before the last dialog closes, because that is when the page is asked again. Its earlier
    // consent no longer counts.
    first->mayLeave = mayLeaveAfter;
    dialog->close();

    if (mayLeaveAfter) {
        QTRY_VERIFY(pageOf<ISecondDeskPage>(*window));
    } else {
        // The second question is answered with no, so the switch is dropped and the page stays.
        // The count goes from 1 to 2.
        QTRY_COMPARE(first->leaveAsked, 2);
        QCOMPARE(pageOf<IFirstDeskPage>(*window), first);
        // No longer waiting: the next road is taken.
        first->mayLeave = true;
        window->changePage(typeid(ISecondDeskPage), {}, std::nullopt, true, std::nullopt);
        QVERIFY(pageOf<ISecondDeskPage>(*window));
    }
}

void tst_MainWindow::logOutRequest_data()
{
    QTest::addColumn<bool>("pageMayBeLeft");
    QTest::addColumn<bool>("taskRunning");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("requested");
    // The column asked counts the questions about running tasks, and requested counts the
    // logoutRequested signals. A page that may not be left stops the log-out without a question; a
    // running task brings up one question, and just the answer Yes lets the log-out go on.
    QTest::newRow("nothing in the way") << true << false << QMessageBox::Yes << 0 << 1;
    QTest::newRow("page keeps its changes") << false << false << QMessageBox::Yes << 0 << 0;
    QTest::newRow("task running, cancel it") << true << true << QMessageBox::Yes << 1 << 1;
    QTest::newRow("task running, keep it") << true << true << QMessageBox::No << 1 << 0;
}

void tst_MainWindow::logOutRequest()
{
    QFETCH(bool, pageMayBeLeft);
    QFETCH(bool, taskRunning);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, asked);
    QFETCH(int, requested);
    openSession(Warden);
    // Set before the click, since the question is asked and answered while the click is being
    // handled; the counts are read directly after it.
    questionAnswer = answer;
    pageOf<common::IDashboardPage>(*window)->mayLeave = pageMayBeLeft;
    const auto tasks = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    // Stays in progress until open() is called, so the task cannot finish by chance before the
    // button is clicked. It enters the registry just in the rows with a running task.
    GatedTask export_(*client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>());
    if (taskRunning) {
        tasks->addTask(export_.task, QStringLiteral("Export"), {}, {}, {}, {}, true, true, std::nullopt);
        // The registry counts the task with some delay, and a click before that would find nothing
        // running.
        QTRY_COMPARE(tasks->countInProgressTasks(), 1);
    }
    QSignalSpy logout(window->signalObject(), &client::core::details::IMainWindowMeta::logoutRequested);

    QTest::mouseClick(window->widget()->findChild<QPushButton*>(QStringLiteral("logoutButton")), Qt::LeftButton);

    QCOMPARE(questions.asked.size(), asked);
    if (asked)
        QCOMPARE(questions.asked.first().title, QStringLiteral("Background tasks running"));
    QCOMPARE(logout.count(), requested);
    // Lets the task end before cleanup closes the session.
    export_.open();
}

void tst_MainWindow::passwordDialog_data()
{
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("logouts");
    // Refusing a forced change logs the operator out. Changing the password, or cancelling a
    // dialog he opened himself, does not.
    QTest::newRow("forced, refused") << true << int(QDialog::Rejected) << 1;
    QTest::newRow("forced, changed") << true << int(QDialog::Accepted) << 0;
    QTest::newRow("settings button, cancelled") << false << int(QDialog::Rejected) << 0;
}

void tst_MainWindow::passwordDialog()
{
    QFETCH(bool, forced);
    QFETCH(int, answer);
    QFETCH(int, logouts);
    openSession(Warden);
    passwordDialogRecord().answer = answer;
    QSignalSpy logout(window->signalObject(), &client::core::details::IMainWindowMeta::logoutRequested);
    if (forced)
        window->changePassword(QStringLiteral("typed-at-log-in"), true, false);
    else
        QTest::mouseClick(window->widget()->findChild<QPushButton*>(QStringLiteral("adminPreferencesButton")),
                          Qt::LeftButton);
    // Never opened inside the caller.
    QCOMPARE(passwordDialogRecord().opened, 0);

    // The dialog opens in a later turn of the event loop, both after the call and after the click.
    QTRY_COMPARE(passwordDialogRecord().opened, 1);
    const PasswordDialogRecord& record = passwordDialogRecord();
    QCOMPARE(record.title, QStringLiteral("Operator settings"));
    QVERIFY(record.modal);
    // A missing argument and an empty one look the same here, since both convert to an empty
    // string. EmailStart below is compared as a QVariant and therefore has to be present with the
    // value false.
    QCOMPARE(record.arguments.value(QStringLiteral("OldPassword")).toString(),
             forced ? QStringLiteral("typed-at-log-in") : QString());
    QCOMPARE(record.arguments.value(QStringLiteral("EmailStart")), QVariant(false));
    // The argument itself marks the forced change: opened from the button, the dialog does not get
    // it at all.
    QCOMPARE(record.arguments.contains(QStringLiteral("MustChangePassword")), forced);
    QCOMPARE(logout.count(), logouts);
}

void tst_MainWindow::socketMessage_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QList<unsigned short>>("ports");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ending");
    QTest::newRow("every socket listens") << Warden << QList<unsigned short>{} << QString() << QString();
    // The message ends with the failed ports, at most two of them: 5000, 5001 and 5002 end in the
    // same text as 5000 and 5001. Clerk gets another title and no port numbers. An empty title
    // stands for no message.
    QTest::newRow("one port") << Warden << QList<unsigned short>{5000} << "Socket error"
                              << "\n(UDP: 5000)";
    QTest::newRow("two ports") << Warden << QList<unsigned short>{5000, 5001} << "Socket error"
                               << "\n(UDP: 5000, UDP: 5001)";
    QTest::newRow("the third is not shown") << Warden << QList<unsigned short>{5000, 5001, 5002} << "Socket error"
                                            << "\n(UDP: 5000, UDP: 5001)";
    QTest::newRow("operator without the settings")
        << Clerk << QList<unsigned short>{5000, 5001} << "Communication error"
        << "Please contact your administrator for help.";
}

void tst_MainWindow::socketMessage()
{
    QFETCH(QString, operatorName);
    QFETCH(QList<unsigned short>, ports);
    QFETCH(QString, title);
    QFETCH(QString, ending);
    openSession(operatorName);
    ProbeWindow probe(nullptr);
    // The window first finishes starting, and the list is cleared after that, so what the checks
    // find comes from the call below.
    QTRY_VERIFY(probe.currentPage());
    messages.asked.clear();

    // ignoreMessage has to be set before the call and fails the test if the warning does not come,
    // so it is left out when there are no ports to report.
    if (!ports.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "Server socket error.");
    probe.showSocketErrorMessage(ports);

    if (title.isEmpty()) {
        QVERIFY(messages.asked.isEmpty());
        return;
    }
    QCOMPARE(messages.asked.size(), 1);
    QCOMPARE(messages.asked.first().title, title);
    // Just the ending is fixed, which leaves the wording before it free. The whole text is printed
    // on failure.
    QVERIFY2(messages.asked.first().text.endsWith(ending), qPrintable(messages.asked.first().text));
}

void tst_MainWindow::languageChange_data()
{
    QTest::addColumn<bool>("withValue");
    QTest::addColumn<QLocale::Language>("chosen");
    QTest::addColumn<int>("shown");
    // The session and the kept value start with English, so choosing Hungarian is a change and
    // choosing English is not. With no kept value there is no message for Hungarian either.
    QTest::newRow("another language") << true << QLocale::Hungarian << 1;
    QTest::newRow("the same language") << true << QLocale::English << 0;
    QTest::newRow("no language kept") << false << QLocale::Hungarian << 0;
}

void tst_MainWindow::languageChange()
{
    QFETCH(bool, withValue);
    QFETCH(QLocale::Language, chosen);
    QFETCH(int, shown);
    openSession(Warden);
    QLocale::Language language = QLocale::English;
    // Declared after the variable it points to and so destroyed before it.
    ProbeWindow probe(withValue ? &language : nullptr);
    QTRY_VERIFY(probe.currentPage());
    messages.asked.clear();

    probe.setLanguage(chosen);

    QCOMPARE(messages.asked.size(), shown);
    // The choice is written through the pointer without waiting for the message. With a null
    // pointer the variable is out of reach and remains English.
    QCOMPARE(language, withValue ? chosen : QLocale::English);
    if (shown)
        QCOMPARE(messages.asked.first().icon, QMessageBox::Information);
}

void tst_MainWindow::infoBarsAcknowledgedAcrossSessions()
{
    // What an earlier session stored for the operator.
    const QString key = client::InfoBar::getInfoBarKey(typeid(IFirstDeskPage), QStringLiteral("hint"));
    // A separate log-in of the same operator writes the preference before the session under test
    // opens, as an earlier session would have done.
    const common::CallerContext earlier = contextOf(resultOf(
        facade<common::IAuthenticationService>()->login(Warden, Password, QStringLiteral("English"), std::nullopt)));
    // failureOf gives an empty text when the call succeeded, so a failure shows its reason in the
    // comparison.
    QCOMPARE(failureOf(facade<common::ISettingsService>()->setAdminViewPreference(
                 earlier, key, db::ViewPreferencePreferenceType::InfoBar, QStringLiteral("1,,3"))),
             QString());

    openSession(Warden);
    // The stored text "1,,3" splits at the commas into "1", an empty entry and "3". The empty
    // entry counts as 0, so 0, 1 and 3 are acknowledged and 2 is not.
    for (int index : {1, 0, 3})
        QVERIFY(window->isInfoAcknowledged(typeid(IFirstDeskPage), QStringLiteral("hint"), index));
    QVERIFY(!window->isInfoAcknowledged(typeid(IFirstDeskPage), QStringLiteral("hint"), 2));

    // Takes effect at once in the same session. The entry is bound to the page type, the name and
    // the index together, so another index or another name on the same page remains
    // unacknowledged.
    window->acknowledgeInfo(typeid(ISecondDeskPage), QStringLiteral("hint"), 2);
    QVERIFY(window->isInfoAcknowledged(typeid(ISecondDeskPage), QStringLiteral("hint"), 2));
    QVERIFY(!window->isInfoAcknowledged(typeid(ISecondDeskPage), QStringLiteral("hint"), 0));
    QVERIFY(!window->isInfoAcknowledged(typeid(ISecondDeskPage), QStringLiteral("other"), 2));
}

void tst_MainWindow::headerColourFollowsAlertsAndCycle()
{
    openSession(Warden);
    MainWindow& main = windowOf(*window);
    const QColor normal(QStringLiteral("#5473B5"));
    QSignalSpy alerts(window->signalObject(), &client::core::details::IMainWindowMeta::alertsChanged);

    main.startHeaderColorCycle();
    QVERIFY(main.isHeaderColorCycling());
    QTRY_VERIFY(main.headerColor() != normal);
    // Starting again while the cycle runs does not toggle it off.
    main.startHeaderColorCycle();
    QVERIFY(main.isHeaderColorCycling());

    // An alert change ends the cycle; with no alert held the header goes
    // back to the normal colour from wherever the cycle left it.
    auto alert = std::make_shared<common::EventProjection>();
    // The door's id is what alertsChanged passes on, so the 7 is expected as its argument below.
    alert->doorId = 7;
    main.onAlertsChanged(alert);
    QVERIFY(!main.isHeaderColorCycling());
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(alerts.first().first().toInt(), 7);
    // The colour returns over time and not in one step, so it has to be waited for. The style
    // sheet carries the same colour in decimal: #5473B5 is 84, 115, 181.
    QTRY_COMPARE(main.headerColor(), normal);
    auto* top = main.findChild<QFrame*>(QStringLiteral("topWrapper"));
    QCOMPARE(top->styleSheet(), QStringLiteral("#topWrapper {background-color: rgb(84, 115, 181);}"));

    // Already at its colour: announced, nothing animated.
    main.onAlertsChanged(std::make_shared<common::EventProjection>());
    // A projection with nothing filled in is announced too, with 0 as its door. The colour is
    // compared without waiting, because it should not move.
    QCOMPARE(alerts.last().first().toInt(), 0);
    QCOMPARE(main.headerColor(), normal);
}

void tst_MainWindow::windowShortcuts()
{
    openSession(Warden);
    QWidget* widget = window->widget();
    // Shortcuts reach just the active window, and the window system may take a while to activate
    // it.
    QApplication::setActiveWindow(widget);
    QVERIFY(QTest::qWaitForWindowActive(widget));
    QSignalSpy search(&windowOf(*window), &MainWindow::globalSearch);

    QTest::keyClick(widget, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(search.count(), 1);
    // Checked before the sequence, so that the cycle seen below can come from nothing but the
    // three key chords.
    QVERIFY(!windowOf(*window).isHeaderColorCycling());
    QTest::keySequence(widget, QKeySequence(QStringLiteral("Ctrl+Shift+G, Ctrl+Shift+A, Ctrl+Shift+Y")));
    QVERIFY(windowOf(*window).isHeaderColorCycling());
}

void tst_MainWindow::tablesShareColumnWeights()
{
    openSession(Warden);
    // Local to the test, so the tables are destroyed before cleanup closes the window they are
    // registered with.
    client::core::SizeableTableView people;
    client::core::SizeableTableView morePeople;
    client::core::SizeableTableView doors;
    // The table name makes the group: the two named people should share their column weights, and
    // doors should not be touched.
    people.setTableName(QStringLiteral("people"), {1, 1});
    morePeople.setTableName(QStringLiteral("people"), {1, 1});
    doors.setTableName(QStringLiteral("doors"), {1, 1});
    for (auto* table : {&people, &morePeople, &doors})
        window->registerSizeableTable(table);
    QSignalSpy relayed(&windowOf(*window), &MainWindow::resizeTableEvent);

    // Stands for a column being resized. The sender's own weights are still 1 and 1 at this point,
    // so it too has to receive the new ones through the window.
    emit people.weightingChanged(QStringLiteral("people"), {1, 3});

    QCOMPARE(relayed.count(), 1);
    // The ratio 3 to 1 is compared and not the single values, so a table may scale its weights.
    for (auto* table : {&people, &morePeople})
        QCOMPARE(table->getWeights().value(1) / table->getWeights().value(0), 3.0f);
    QCOMPARE(doors.getWeights().value(1), doors.getWeights().value(0));
}

void tst_MainWindow::uploadRequestWithModifier_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("messageCount");
    // Nothing to upload is only logged.
    QTest::newRow("administrator, nothing waits") << Warden << false << 0;
    QTest::newRow("administrator, a controller waits") << Warden << true << 1;
    QTest::newRow("operator without uploads") << Clerk << true << 0;
}

void tst_MainWindow::uploadRequestWithModifier()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, waiting);
    QFETCH(int, messageCount);
    const auto store = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
    // The store outlives the sessions, so the controller is created once, in the first row that
    // needs it, and is still there for Clerk's row. The row in which nothing waits must therefore
    // come before the other two. The controller is stored before the log-in, so the session finds
    // it from the start.
    if (waiting && store->getAll(db::EntityType::ACU, common::EntityQueryMethod::Current).isEmpty()) {
        // A new controller waits for its settings.
        auto acu = std::static_pointer_cast<db::ACU>(store->create(db::EntityType::ACU));
        acu->setName(QStringLiteral("North"));
        acu->setSerial(QStringLiteral("AB-0100"));
        store->persist(db::EntityType::ACU, acu);
    }
    openSession(operatorName);
    auto* dashboard = pageOf<common::IDashboardPage>(*window);
    QTest::keyPress(window->widget(), Qt::Key_Control, Qt::ControlModifier);
    // The simulated key press must also show in the application's modifier state, otherwise the
    // request below would count as an ordinary one.
    QVERIFY(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);

    window->changePage(typeid(client::core::UploadMenu), {}, std::nullopt, true, std::nullopt);

    // Released after the request, so that the modifier is held for the whole changePage call.
    QTest::keyRelease(window->widget(), Qt::Key_Control);
    // Requested, not opened: the page stays and the answer is a message.
    QCOMPARE(pageOf<common::IDashboardPage>(*window), dashboard);
    // An expected count of zero would be met at once, so a message that comes late and wrongly
    // gets time to appear first.
    if (!messageCount)
        QTest::qWait(200);
    QTRY_COMPARE(messages.asked.size(), messageCount);
    // Either title will do: the check is that the operator gets an answer, not that the upload
    // could be requested.
    if (messageCount)
        QVERIFY2(
            QStringList({"Upload requested", "Unable to request an upload"}).contains(messages.asked.first().title),
            qPrintable(messages.asked.first().title));
}

void tst_MainWindow::styleSheetsColourTheBars()
{
    openSession(Warden);
    const auto loader = client::InjectorHelper::getInstance()->get<client::core::IStylesheetLoader>();
    QString styleSheet;
    const auto connection =
        connect(loader->signalObject(), &client::core::details::IStylesheetLoaderMeta::setApplicationStylesheet,
                [&](const QString& text) { styleSheet = text; });
    // The style sheet is delivered during this call, as the text is used without waiting.
    loader->initStyleSheets();
    // The loader is shared by all sessions and outlives this test, while the lambda writes to a
    // local variable. The connection must not survive the function.
    disconnect(connection);
    QVERIFY(styleSheet.contains(QLatin1String("sideBarWrapper")));
    qApp->setStyleSheet(styleSheet);
    // The task strip hides while no task runs: something to give the back
    // of the side bar a size.
    auto* filler = new QLabel;
    filler->setMinimumSize(20, 20);
    // The side bar takes over the label, so it goes with the window.
    windowOf(*window).addToSideBar(filler, client::BarPosition::Back);
    QCoreApplication::processEvents();

    const QMap<QString, QColor> expected{{"sideBarWrapper", QColor("#323b3e")},
                                         {"sideBarBackPosition", QColor("#1E3244")},
                                         {"bottomWrapper", QColor("#222425")},
                                         {"pageWrapper", QColor("#DBD6DD")}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        auto* frame = window->widget()->findChild<QFrame*>(it.key());
        QVERIFY(frame);
        // The bar's own background, without what lies on it.
        const QList<QWidget*> children = frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            child->hide();
        // Reads the pixel next to the upper left corner, so the frame needs a size of at least two
        // by two, which the filler gives to the back of the side bar.
        QCOMPARE(frame->grab().toImage().pixelColor(1, 1), it.value());
        // Shown again before the next frame is grabbed, because one of the expected frames may lie
        // inside another.
        for (QWidget* child : children)
            child->show();
    }
    // The style sheet was set on the whole application and would otherwise colour whatever is
    // shown next.
    qApp->setStyleSheet(QString());
}

// Creates the application object and runs the private slots of the class. The class is declared in
// this source file, so its generated meta-object code has to be included below.
QTEST_MAIN(tst_MainWindow)

#include "tst_MainWindow.moc"
