// The alerts as the operator meets them in the main window: an alarm stored
// in the database lights the counter and opens the alert viewer at a door
// with cameras shown on alerts; the cameras' pictures follow the simulated
// clock; the counter's cards dismiss the alarms. The frames need a camera
// right, and no stream address reaches the log.
#include "LogCapture.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "ui/PageContainerWidget.h"
#include "injection/InjectorHelper.h"
#include "monitoring/AlertCardsView.h"
#include "monitoring/AlertViewer.h"
#include "monitoring/AlertWidget.h"
#include "monitoring/MonitorAlertCard.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "widgets/PopupWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Event.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

const QString Watcher = QStringLiteral("watcher");
// Credentials in a stream address must never reach the log.
const QString LobbyAddress = QStringLiteral("rtsp://admin:s3cret@10.0.0.5/live");

QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

template <typename W>
W* topLevel(const std::function<bool(W*)>& accepts = {})
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* typed = qobject_cast<W*>(window);
        if (typed && window->isVisible() && (!accepts || accepts(typed)))
            return typed;
    }
    return nullptr;
}

client::AlertViewer* openViewer()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* container = qobject_cast<client::PageContainerWidget*>(window)) {
            if (auto* viewer = dynamic_cast<client::AlertViewer*>(container->page()))
                return viewer;
        }
    }
    return nullptr;
}

QImage frameOf(QWidget* half)
{
    auto* view = half ? half->findChild<QLabel*>(QStringLiteral("videoView")) : nullptr;
    return view ? view->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

QString textOf(QWidget* half)
{
    auto* view = half ? half->findChild<QLabel*>(QStringLiteral("videoView")) : nullptr;
    return view ? view->text() : QString();
}

} // namespace

class tst_AlertPopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void anAlarmLightsTheCounterAndOpensTheViewerWithLivePictures();
    void theCountersCardsDismissTheAlarms();
    void theAlarmButtonOpensNothing();
    void theStripsButtonlessSlotsRunByNameAndWarnOfNothing();
    void framesNeedACameraRightAndAStoredCamera_data();
    void framesNeedACameraRightAndAStoredCamera();

private:
    // An alarm of the door, now as the client's clock tells it (the viewer
    // opens for fresh alarms only); its event id.
    int storeAlarm(int doorId);
    std::shared_ptr<db::Camera> storeCamera(const QString& name, const QString& address = {});
    void showOnAlerts(const std::shared_ptr<db::Door>& door, const std::shared_ptr<db::Camera>& camera,
                      db::DoorCameraRelationDirection direction);
    client::AlertWidget* counter() const;
    std::shared_ptr<client::core::IAlertsManager> alerts() const;
    // The main window's alerts start following after it opens; an alarm
    // stored before then is, rightly, not announced.

    fixtures::ScreenFixture screens{
        {{key(common::Privilege::of<common::IMonitoringPageVexa>()), int(Level::ReadAccess)},
         {key(common::Privilege::of<common::ICamerasPage>()), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Frames are drawn at the backend's time, which only the test moves.
    std::shared_ptr<backend::ManualClock> clock =
        std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    int gate = 0;
    int yard = 0;
    int gateCamera = 0;
};

void tst_AlertPopup::initTestCase()
{
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Watcher, {{key(common::Privilege::of<common::IMonitoringPageVexa>()), int(Level::ReadAccess)}});
    auto& store = screens.store();
    const auto door = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
    door->setName(QStringLiteral("Gate"));
    store.persist(db::EntityType::Door, door);
    gate = door->getId();
    const auto noCameras = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
    noCameras->setName(QStringLiteral("Yard"));
    store.persist(db::EntityType::Door, noCameras);
    yard = noCameras->getId();
    // The simulator's camera outside, a camera it cannot show inside.
    const auto outside = storeCamera(QStringLiteral("Gate camera"));
    gateCamera = outside->getId();
    outside->setRtspUrl(QStringLiteral("sim://camera/%1").arg(gateCamera));
    store.persist(db::EntityType::Camera, outside);
    showOnAlerts(door, outside, db::DoorCameraRelationDirection::Outside);
    showOnAlerts(door, storeCamera(QStringLiteral("Lobby camera"), LobbyAddress),
                 db::DoorCameraRelationDirection::Inside);
}

void tst_AlertPopup::cleanupTestCase()
{
    program.stop();
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_AlertPopup::cleanup()
{
    if (program.mainWindow())
        alerts()->dismissAllAlerts();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<client::PageContainerWidget*>(window) || qobject_cast<client::PopupWidget*>(window))
            delete window;
    }
    program.closeMainWindow();
}

