// The alert cards and their views over the session's alerts manager, fed by
// alarms stored in the database; the latest-user tile; the camera windows'
// halves and pictures; camera rows dropped on a player.
#include "ScreenFixture.h"

#include "injection/InjectorHelper.h"
#include "monitoring/AlertCameraViewer.h"
#include "monitoring/AlertCardsView.h"
#include "monitoring/CameraDockWidget.h"
#include "monitoring/LastLoggedInUserWidget.h"
#include "monitoring/MonitorAlertCard.h"
#include "monitoring/MonitorAlertsRowView.h"
#include "monitoring/MonitorAlertsTableView.h"
#include "models/EntityModelMimeData.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "widgets/GSTVideoPlayerWidget.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QPointer>
#include <QTimer>
#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace sarvik;
using client::MonitorAlertCard;

namespace {

using Owner = qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>;

// The monitor service the camera windows' hosts hand their players.
std::shared_ptr<common::IMonitorAPIService> monitorService()
{
    return client::InjectorHelper::getInstance()->get<common::IMonitorAPIService, common::svctag::ServiceProxy>();
}

// What the monitoring widget hands its views for the cards' event menus.
client::EventContextMenu::Services menuServices()
{
    auto* injector = client::InjectorHelper::getInstance();
    // The values go in by position, so their order must follow that of Services.
    return {monitorService(), injector->get<client::core::IAuthContext>(), injector->get<client::core::IMainWindow>(),
            injector->get<client::core::ITaskRegistry>()};
}

// Grid cells of the layout's cards, in event id order of the cards.
QList<QPoint> cellsOf(QGridLayout* grid, const QList<MonitorAlertCard*>& cards)
{
    QList<QPoint> cells;
    for (MonitorAlertCard* card : cards) {
        // A card that the layout does not hold keeps -1 and gives the cell (-1, -1), which fails
        // the comparison instead of going unnoticed.
        int row = -1, column = -1, rows = 0, columns = 0;
        const int index = grid->indexOf(card);
        if (index >= 0)
            grid->getItemPosition(index, &row, &column, &rows, &columns);
        // QPoint takes x first, so {0, 2} is the third row of the first column.
        cells << QPoint(column, row);
    }
    return cells;
}

// Searches the whole widget tree, so cards already dismissed but not yet deleted are found too.
// For that reason its size can be above getCardCount() for a moment.
QList<MonitorAlertCard*> cardsIn(QWidget* view)
{
    QList<MonitorAlertCard*> cards = view->findChildren<MonitorAlertCard*>();
    // By event id, so that first() is the lowest id, as in the list storeAlarms() returns.
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->getEventId() < b->getEventId(); });
    return cards;
}

} // namespace

class tst_AlertViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void alarmsReachEveryViewAndOneCardDismissesEverywhere();
    void aNarrowTableStillShowsItsCardsInOneColumn();
    void anAlertWhileACardsMenuIsOpenLeavesTheCardUntilTheMenuCloses();
    void aCardWhoseAlertIsGoneDismissesItsOwnAlert();
    void aCardNamesThePlaceItHas_data();
    void aCardNamesThePlaceItHas();
    void theTileShowsAUsersEvent();
    void cameraWindowsShowTheHalvesThatHaveACamera_data();
    void cameraWindowsShowTheHalvesThatHaveACamera();
    void aCameraWindowShowsItsCameraByName();
    void aDroppedCameraRowIsToldWhileDraggingIsOn_data();
    void aDroppedCameraRowIsToldWhileDraggingIsOn();

private:
    QList<int> storeAlarms(const QList<int>& doors, int controller = 0);
    int stored(db::EntityType type, const QString& name);

    fixtures::ScreenFixture screens{{{QStringLiteral("IMonitoringPageVexa"), 1}, {QStringLiteral("ICamerasPage"), 1}}};
    // One manager for all the tests; cleanup() empties it so that no test starts with another's
    // alerts.
    std::shared_ptr<client::core::IAlertsManager> alerts;
    std::unique_ptr<Owner> owner;
    // Ids of the stored entities. In storeAlarms() a 0 means no door or no controller, so these
    // must be set before a test uses them.
    int front = 0;
    int back = 0;
    int acu = 0;
};

