// A door forced open at a simulated controller, as the warden meets it in
// the program: the backend stores and announces the alert, and the
// monitoring dock, the main window's alert counter and the dashboard's
// alerts tile all show it; one card's dismissal clears all three. A dock of
// a stored profile shows the alert only when the profile pins its alerts.
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "ui/PageContainerWidget.h"
#include "helpers/ClientClock.h"
#include "injection/InjectorHelper.h"
#include "monitor/AlertsDashboardWidget.h"
#include "monitor/DashboardPageVexa.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/MonitoringWidgetVexa.h"
#include "monitoring/AlertWidget.h"
#include "monitoring/MonitorAlertCard.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/MonitorProfileDefaultView.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;

namespace {

constexpr int Patience = 20000;
const QString Serial = QStringLiteral("FD-1");
const QString MonitorMenu = QStringLiteral("Monitor");
const char* Installation = R"({"controllers": [{"serial": "FD-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1]}]}]})";

std::shared_ptr<client::core::IAlertsManager> alerts()
{
    return client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
}

// The visible cards of the event in the widget; with hidden ones too.
int cardsOf(QWidget* widget, int eventId, bool hiddenToo = false)
{
    int found = 0;
    for (auto* card : widget->findChildren<client::MonitorAlertCard*>())
        found += card->getEventId() == eventId && (hiddenToo || card->isVisible());
    return found;
}

client::MonitoringWidgetVexa* windowDock()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<client::PageContainerWidget*>(top) && top->isVisible())
            if (auto* dock = top->findChild<client::MonitoringWidgetVexa*>())
                return dock;
    return nullptr;
}

} // namespace

class tst_ForcedDoorAlert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aForcedDoorShowsEverywhereAndOneDismissalClearsIt();
    void aProfileDockShowsItsDoorsAlertsOnlyWhenItPinsThem_data();
    void aProfileDockShowsItsDoorsAlertsOnlyWhenItPinsThem();

private:
    // The id of the newest alert stored for the door, once the door was forced.
    int forceFront();
    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    // Fresh alerts: the clock starts now and only the test moves it.
    std::shared_ptr<backend::ManualClock> clock =
        std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    int front = 0;
};

void tst_ForcedDoorAlert::initTestCase()
{
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    if (!screens.isStarted())
        return;
    program.installSite(Installation);
    for (const auto& door : screens.stored<db::Door>())
        if (door->getName() == QLatin1String("Front"))
            front = door->getId();
    QVERIFY(front > 0);
}