std::shared_ptr<db::Camera> tst_AlertPopup::storeCamera(const QString& name, const QString& address)
{
    const auto camera = std::static_pointer_cast<db::Camera>(screens.store().create(db::EntityType::Camera));
    camera->setName(name);
    camera->setRtspUrl(address);
    screens.store().persist(db::EntityType::Camera, camera);
    return camera;
}

void tst_AlertPopup::showOnAlerts(const std::shared_ptr<db::Door>& door, const std::shared_ptr<db::Camera>& camera,
                                  db::DoorCameraRelationDirection direction)
{
    auto relation =
        std::static_pointer_cast<db::DoorCameraRelation>(db::createRelation(db::RelationType::DoorCameraRelation));
    relation->setDirection(direction);
    relation->setShowOnAlert(true);
    screens.store().linkRelation(db::HandleType::DoorCameraRelation_CamerasHandle, door, camera, relation);
}

int tst_AlertPopup::storeAlarm(int doorId)
{
    const QDateTime now = QDateTime::currentDateTime();
    auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    event->setCode(db::EventCode::SystemEvent1);
    event->setDeviceType(db::EventDeviceType::Controller);
    event->setIsAlert(true);
    event->setDoorId(doorId);
    event->setTime(now);
    event->setReceivedTime(now);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({event}, common::DataSet::createdTag + db::Event::typeName);
    screens.store().persistDataSet(set);
    return event->getId();
}

client::AlertWidget* tst_AlertPopup::counter() const
{
    return program.mainWindow()->widget()->findChild<client::AlertWidget*>();
}

std::shared_ptr<client::core::IAlertsManager> tst_AlertPopup::alerts() const
{
    return client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
}