void tst_AlertViews::initTestCase()
{
    screens.start();
    // Everything below needs the running fixture. Leaving here keeps alerts null, which cleanup()
    // checks for.
    if (!screens.isStarted())
        return;
    auto* injector = client::InjectorHelper::getInstance();
    injector->enterSessionScope(); // the cards find the session's alerts manager
    alerts = injector->get<client::core::IAlertsManager>();
    const auto hub = injector->get<backend::BackendRuntime>()->hub();
    // Taken before initialize(), so the wait below measures the two subscriptions it adds and not
    // those that already stood.
    const int subscriptions = hub->subscriptionCount();
    alerts->initialize();
    // Following starts with a task: alarms count once its subscription stands.
    // The alarms and the full reload.
    QTRY_COMPARE(hub->subscriptionCount(), subscriptions + 2);
    owner = std::make_unique<Owner>(screens.tasks());
    front = stored(db::EntityType::Door, QStringLiteral("Front door"));
    back = stored(db::EntityType::Door, QStringLiteral("Back door"));
    acu = stored(db::EntityType::ACU, QStringLiteral("Main controller"));
}

// The members go first, since alerts comes from the session scope that is left next and owner was
// built on the fixture's tasks. The scope is left only if initTestCase() got as far as entering
// it.
void tst_AlertViews::cleanupTestCase()
{
    owner.reset();
    alerts.reset();
    if (screens.isStarted())
        client::InjectorHelper::getInstance()->exitScope();
    screens.stop();
}

void tst_AlertViews::cleanup()
{
    if (alerts)
        alerts->dismissAllAlerts();
}

// Takes Door, ACU or Camera only: whatever is not one of the first two is cast to Camera, and the
// static cast checks nothing.
int tst_AlertViews::stored(db::EntityType type, const QString& name)
{
    auto entity = screens.store().create(type);
    if (type == db::EntityType::Door)
        std::static_pointer_cast<db::Door>(entity)->setName(name);
    else if (type == db::EntityType::ACU)
        std::static_pointer_cast<db::ACU>(entity)->setName(name);
    else
        std::static_pointer_cast<db::Camera>(entity)->setName(name);
    screens.store().persist(type, entity);
    return entity->getId();
}

