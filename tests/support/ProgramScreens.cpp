#include "ProgramScreens.h"

#include "ContainerWindowServices.h"
#include "ScreenClicks.h"
#include "StubComponents.h"

#include "injection/ClientModuleProvider.h"
#include "mainwindow/MainWindow.h"
#include "openers/AlertsManager.h"
#include "registration/Registrations.h"

#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/details/IMainWindowMeta.h"
#include "ui/MenuRegistry.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/dto/LoginResponse.h"
#include "sarvik/db/Event.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;

namespace fixtures {

namespace {

// The main window's start and a page's construction on a loaded machine.
constexpr int Patience = 30000;

QWidget* pageWidget(client::core::IMainWindow& window)
{
    return dynamic_cast<QWidget*>(window.currentPage().get());
}

// The program's event loop deletes the page left before the window lays out
// the next; a click from a test would leave both in the page area for a
// while, and the window would widen to hold them side by side.
void clickAndLetThePageLeftGo(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

ProgramScreens::ProgramScreens(ScreenFixture& screens) : screens(screens) {}

ProgramScreens::~ProgramScreens()
{
    closeMainWindow();
}

void ProgramScreens::start()
{
    screens.startProgram([](sauce::Binder& binder) { client::ClientModuleProvider()(binder); });
    registerRows();
    // Until the program has a dashboard, the main window opens (and the
    // logo leads to) a stand-in.
    auto& pages = client::UIFactory::pageBindings;
    if (!pages.count(typeid(common::IDashboardPage)))
        pages[typeid(common::IDashboardPage)] = [](const qorb::any&) {
            return static_cast<common::IPageBase*>(new stubs::Page<common::IDashboardPage>);
        };
    manual.emplace();
}

void ProgramScreens::stop()
{
    closeMainWindow();
    // An error box nobody answered (a load refused on the way) goes as the
    // operator would close it, before the run ends.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(top))
            top->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    manual.reset();
    screens.stop();
    clearRows();
}

backend::DeviceSimulator& ProgramScreens::simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

void ProgramScreens::installSite(const char* scenarioJson)
{
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(scenarioJson).object());
    backend::ScenarioInstallation::install(screens.store(), scenario);
    for (const auto& controller : scenario.controllers)
        simulator().addController(controller.network);
}

bool ProgramScreens::alertsFollowTheStore()
{
    const auto manager = std::dynamic_pointer_cast<client::core::AlertsManager>(
        client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>());
    return manager && QTest::qWaitFor([&] { return manager->isFollowing(); }, Patience);
}

int ProgramScreens::forceDoorOpen(const QString& serial, int door, backend::ManualClock& clock)
{
    if (!alertsFollowTheStore())
        return 0;
    clock.advance(1000);
    if (!simulator().raiseLiveEvent({serial, backend::DeviceGateway::LiveEventKind::ForcedOpen, door, 0, clock.now()}))
        return 0;
    if (!screens.devicesWritten())
        return 0;
    int forced = 0;
    for (const auto& event : screens.stored<db::Event>())
        if (event->getIsAlert() && event->getDoorId() == door && event->getCode() == db::EventCode::AlertEvent300)
            forced = std::max(forced, event->getId());
    return forced;
}

client::core::IMainWindow* ProgramScreens::openMainWindow(const QString& operatorName)
{
    closeMainWindow();
    const common::LoginResponse response = TwoOperatorBackend::logIn(operatorName);
    client::InjectorHelper* injector = client::InjectorHelper::getInstance();
    injector->enterSessionScope();
    injector->get<client::core::IAuthContext>()->initialize(response.token_, response.loginName_, response.groupName_,
                                                            response.fullName_, response.externalId_, response.ldapId_);
    // As the program enters a session: the filters' cache starts loading.
    injector->get<client::core::IFilterCacheClientService>()->initialize();
    window = injector->get<client::core::IMainWindow>();
    QSignalSpy initialized(window->signalObject(), &client::core::details::IMainWindowMeta::initializationFinished);
    if (!initialized.wait(Patience)) {
        QTest::qFail("The main window did not initialise", __FILE__, __LINE__);
        return nullptr;
    }
    // The after-login sequence ends in the turn after initialisation.
    QCoreApplication::processEvents();
    return window.get();
}

void ProgramScreens::closeMainWindow()
{
    if (!window)
        return;
    auto* injector = client::InjectorHelper::getInstance();
    const common::CallerContext session = injector->get<client::core::IAuthContext>()->getCallerContext();
    // The page holds the window: let go of it first, as the program does on
    // logging out, or both outlive the session and later turns of its tasks
    // reach them.
    window->clearCurrentPage();
    window.reset();
    injector->exitScope();
    // The page's deletion lets go of the window, whose own is posted then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The editors that went sent the release of their locks on its way: the
    // next session, or another operator's, finds them free once it landed.
    backend::StoreEntityService& store = screens.store();
    backend::ResourceLockStore locks(store.connections(), store.transactions(), backend::systemClock());
    if (!QTest::qWaitFor([&] { return locks.typesHeldBy({session.token, {}}).isEmpty(); }, Patience))
        QTest::qFail("The closed window's editing locks were not released", __FILE__, __LINE__);
}

QWidget* ProgramScreens::openMenu(const QString& mainMenu, const QString& item)
{
    if (!window) {
        QTest::qFail("No main window is open", __FILE__, __LINE__);
        return nullptr;
    }
    QWidget* frame = window->widget();
    // The menu is disabled while a page switch or a busy page finishes.
    QPushButton* main = nullptr;
    (void)QTest::qWaitFor([&] { return (main = menuItem(frame, "main-menu", mainMenu)) != nullptr; }, Patience);
    if (!main) {
        QTest::qFail(qPrintable(QStringLiteral("No enabled main menu \"%1\"").arg(mainMenu)), __FILE__, __LINE__);
        return nullptr;
    }
    // Watched, not compared by address: the next page may be made where the page left was.
    const QPointer<QWidget> beforeMain = pageWidget(*window);
    clickAndLetThePageLeftGo(main);
    // The main menu opens its first page the operator may open; the item's
    // button then opens a page of its own. A click on the item while that
    // first switch runs would be lost.
    (void)QTest::qWaitFor([&] { return pageWidget(*window) && pageWidget(*window) != beforeMain; }, Patience);
    QPushButton* sub = nullptr;
    (void)QTest::qWaitFor([&] { return (sub = menuItem(frame, "side-menu", item)) != nullptr; }, Patience);
    if (!sub) {
        QTest::qFail(qPrintable(QStringLiteral("No enabled item \"%1\" in \"%2\"").arg(item, mainMenu)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    const QPointer<QWidget> before = pageWidget(*window);
    clickAndLetThePageLeftGo(sub);
    (void)QTest::qWaitFor([&] { return pageWidget(*window) && pageWidget(*window) != before; }, Patience);
    QWidget* page = pageWidget(*window);
    if (!page || page == before) {
        QTest::qFail(qPrintable(QStringLiteral("\"%1\" > \"%2\" opened no page").arg(mainMenu, item)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    return page;
}

common::IPageBase* ProgramScreens::openLoadedPage(const QString& operatorName, const QString& mainMenu,
                                                  const QString& item,
                                                  const std::function<bool(common::IPageBase*)>& isPage)
{
    if (!openMainWindow(operatorName) || !openMenu(mainMenu, item))
        return nullptr;
    const auto current = [this, &isPage]() -> common::IPageBase* {
        common::IPageBase* page = window ? window->currentPage().get() : nullptr;
        return page && isPage(page) ? page : nullptr;
    };
    if (!QTest::qWaitFor([&] { return current() && current()->isInitialized(); }, Patience))
        return nullptr;
    // A form built on a page already shown shows its children one queued call later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return current();
}

void ProgramScreens::registerRows()
{
    using namespace sarvik::client;
    registerDialogBindings();
    registerDockableWidgetBindings();
    registerPageBindings();
    registerTabBindings();
    // The menu is filled once per process, as the program fills it; a
    // second start in one process reuses it.
    if (core::MenuRegistry::getMainMenus().empty())
        registerMainMenus();
    // Dialogs ask the factory for the window they belong to, as in the program.
    registerWindowServices();
}

void ProgramScreens::clearRows()
{
    using sarvik::client::UIFactory;
    UIFactory::dialogBindings.clear();
    UIFactory::dockableWidgetBindings.clear();
    UIFactory::pageBindings.clear();
    UIFactory::tabBindings.clear();
    dropWindowServices();
}

} // namespace fixtures