void tst_ForcedDoorAlert::cleanupTestCase()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QPointer<QWidget> window(top);
        if (qobject_cast<client::PageContainerWidget*>(top) && top->isVisible())
            QTRY_VERIFY_WITH_TIMEOUT(!window || window->close(), Patience);
    }
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_ForcedDoorAlert::aForcedDoorShowsEverywhereAndOneDismissalClearsIt()
{
    auto* page =
        program.openLoadedPage<client::MonitoringPageVexa>(fixtures::Warden, MonitorMenu, QStringLiteral("Monitoring"));
    QVERIFY(page);
    // Wide enough for a row of alert cards.
    QWidget* window = program.mainWindow()->widget();
    window->resize(1600, 900);
    auto* counter = window->findChild<client::AlertWidget*>();
    QVERIFY(counter);
    QVERIFY(!counter->isVisible());
    QCOMPARE(alerts()->alertCount(), 0);

    const int forced = forceFront();
    QVERIFY(forced > 0);

    // (a) the page's dock, (b) the counter.
    QTRY_COMPARE_WITH_TIMEOUT(cardsOf(page->dock()->widget(), forced), 1, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(counter->isVisible(), Patience);
    QCOMPARE(alerts()->alertCount(), 1);

    // The dock in its own window keeps watch while the dashboard is shown.
    SCREEN_CHILD(QPushButton, inWindow, page->dock()->widget(), "openInWindowButton2");
    QTest::mouseClick(inWindow, Qt::LeftButton);
    client::MonitoringWidgetVexa* dock = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dock = windowDock()) != nullptr, Patience);
    dock->window()->resize(1600, 900);
    QTRY_COMPARE_WITH_TIMEOUT(cardsOf(dock, forced), 1, Patience);

    // (c) the dashboard's alerts tile.
    QVERIFY(program.openMenu(MonitorMenu, QStringLiteral("Dashboard")));
    client::DashboardPageVexa* dashboard = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (dashboard = dynamic_cast<client::DashboardPageVexa*>(program.mainWindow()->currentPage().get()))
            && dashboard->isInitialized(),
        Patience);
    auto* tile = dashboard->findChild<client::AlertsDashboardWidget*>();
    QVERIFY(tile);
    // The tile builds its labels once it has loaded.
    QLabel* tileCount = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tileCount = tile->findChild<QLabel*>(QStringLiteral("alertCountLabel"))) != nullptr,
                             Patience);
    QTRY_COMPARE_WITH_TIMEOUT(tileCount->text(), QStringLiteral("1"), Patience);
    QVERIFY(counter->isVisible());

    // One card's dismissal clears the card, the counter and the tile.
    client::MonitorAlertCard* card = nullptr;
    for (auto* each : dock->findChildren<client::MonitorAlertCard*>())
        if (each->getEventId() == forced && each->isVisible())
            card = each;
    QVERIFY(card);
    SCREEN_CHILD(QPushButton, dismiss, card, "dismissButton");
    QTest::mouseClick(dismiss, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(cardsOf(dock, forced), 0, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!counter->isVisible(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(tileCount->text(), QStringLiteral("0"), Patience);
    QCOMPARE(alerts()->alertCount(), 0);
    for (const auto& alert : alerts()->getAllAlerts())
        QVERIFY(alert->eventId != forced);
}

int tst_ForcedDoorAlert::forceFront()
{
    return program.forceDoorOpen(Serial, front, *clock);
}

void tst_ForcedDoorAlert::aProfileDockShowsItsDoorsAlertsOnlyWhenItPinsThem_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::newRow("pins its alerts") << true;
    QTest::newRow("does not pin its alerts") << false;
}

// The profile holds the forced door, and is stored as the monitoring
// profiles are: read back, it keeps its choice.
void tst_ForcedDoorAlert::aProfileDockShowsItsDoorsAlertsOnlyWhenItPinsThem()
{
    QFETCH(bool, pinned);
    auto profile = std::static_pointer_cast<db::MonitorProfile>(screens.store().create(db::EntityType::MonitorProfile));
    profile->setName(QStringLiteral("Front watch"));
    profile->setDefaultView(db::MonitorProfileDefaultView::ListWithPhotos);
    profile->setPinnedAlerts(pinned);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({profile}, common::DataSet::createdTag + profile->getTypeName());
    set->addRelations({common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(), profile->getId(), front)},
                      common::DataSet::createdTag);
    screens.store().persistDataSet(set);
    const int profileId = profile->getId();
    bool stored = !pinned;
    for (const auto& each : screens.stored<db::MonitorProfile>())
        if (each->getId() == profileId)
            stored = each->getPinnedAlerts();
    QCOMPARE(stored, pinned);

    QVERIFY(program.openMainWindow(fixtures::Warden));
    QTRY_COMPARE_WITH_TIMEOUT(alerts()->alertCount(), 0, Patience);
    const int forced = forceFront();
    QVERIFY(forced > 0);
    QTRY_COMPARE_WITH_TIMEOUT(alerts()->alertCount(), 1, Patience);
    const auto dismiss = qScopeGuard([forced] { alerts()->dismissAlert(forced); });

    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks{
        client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()};
    QWidget host;
    host.resize(1600, 900);
    auto* dock = client::UIFactory::createDockedWidget<common::IMonitoringWidget>(
        &tasks,
        {common::IMonitoringWidget::ProfileParameters{profileId, false},
         std::optional<common::IMonitoringWidget::IDParameters>(), &host, 100, true, QDateTime()});
    QVERIFY(dock);
    QSignalSpy ready(dock->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished);
    dock->initialize();
    QVERIFY(ready.wait(Patience));
    const auto deleteDock = qScopeGuard([&tasks, dock] {
        QTRY_VERIFY_WITH_TIMEOUT(!tasks.hasPendingManagedTask(), Patience);
        delete dock->widget();
    });
    host.show();
    QWidget* widget = dock->widget();
    SCREEN_CHILD(QWidget, header, widget, "alertsHeader");
    SCREEN_CHILD(QWidget, wrapper, widget, "alertsWrapper");
    // The dock's views hold the alert's card either way.
    QTRY_VERIFY_WITH_TIMEOUT(cardsOf(widget, forced, true) > 0, Patience);
    QCOMPARE(cardsOf(widget, forced) > 0, pinned);
    QCOMPARE(header->isVisible(), pinned);
    QCOMPARE(wrapper->isVisible(), pinned);
}

QTEST_MAIN(tst_ForcedDoorAlert)
#include "tst_ForcedDoorAlert.moc"