// Alarms of the doors (0: of the controller alone), stored together; the
// manager announces them, as the backend's commands do.
QList<int> tst_AlertViews::storeAlarms(const QList<int>& doors, int controller)
{
    // One time for all the events of a call, so nothing but the id tells their order.
    const QDateTime now = QDateTime::currentDateTime();
    QList<std::shared_ptr<db::Event>> events;
    for (int door : doors) {
        auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
        event->setCode(db::EventCode::SystemEvent1);
        event->setDeviceType(db::EventDeviceType::Controller);
        event->setIsAlert(true);
        // A 0 becomes an absent value, so the event is stored without a controller instead of with
        // the id 0.
        event->setAcuId(controller ? std::optional<int>(controller) : std::nullopt);
        event->setDoorId(door ? std::optional<int>(door) : std::nullopt);
        event->setTime(now);
        event->setReceivedTime(now);
        events << event;
    }
    auto set = std::make_shared<common::DataSet>();
    // The key tells the store that these events are new ones of this type.
    set->addEntities({events.begin(), events.end()}, common::DataSet::createdTag + db::Event::typeName);
    // Read before storing, since the wait below looks for an increase: with 3 alerts known and 1
    // door given it waits for 4.
    const int before = alerts->alertCount();
    screens.store().persistDataSet(set);
    // The macro leaves the function around it with a plain return when it fails, which a function
    // returning a list does not allow; hence the lambda. After a failure the code below still
    // runs.
    [&] { QTRY_COMPARE(alerts->alertCount(), before + doors.size()); }();
    QList<int> ids;
    for (const auto& event : events)
        ids << event->getId();
    // Sorted to match cardsIn(), so first() means the same alarm in both.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void tst_AlertViews::alarmsReachEveryViewAndOneCardDismissesEverywhere()
{
    // No doors are given here, so this view also takes the back door's alarm: 3 + 1 makes 4 cards.
    // The row and the table are limited to the front door and see 3.
    client::AlertCardsView all(alerts, menuServices(), nullptr, nullptr, 0, 1);
    client::MonitorAlertsRowView row(alerts, menuServices(), {front}, {acu});
    // The width is set before the alarms come, as it decides how many cards fit. Cards are at
    // least 380 wide: two need 760, three need 1140, which is more than 1086.
    row.resize(1086, 90);
    row.show();
    client::MonitorAlertsTableView table(alerts, menuServices(), {front}, {acu});
    // Wide enough for three cards side by side, 3 times 380 being 1140.
    table.resize(1170, 400);
    table.show();
    const QList<int> frontAlarms = storeAlarms({front, front, front});
    storeAlarms({back});

    QCOMPARE(all.getCardCount(), 4);
    SCREEN_CHILD(QGridLayout, grid, &all, "gridLayout");
    QCOMPARE(cellsOf(grid, cardsIn(&all)), (QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    // 1086 pixels hold two cards: the lowest ids, with "Show more" for the third.
    QCOMPARE(row.getCardCount(), 2);
    QCOMPARE(cardsIn(&row).first()->getEventId(), frontAlarms.first());
    SCREEN_CHILD(QPushButton, showMore, &row, "showMoreButton");
    QVERIFY(!showMore->isHidden());
    QCOMPARE(table.getCardCount(), 3);
    SCREEN_CHILD(QGridLayout, container, &table, "alertContainer");
    QCOMPARE(cellsOf(container, cardsIn(&table)), (QList<QPoint>{{0, 0}, {1, 0}, {2, 0}}));

    // The row's first card asks the manager; every view drops that card.
    QTest::mouseClick(cardsIn(&row).first()->findChild<QPushButton*>(QStringLiteral("dismissButton")), Qt::LeftButton);
    // Checked without waiting: the manager and the counts of the views change within the click
    // itself.
    QVERIFY(!alerts->getAlert(frontAlarms.first()));
    QCOMPARE(all.getCardCount(), 3);
    QCOMPARE(table.getCardCount(), 2);
    // Down from 2 to 1, as the third alarm has not moved up yet.
    QCOMPARE(row.getCardCount(), 1);
    // The dismissed cards go on the next turn; no cell stays empty.
    QTRY_COMPARE(cardsIn(&all).size(), 3);
    // The remaining cards were placed again: had the dismissed one left a gap, a row number would
    // be missing here.
    QCOMPARE(cellsOf(grid, cardsIn(&all)), (QList<QPoint>{{0, 0}, {0, 1}, {0, 2}}));
    QTRY_COMPARE(cardsIn(&table).size(), 2);
    QCOMPARE(cellsOf(container, cardsIn(&table)), (QList<QPoint>{{0, 0}, {1, 0}}));
    // The freed place is filled a little later.
    QTRY_COMPARE(row.getCardCount(), 2);
    // Of three alarms one is gone and the other two fit, so nothing more is left to show.
    QVERIFY(showMore->isHidden());

    // Created just before the last dismissal, so the count covers that call alone.
    QSignalSpy emptied(&all, &client::AlertCardsView::allCardsDismissed);
    alerts->dismissAllAlerts();
    // Once for the whole view, though three cards go.
    QCOMPARE(emptied.count(), 1);
    QCOMPARE(table.getCardCount(), 0);
}

void tst_AlertViews::aNarrowTableStillShowsItsCardsInOneColumn()
{
    client::MonitorAlertsTableView table(alerts, menuServices(), {front}, {acu});
    // Less than the 380 a single card needs. A column count taken from the width alone would be 0,
    // yet the cards must still appear, one below the other.
    table.resize(300, 400);
    table.show();
    storeAlarms({front, front});
    QCOMPARE(table.getCardCount(), 2);
    SCREEN_CHILD(QGridLayout, container, &table, "alertContainer");
    QCOMPARE(cellsOf(container, cardsIn(&table)), (QList<QPoint>{{0, 0}, {0, 1}}));
    // Now two cards fit, 760 of 800. The table is visible, so the resize reaches it at once and
    // the cells can be compared without waiting.
    table.resize(800, 400);
    QCOMPARE(cellsOf(container, cardsIn(&table)), (QList<QPoint>{{0, 0}, {1, 0}}));
}

void tst_AlertViews::anAlertWhileACardsMenuIsOpenLeavesTheCardUntilTheMenuCloses()
{
    client::MonitorAlertsRowView row(alerts, menuServices(), {front}, {acu});
    row.resize(1086, 90);
    row.show();
    storeAlarms({front});
    // Becomes null when the card is deleted, which is what the test watches; a plain pointer could
    // not tell.
    QPointer<MonitorAlertCard> card = cardsIn(&row).first();
    bool menuSeen = false;
    bool keptWhileOpen = false;
    // Queued before the click, because the click does not return while the menu is open. The timer
    // fires inside the menu's own event loop.
    QTimer::singleShot(0, this, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        menuSeen = menu != nullptr;
        storeAlarms({front}); // the row builds its cards again
        keptWhileOpen = card; // its button's click is still running
        // The menu must be closed here, or the click below would never return.
        if (menu)
            menu->close();
    });
    // Runs the whole lambda above before it returns, so both flags are set by the next line.
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("actionsButton")), Qt::LeftButton);
    QVERIFY(menuSeen);
    QVERIFY(keptWhileOpen);
    // The card is deleted only on a later turn, once its button's click has ended.
    QTRY_VERIFY(!card);
    QCOMPARE(row.getCardCount(), 2);
    // The replaced card is gone from the widget tree too, leaving one card for each of the two
    // alarms.
    QCOMPARE(cardsIn(&row).size(), 2);
}