void tst_AlertPopup::anAlarmLightsTheCounterAndOpensTheViewerWithLivePictures()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    QVERIFY(fixtures::ProgramScreens::alertsFollowTheStore());
    QVERIFY(counter());
    QVERIFY(!counter()->isVisible());
    LogCapture log;

    storeAlarm(gate);
    QTRY_VERIFY(counter()->isVisible());
    SCREEN_CHILD(QLabel, title, counter(), "title");
    SCREEN_CHILD(QLabel, others, counter(), "additionalNumber");
    QVERIFY(!title->text().isEmpty());
    QCOMPARE(title->text(), title->text().toUpper());
    QCOMPARE(others->text(), QString());
    const QRect window = program.mainWindow()->widget()->geometry();
    QCOMPARE(counter()->pos(), QPoint(window.width() - counter()->width(), 0));

    client::AlertViewer* viewer = nullptr;
    // The viewer builds its form once initialised, after the window shows.
    QTRY_VERIFY((viewer = openViewer()) != nullptr && viewer->findChild<QLabel*>(QStringLiteral("locationLabel")));
    SCREEN_CHILD(QLabel, location, viewer, "locationLabel");
    SCREEN_CHILD(QLabel, user, viewer, "userNameLabel");
    SCREEN_CHILD(QLabel, outsideLabel, viewer, "outsideLabel");
    SCREEN_CHILD(QLabel, insideLabel, viewer, "insideLabel");
    SCREEN_CHILD(QWidget, outside, viewer, "outsideWidget");
    SCREEN_CHILD(QWidget, inside, viewer, "insideWidget");
    QTRY_COMPARE(location->text(), QStringLiteral("Gate"));
    QCOMPARE(user->text(), QStringLiteral("-"));
    QCOMPARE(outsideLabel->text(), QStringLiteral("Outside: Gate camera"));
    QCOMPARE(insideLabel->text(), QStringLiteral("Inside: Lobby camera"));
    // The alerting door's tile stands beside, selected.
    auto* tiles = viewer->findChild<client::PinnedDoorsWidget*>();
    QVERIFY(tiles);
    QTRY_COMPARE(tiles->getModel()->rowCount(), 1);
    QTRY_COMPARE(tiles->getSelectedDoorId(), gate);

    // The simulator's camera shows a new picture once its clock moves on.
    QTRY_VERIFY(!frameOf(outside).isNull());
    const QImage first = frameOf(outside);
    clock->advance(1000);
    QTRY_VERIFY(!frameOf(outside).isNull() && frameOf(outside) != first);
    QCOMPARE(textOf(inside), QStringLiteral("Lobby camera\nNo live video"));
    takeScreenPicture(viewer->window(), QStringLiteral("alert-popup"));

    // A second alarm of the door is counted and shown at once.
    storeAlarm(gate);
    QTRY_COMPARE(others->text(), QStringLiteral(" (+1)"));

    // The viewer's Dismiss takes the shown alarm, then the door's older one,
    // and the viewer closes with the last.
    SCREEN_CHILD(QPushButton, dismiss, viewer, "dismissButton");
    QTest::mouseClick(dismiss, Qt::LeftButton);
    QCOMPARE(alerts()->alertCount(), 1);
    QCOMPARE(others->text(), QString());
    QVERIFY(openViewer());
    QCOMPARE(location->text(), QStringLiteral("Gate"));
    QTest::mouseClick(dismiss, Qt::LeftButton);
    QCOMPARE(alerts()->alertCount(), 0);
    QVERIFY(!counter()->isVisible());
    QTRY_VERIFY(!openViewer());
    for (const QString& line : log.containing(QStringLiteral("camera")))
        QVERIFY2(!line.contains(QStringLiteral("s3cret")) && !line.contains(QStringLiteral("://")), qPrintable(line));
}

void tst_AlertPopup::theCountersCardsDismissTheAlarms()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    QVERIFY(fixtures::ProgramScreens::alertsFollowTheStore());
    const QList<int> alarms{storeAlarm(yard), storeAlarm(yard)};
    QTRY_COMPARE(alerts()->alertCount(), 2);
    QTRY_VERIFY(counter()->isVisible());

    SCREEN_CHILD(QLabel, title, counter(), "title");
    QTest::mouseClick(title, Qt::LeftButton);
    client::PopupWidget* popup = nullptr;
    QTRY_VERIFY((popup = topLevel<client::PopupWidget>()) != nullptr);
    const QPointer<client::PopupWidget> shown(popup);
    auto* cards = popup->findChild<client::AlertCardsView*>();
    QVERIFY(cards);
    QCOMPARE(cards->getCardCount(), 2);

    // One card's button dismisses its alarm: the card and the count go.
    const auto cardOf = [&](int eventId) -> client::MonitorAlertCard* {
        for (auto* card : cards->findChildren<client::MonitorAlertCard*>())
            if (card->getEventId() == eventId)
                return card;
        return nullptr;
    };
    QTest::mouseClick(cardOf(alarms.first())->findChild<QPushButton*>(QStringLiteral("dismissButton")), Qt::LeftButton);
    QCOMPARE(alerts()->alertCount(), 1);
    QCOMPARE(cards->getCardCount(), 1);
    QTRY_VERIFY(!cardOf(alarms.first()));
    SCREEN_CHILD(QLabel, others, counter(), "additionalNumber");
    QCOMPARE(others->text(), QString());
    QVERIFY(counter()->isVisible());

    // The last one closes the pop-up and hides the counter.
    QTest::mouseClick(cardOf(alarms.last())->findChild<QPushButton*>(QStringLiteral("dismissButton")), Qt::LeftButton);
    QCOMPARE(alerts()->alertCount(), 0);
    QVERIFY(!counter()->isVisible());
    QTRY_VERIFY(!shown);
}