void tst_AlertViews::aCardWhoseAlertIsGoneDismissesItsOwnAlert()
{
    // The manager forgot the alert between its announcement and the card.
    const int gone = storeAlarms({front}).first();
    // The id stays valid as a number, but the manager no longer has an alert for it when the card
    // is built.
    alerts->reset();
    MonitorAlertCard card(alerts, menuServices(), gone);
    QVERIFY(!card.getEvent());
    SCREEN_CHILD(QLabel, title, &card, "alertTitle");
    // The title keeps its placeholder because there is no event to fill it from.
    QCOMPARE(title->text(), QStringLiteral("Alert title"));
    QSignalSpy asked(&card, &MonitorAlertCard::dismissEvent);
    QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("dismissButton")), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    // The id comes from the constructor's argument, so dismissing works without the event.
    QCOMPARE(asked.first().first().toInt(), gone);
}

void tst_AlertViews::aCardNamesThePlaceItHas_data()
{
    QTest::addColumn<bool>("atDoor");
    QTest::addColumn<bool>("ofController");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("icon");
    // The alarm has both a door and a controller, and the door is named.
    QTest::newRow("door") << true << true << QStringLiteral("Front door") << QStringLiteral("door");
    QTest::newRow("controller only") << false << true << QStringLiteral("Main controller") << QStringLiteral("acu");
    // With neither, the place reads "(not set)" and the icon falls back to the reader.
    QTest::newRow("nowhere") << false << false << QStringLiteral("(not set)") << QStringLiteral("reader");
}

void tst_AlertViews::aCardNamesThePlaceItHas()
{
    QFETCH(bool, atDoor);
    QFETCH(bool, ofController);
    QFETCH(QString, location);
    QFETCH(QString, icon);
    // The list holds one entry in every case, 0 standing for no door, so one alarm is stored and
    // first() is valid.
    const int alarm = storeAlarms({atDoor ? front : 0}, ofController ? acu : 0).first();
    MonitorAlertCard card(alerts, menuServices(), alarm);
    QVERIFY(card.getEvent());
    SCREEN_CHILD(QLabel, place, &card, "locLabel");
    SCREEN_CHILD(QLabel, user, &card, "userLabel");
    QCOMPARE(place->text(), location);
    QCOMPARE(place->property("type").toString(), icon);
    QCOMPARE(user->text(), QStringLiteral("(not set)"));
    // The tests with fixed view widths rest on this minimum width of 380.
    QCOMPARE(card.minimumSize(), QSize(380, 65));
    QCOMPARE(card.maximumSize(), QSize(400, 68));
}

void tst_AlertViews::theTileShowsAUsersEvent()
{
    client::LastLoggedInUserWidget tile(
        screens.tasks(),
        client::InjectorHelper::getInstance()->get<common::IUploadFileService, common::svctag::ServiceProxy>());
    SCREEN_CHILD(QLabel, time, &tile, "timestampLabel");
    SCREEN_CHILD(QLabel, location, &tile, "location");
    SCREEN_CHILD(QFrame, frame, &tile, "LastLoggedInUserWidgetFrame");
    common::EventProjection event;
    event.eventCode = int(db::EventCode::SystemEvent1);
    event.isAlert = true;
    // 23 hours here and 25 below lie on either side of the limit: the younger event is shown by
    // its time of day, the older one by its date.
    event.time = QDateTime::currentDateTime().addSecs(-23 * 3600);
    tile.setEvent(event);
    QCOMPARE(time->text(), event.time.toString(QStringLiteral("hh:mm:ss")));
    // No door name was set, so a dash stands in.
    QCOMPARE(location->text(), QStringLiteral("-"));
    QCOMPARE(location->property("event-data").toString(), QStringLiteral("alert"));
    event.time = QDateTime::currentDateTime().addSecs(-25 * 3600);
    // The event is still an alert as well; being watched is what gives the frame its border.
    event.isWatched = true;
    event.doorName = QStringLiteral("Front door");
    tile.setEvent(event);
    QCOMPARE(time->text(), event.time.toString(QStringLiteral("yyyy.MM.dd.")));
    QCOMPARE(frame->property("bordered").toString(), QStringLiteral("suspicious"));
    QVERIFY(!frame->isHidden());
    // Without an event the frame is hidden, although the tile showed one before.
    tile.setEvent(std::nullopt);
    QVERIFY(frame->isHidden());
}

void tst_AlertViews::cameraWindowsShowTheHalvesThatHaveACamera_data()
{
    QTest::addColumn<QString>("outsideAddress");
    QTest::addColumn<QString>("insideAddress");
    QTest::addColumn<bool>("outsideShown");
    QTest::addColumn<bool>("insideShown");
    const QString street = QStringLiteral("rtsp://street");
    const QString hall = QStringLiteral("rtsp://hall");
    QTest::newRow("inside only") << QString() << hall << false << true;
    QTest::newRow("outside only") << street << QString() << true << false;
    QTest::newRow("both") << street << hall << true << true;
    // The same address on both sides is shown once, in the outside half.
    QTest::newRow("one camera both ways") << street << street << true << false;
    QTest::newRow("none") << QString() << QString() << false << false;
}

void tst_AlertViews::cameraWindowsShowTheHalvesThatHaveACamera()
{
    QFETCH(QString, outsideAddress);
    QFETCH(QString, insideAddress);
    QFETCH(bool, outsideShown);
    QFETCH(bool, insideShown);
    client::AlertCameraViewer viewer(screens.bundle(), screens.tasks(), monitorService(), owner.get(), outsideAddress,
                                     insideAddress, QStringLiteral("Street"), QString(), nullptr);
    viewer.initialize();
    // The windows are built some time after initialize(), so the halves are waited for before they
    // are looked up.
    QTRY_VERIFY(viewer.findChild<QWidget*>(QStringLiteral("outsideWidget")));
    SCREEN_CHILD(QWidget, outside, &viewer, "outsideWidget");
    SCREEN_CHILD(QWidget, inside, &viewer, "insideWidget");
    // The player inside is waited for as well, so the state of the halves is not read too early.
    QTRY_VERIFY(outside->findChild<QLabel*>(QStringLiteral("videoView")));
    // The viewer itself is never shown, so isVisible() would be false for both halves. isHidden()
    // tells which one was hidden on purpose.
    QCOMPARE(!outside->isHidden(), outsideShown);
    QCOMPARE(!inside->isHidden(), insideShown);
    SCREEN_CHILD(QLabel, outsideLabel, &viewer, "outsideLabel");
    SCREEN_CHILD(QLabel, insideLabel, &viewer, "insideLabel");
    // Both labels are filled whichever halves are shown; the inside name was given empty, so only
    // its prefix remains.
    QCOMPARE(outsideLabel->text(), QStringLiteral("Outside: Street"));
    QCOMPARE(insideLabel->text(), QStringLiteral("Inside: "));
    // No player here for these addresses: the camera's name stands in.
    if (outsideShown)
        QCOMPARE(outside->findChild<QLabel*>(QStringLiteral("videoView"))->text(),
                 QStringLiteral("Street\nNo live video"));
}