void tst_AlertPopup::theAlarmButtonOpensNothing()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    QVERIFY(fixtures::ProgramScreens::alertsFollowTheStore());
    storeAlarm(yard);
    QTRY_VERIFY(counter()->isVisible());
    const auto pageBefore = program.mainWindow()->currentPage();
    SCREEN_CHILD(QPushButton, alarm, counter(), "alarm");
    QTest::mouseClick(alarm, Qt::LeftButton);
    QTest::qWait(50);
    // Neither the event list nor a dismissal: the strip's click is the only one handled.
    QCOMPARE(alerts()->alertCount(), 1);
    QVERIFY(counter()->isVisible());
    QCOMPARE(program.mainWindow()->currentPage(), pageBefore);
}

// The form has no buttons for the two slots: the log-in builds the strip
// without a word of them, and invoked by name they still work.
void tst_AlertPopup::theStripsButtonlessSlotsRunByNameAndWarnOfNothing()
{
    LogCapture log;
    QVERIFY(program.openMainWindow(fixtures::Warden));
    QVERIFY(fixtures::ProgramScreens::alertsFollowTheStore());
    QVERIFY(counter());
    const QStringList unmatched = log.containing(QStringLiteral("No matching signal"));
    QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join('\n')));

    storeAlarm(yard);
    storeAlarm(yard);
    QTRY_COMPARE(alerts()->alertCount(), 2);
    QSignalSpy dismissed(counter(), &client::AlertWidget::dismiss);
    QVERIFY(QMetaObject::invokeMethod(counter(), "on_btnDismiss_clicked"));
    QCOMPARE(alerts()->alertCount(), 1);
    QCOMPARE(dismissed.count(), 1);

    QVERIFY(QMetaObject::invokeMethod(counter(), "on_btnEvents_clicked"));
    QCOMPARE(alerts()->alertCount(), 0);
    QTRY_VERIFY(dynamic_cast<common::IEventListPage*>(program.mainWindow()->currentPage().get()));
    QVERIFY(!counter()->isVisible());
}

void tst_AlertPopup::framesNeedACameraRightAndAStoredCamera_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("storedCamera");
    QTest::addColumn<QString>("failure");
    QTest::newRow("camera page") << fixtures::Clerk << true << QString();
    QTest::newRow("monitoring only") << Watcher << true << QStringLiteral("-1: Access denied");
    QTest::newRow("unknown camera") << fixtures::Clerk << false << QStringLiteral("No such camera.");
}

void tst_AlertPopup::framesNeedACameraRightAndAStoredCamera()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, storedCamera);
    QFETCH(QString, failure);
    const auto monitor = facade<common::IMonitorAPIService>();
    const auto context = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    const int camera = storedCamera ? gateCamera : gateCamera + 1000;
    const auto first = monitor->getCameraFrame(camera, context);
    const QString failed = failureOf(first);
    if (!failure.isEmpty()) {
        QVERIFY2(failed.contains(failure), qPrintable(failed));
        return;
    }
    QCOMPARE(failed, QString());
    QCOMPARE(first->result.first, QStringLiteral("JPG"));
    QVERIFY(!QImage::fromData(first->result.second, "JPG").isNull());
    // The same moment gives the same picture; the next second another.
    QCOMPARE(resultOf(monitor->getCameraFrame(camera, context)).second, first->result.second);
    clock->advance(1000);
    QVERIFY(resultOf(monitor->getCameraFrame(camera, context)).second != first->result.second);
}

QTEST_MAIN(tst_AlertPopup)
#include "tst_AlertPopup.moc"