void tst_AlertViews::aCameraWindowShowsItsCameraByName()
{
    auto camera = std::static_pointer_cast<db::Camera>(screens.store().create(db::EntityType::Camera));
    camera->setName(QStringLiteral("Porch camera"));
    screens.store().persist(db::EntityType::Camera, camera);
    // Set after storing, because the address contains the id. It exists on this object only, which
    // is the one handed to the window.
    camera->setRtspUrl(QStringLiteral("sim://camera/%1").arg(camera->getId()));
    client::CameraDockWidget window(screens.bundle(), screens.tasks(), monitorService(), owner.get(), camera, nullptr);
    window.initialize();
    QTRY_COMPARE(window.windowTitle(), QStringLiteral("Porch camera"));
    QLabel* view = nullptr;
    // The search is repeated on each try and its result kept, as the label does not exist at
    // first.
    QTRY_VERIFY((view = window.findChild<QLabel*>(QStringLiteral("videoView"))) != nullptr);
    // A picture in the label shows that a frame arrived, not just that the window opened.
    QTRY_VERIFY(!view->pixmap(Qt::ReturnByValue).isNull());
}

void tst_AlertViews::aDroppedCameraRowIsToldWhileDraggingIsOn_data()
{
    QTest::addColumn<bool>("dragEnabled");
    QTest::addColumn<bool>("enableLater");
    // A flat list of pairs, so {door, 3, camera, 9} is door 3 followed by camera 9. A told of 0
    // means that nothing is announced.
    QTest::addColumn<QList<int>>("payload"); // entity type, id, ...
    QTest::addColumn<int>("told");
    const int camera = int(db::EntityType::Camera);
    const int door = int(db::EntityType::Door);
    QTest::newRow("a camera") << true << false << QList<int>{camera, 7} << 7;
    // Door 3 is passed over and the first camera, 9, is told.
    QTest::newRow("a door, then a camera") << true << false << QList<int>{door, 3, camera, 9} << 9;
    QTest::newRow("only doors") << true << false << QList<int>{door, 3} << 0;
    QTest::newRow("dragging off") << false << false << QList<int>{camera, 7} << 0;
    QTest::newRow("dragging switched on") << false << true << QList<int>{camera, 7} << 7;
}

void tst_AlertViews::aDroppedCameraRowIsToldWhileDraggingIsOn()
{
    QFETCH(bool, dragEnabled);
    QFETCH(bool, enableLater);
    QFETCH(QList<int>, payload);
    QFETCH(int, told);
    QCOMPARE(client::GSTVideoPlayerWidget::CapturePathKey, QStringLiteral("CameraCapturePath"));
    client::GSTVideoPlayerWidget player(monitorService(),
                                        client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(),
                                        dragEnabled, nullptr);
    // Dragging can be switched on by the constructor or later by this call; the last data row
    // covers the second way.
    if (enableLater)
        player.setDragEnabled(true);
    player.resize(320, 180);
    QSignalSpy dropped(&player, &client::GSTVideoPlayerWidget::cameraDropped);
    // Both events keep only a pointer to this object, so it must outlive them.
    client::core::EntityModelMimeData rows;
    // Steps by pairs; i + 1 keeps the second read inside the list, and an empty payload adds
    // nothing.
    for (int i = 0; i + 1 < payload.size(); i += 2)
        rows.appendEntity(payload.at(i), payload.at(i + 1));
    const QPoint centre = player.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &rows, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&player, &enter);
    // The decision falls when the drag enters: it is accepted only if dragging is on and a camera
    // is among the rows.
    QCOMPARE(enter.isAccepted(), told > 0);
    // Sent even after a refused entry, which Qt itself would not do, to show that the drop alone
    // announces nothing either.
    QDropEvent drop(centre, Qt::CopyAction | Qt::MoveAction, &rows, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&player, &drop);
    QCOMPARE(dropped.count(), told > 0 ? 1 : 0);
    if (told > 0)
        QCOMPARE(dropped.first().first().toInt(), told);
}

// Makes a QApplication, which widgets need. The moc output is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_AlertViews)
#include "tst_AlertViews.moc"
