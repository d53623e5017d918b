// The floor map widget over the in-process backend, on SQLite and
// PostgreSQL: its picture comes only from a stored file or the program's
// resources, the wheel zooms within its limits, dropped entities land at
// pixels ÷ zoom and an entity stays on one map, hostile payloads place
// nothing, moved objects are written back, live statuses renew the door's
// picture and an open alarm draws a ring until it is dismissed.
#include "ContainerMapServices.h"
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "injection/InjectorHelper.h"
#include "maps/AlertCircle.h"
#include "maps/DoorMapObject.h"
#include "maps/MapPictureReader.h"
#include "maps/MapWidget.h"
#include "models/EntityModelMimeData.h"
#include "session/IAlertsManager.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorStatusCommunicationStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QBuffer>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::MapPictureReader;
using client::MapWidget;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Upper bound in milliseconds for waits on background work. A wait ends as soon as its condition
// holds, so only a failing test spends the whole time.
constexpr int Patience = 10000;
// A picture from the resources is ready as soon as the widget is built, so tests that use it can
// act at once. Tests on the stored file have to call ready() first.
const QString Resource = QStringLiteral(":/images/doors/door_error.png");
const QString Viewer = QStringLiteral("viewer");

// The key is derived from the page's interface, so the full access of the main operator and the
// read access of the viewer are granted on the same privilege.
QString mapsKey()
{
    return common::Privilege::of<common::IDoorsAndMapsPage>().getKey();
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs an open device, and the format has to be named because a buffer has no
    // file name to derive it from.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage plainPicture(QSize size = {400, 300})
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage built from a size has undefined pixels until it is filled.
    image.fill(QColor(200, 220, 240));
    return image;
}

// A small BMP whose header announces the size: nothing but the header is
// read before the size is judged.
QByteArray bmpAnnouncing(int width, int height)
{
    QByteArray bytes = encoded(plainPicture({8, 8}), "BMP");
    // BMP numbers are little-endian, so the lowest byte goes first: 10001 is 0x2711 and is written
    // as 11 27 00 00.
    auto put = [&bytes](int offset, qint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char((value >> (8 * i)) & 0xff);
    };
    // Offsets 18 and 22 hold width and height in the BMP header. The pixel data stays that of an 8
    // by 8 picture, so the file is a few hundred bytes long whatever size it announces.
    put(18, width);
    put(22, height);
    return bytes;
}

QUuid storeFile(const QByteArray& bytes)
{
    QUuid id;
    const auto task = ProgramHarness::facade<common::IUploadFileService>()->storeFile(bytes);
    // The handler is attached before the task runs and writes into a local variable, so the task
    // has to finish inside this function. If no id is delivered the result stays null, which
    // initTestCase checks.
    task->onFinished([&id](QUuid stored) { id = stored; }, false);
    task->runSync(true);
    return id;
}

// Mirrors a stored entity into the editor's manager under its own id, as a
// loaded data set holds it.
template <typename T>
std::shared_ptr<T> mirrored(client::EntityManager& manager, const std::shared_ptr<T>& stored)
{
    // shared_from_this needs a manager that is already held by a shared_ptr, as scene() makes it.
    // The mirror is an object of its own: a test may change its fields without touching the stored
    // entity the next test copies.
    auto entity = std::make_shared<T>(true, manager.shared_from_this(), stored->getId());
    entity->importFieldsFrom(*stored, false);
    manager.add(int(T::type), entity);
    return entity;
}

// A map widget in its scroll area, as the map tab and the map window build it.
struct View
{
    QScrollArea area;
    // Not owned here: setWidget hands the widget to the scroll area, which destroys it together
    // with the view.
    MapWidget* widget = nullptr;

    // The door's place as the window shows it now, and as drawn afresh.
    QImage onScreen(const QRect& place)
    {
        // grabWindow counts from the corner of the window, so the place is first translated from
        // the widget to the area, the top-level window here. This also takes the scroll position
        // into account.
        const QPoint at = widget->mapTo(&area, place.topLeft());
        return area.screen()->grabWindow(area.winId(), at.x(), at.y(), place.width(), place.height()).toImage();
    }
    // grab() paints the widget anew into a pixmap and ignores what the window currently shows. A
    // picture that changed without a repaint would therefore differ between this and onScreen().
    QImage drawn(const QRect& place) { return widget->grab(place).toImage(); }

    View(std::shared_ptr<db::Map> map, std::shared_ptr<client::EntityManager> manager,
         std::shared_ptr<client::core::IAlertsManager> alerts)
    {
        // The fixed size matters to the centring test, which derives its tolerance from a viewport
        // of at most 500 by 400.
        area.resize(500, 400);
        widget = new MapWidget(fixtures::containerMapServices(std::move(alerts)), &area, std::move(map), 0, 0,
                               std::move(manager));
        area.setWidget(widget);
        // The area may stretch the widget, but not beyond its maximum size, which the wheel test
        // expects to be the picture's size times the zoom.
        area.setWidgetResizable(true);
        area.show();
    }
    bool ready()
    {
        // Runs the event loop while waiting, which lets the result of the background load arrive.
        // Gives false when the picture is still missing after the timeout.
        return QTest::qWaitFor([this] { return widget->isMapImageReady(); }, Patience);
    }
    client::DoorMapObject* door(int id) const
    {
        // The cast is unchecked and rests on the lookup being by the Door type. It gives null for
        // a door that is not on the map.
        return static_cast<client::DoorMapObject*>(widget->findMapObject(db::EntityType::Door, id));
    }
    QList<client::AlertCircle*> rings() const
    {
        // Rings are kept in the same list as doors, controllers and cameras, so they are picked
        // out by their class.
        QList<client::AlertCircle*> found;
        for (auto* object : widget->mapObjects())
            if (auto* ring = qobject_cast<client::AlertCircle*>(object))
                found << ring;
        return found;
    }
    // A drop of the payload as a drag delivers it: entering first makes the
    // widget the drop's target.
    bool drop(QMimeData* data, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Cleared before sending, so that a true result can only come from the widget accepting
        // the drop. sendEvent returns after the event is handled, so the answer can be read
        // straight away.
        event.setAccepted(false);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    bool dropPayload(const QString& payload, QPoint at = {60, 60})
    {
        // The text goes in raw, past appendEntity, so that malformed payloads can be sent too. The
        // object still has the program's own mime class, which is what sets it apart from the
        // foreign payload in the hostile tests.
        client::core::EntityModelMimeData data;
        data.setData(client::core::EntityModelMimeData::mimeType(), payload.toUtf8());
        return drop(&data, at);
    }
    // Press, move with the button held, release.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        // Built by hand so that it states the left button as held. A move event names no button of
        // its own, hence NoButton beside it.
        QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }
    bool idle() const
    {
        // Once no task is pending, a picture that is still missing has been refused and is not
        // merely late. The tests of refused pictures depend on this.
        return QTest::qWaitFor([this] { return !widget->hasPendingManagedTask(); }, Patience);
    }
    void wheel(int delta, bool vertical = true)
    {
        const QPoint at(10, 10);
        const QPoint angle = vertical ? QPoint(0, delta) : QPoint(delta, 0);
        // The event carries the Control modifier in every call. What differs between the test rows
        // is whether a press of the Control key reached the widget beforehand, and the zoom is
        // expected to follow that key press.
        QWheelEvent event(at, widget->mapToGlobal(at), {}, angle, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget, &event);
    }
};

} // namespace

// The entities are stored once, in initTestCase, and each test mirrors them into a manager of its
// own, so moves and drops do not leak into the next test. The database, the alerts manager and the
// settings are shared; init() and cleanup() clear the settings and dismiss the alerts between
// tests.
class tst_MapWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void thePictureComesOnlyFromAStoredFileOrAResource_data();
    void thePictureComesOnlyFromAStoredFileOrAResource();
    void aPictureTooLargeIsRefusedBeforeDecoding_data();
    void aPictureTooLargeIsRefusedBeforeDecoding();
    void theWheelZoomsWithinItsLimitsOnlyWithControl_data();
    void theWheelZoomsWithinItsLimitsOnlyWithControl();
    void theObjectScaleIsClamped();
    void droppedEntitiesLandAtPixelsOverZoom();
    void anEntityOnAnotherMapIsRefusedWithAWarning();
    void hostilePayloadsPlaceNothing_data();
    void hostilePayloadsPlaceNothing();
    void movedAndRemovedObjectsAreWrittenBack();
    void withoutFullAccessAPressSelectsButNeverMoves();
    void scrollPositionsAreRememberedForASavedMapOnly();
    void centringAndSelectingFromOutside();
    void aStatusChangeRenewsOnlyThatDoorsPicture();
    void aForcedDoorsRingComesAndGoesWithItsAlarm();

private:
    struct Scene
    {
        // Declared first, so the scene releases it after the entities that were created with it.
        std::shared_ptr<client::EntityManager> manager;
        std::shared_ptr<db::Map> map;
        std::shared_ptr<db::Map> otherMap;
        std::shared_ptr<db::Door> door;
        std::shared_ptr<db::Door> freeDoor;
        std::shared_ptr<db::Door> placedElsewhere;
        std::shared_ptr<db::ACU> controller;
        std::shared_ptr<db::Camera> camera;
    };
    // The stored map with its door at (100, 80); another map holding a door
    // of its own; a free door, a controller and a camera.
    Scene scene(const QString& imageUrl);
    int storeAlarm(int doorId);

    // The alerts manager reads the alarms under the monitoring page.
    fixtures::ScreenFixture screens{{{mapsKey(), int(Level::FullAccess)}, {QStringLiteral("IMonitoringPageVexa"), 1}}};
    std::shared_ptr<client::core::IAlertsManager> alerts;
    // Id of the 400 by 300 JPEG that both stored maps use. Door positions in the tests that show
    // it lie inside that size.
    QUuid storedPicture;
    std::shared_ptr<db::Map> storedMap;
    std::shared_ptr<db::Map> storedOtherMap;
    // The order matters, as scene() picks by index: 0 stands on the map, 1 is free, 2 stands on
    // the other map. These placements exist only in the mirrors and are not stored.
    QList<std::shared_ptr<db::Door>> storedDoors;
    std::shared_ptr<db::ACU> storedController;
    std::shared_ptr<db::Camera> storedCamera;
};

void tst_MapWidget::initTestCase()
{
    screens.start();
    // Leaves before the session scope is entered. cleanupTestCase makes the same check, so a scope
    // that was not entered is not left either.
    if (!screens.isStarted())
        return;
    screens.addOperator(Viewer, {{mapsKey(), int(Level::ReadAccess)}});
    auto* injector = client::InjectorHelper::getInstance();
    injector->enterSessionScope();
    alerts = injector->get<client::core::IAlertsManager>();
    const auto hub = injector->get<backend::BackendRuntime>()->hub();
    // Counted before initialize(), so the wait below sees just the subscriptions the alerts
    // manager adds. They have to be in place before a test stores an alarm and expects a ring for
    // it.
    const int subscriptions = hub->subscriptionCount();
    alerts->initialize();
    // The alarms and the full reload.
    QTRY_COMPARE(hub->subscriptionCount(), subscriptions + 2);

    storedPicture = storeFile(encoded(plainPicture(), "JPEG"));
    QVERIFY(!storedPicture.isNull());
    auto& store = screens.store();
    auto set = std::make_shared<common::DataSet>();
    const auto make = [&store](db::EntityType type) { return store.create(type); };
    storedMap = std::static_pointer_cast<db::Map>(make(db::EntityType::Map));
    storedMap->setName(QStringLiteral("Ground floor"));
    storedMap->setImageUrl(storedPicture.toString());
    storedMap->setZoomLevel(1.0);
    storedOtherMap = std::static_pointer_cast<db::Map>(make(db::EntityType::Map));
    // The name contains markup on purpose: the warning about a door on another map has to show the
    // tags as plain text.
    storedOtherMap->setName(QStringLiteral("Roof <b>top</b>"));
    storedOtherMap->setImageUrl(storedPicture.toString());
    for (const QString& name : {QStringLiteral("Lobby"), QStringLiteral("Store room"), QStringLiteral("Hatch")}) {
        auto door = std::static_pointer_cast<db::Door>(make(db::EntityType::Door));
        door->setName(name);
        storedDoors << door;
    }
    storedController = std::static_pointer_cast<db::ACU>(make(db::EntityType::ACU));
    storedController->setName(QStringLiteral("Hall controller"));
    storedCamera = std::static_pointer_cast<db::Camera>(make(db::EntityType::Camera));
    storedCamera->setName(QStringLiteral("Hall camera"));
    // New entities are filed under the created tag joined with their type name, and one
    // persistDataSet call then stores the maps, doors, controller and camera together.
    set->addEntities({storedMap, storedOtherMap}, common::DataSet::createdTag + db::Map::typeName);
    set->addEntities({storedDoors.begin(), storedDoors.end()}, common::DataSet::createdTag + db::Door::typeName);
    set->addEntities({storedController}, common::DataSet::createdTag + db::ACU::typeName);
    set->addEntities({storedCamera}, common::DataSet::createdTag + db::Camera::typeName);
    store.persistDataSet(set);
    // The mirrors take over these ids, and settings, payloads and lookups in the tests use them,
    // so a map without a real id would spoil what follows.
    QVERIFY(storedMap->getId() > 0);
}

void tst_MapWidget::cleanupTestCase()
{
    // The test's own reference is given up before the session scope is left, and the backend stops
    // last.
    alerts.reset();
    if (screens.isStarted())
        client::InjectorHelper::getInstance()->exitScope();
    screens.stop();
}

void tst_MapWidget::init()
{
    // Scroll positions are saved under the map's id, and every test uses the same stored map, so
    // leftovers would move the next test's view.
    QSettings().clear();
    // Brings back the full-access operator after the test that acts as the viewer. init() runs
    // before each test and before each data row.
    screens.actAs(screens.warden);
}

void tst_MapWidget::cleanup()
{
    // The manager is null when the backend did not start. Otherwise alarms left open, such as the
    // last one of the ring test, would draw rings in later views.
    if (alerts)
        alerts->dismissAllAlerts();
}

tst_MapWidget::Scene tst_MapWidget::scene(const QString& imageUrl)
{
    Scene s;
    s.manager = std::make_shared<client::EntityManager>();
    s.manager->setAsOwnerOfEntities(true);
    s.map = mirrored(*s.manager, storedMap);
    // Set on the mirror alone, so each test chooses where the picture comes from while the stored
    // map keeps its own.
    s.map->setImageUrl(imageUrl);
    s.otherMap = mirrored(*s.manager, storedOtherMap);
    s.door = mirrored(*s.manager, storedDoors.at(0));
    s.freeDoor = mirrored(*s.manager, storedDoors.at(1));
    s.placedElsewhere = mirrored(*s.manager, storedDoors.at(2));
    s.controller = mirrored(*s.manager, storedController);
    s.camera = mirrored(*s.manager, storedCamera);
    // The first two numbers are the position in picture pixels, independent of the zoom: at zoom
    // 0.5 this door appears at (50, 40).
    s.map->addDoor(s.door, std::make_shared<db::MapDoorRelation>(100, 80, 0, 1));
    // This relation is what makes a drop of the third door on the first map a conflict.
    s.otherMap->addDoor(s.placedElsewhere, std::make_shared<db::MapDoorRelation>(10, 10, 0, 1));
    return s;
}

int tst_MapWidget::storeAlarm(int doorId)
{
    auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    const QDateTime now = QDateTime::currentDateTime();
    // Forced open, as the controller reports it.
    event->setCode(db::EventCode::AlertEvent300);
    event->setAcuId(storedController->getId());
    event->setDeviceType(db::EventDeviceType::Controller);
    event->setIsAlert(true);
    // Ties the alarm to a door. The ring test expects the ring's owner to be the map object with
    // this id.
    event->setDoorId(doorId);
    event->setTime(now);
    event->setReceivedTime(now);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({event}, common::DataSet::createdTag + db::Event::typeName);
    // Storing the event is all that is done here; the alerts manager learns of it through its
    // subscription. The ring appears some time later, so callers have to wait for it.
    screens.store().persistDataSet(set);
    return event->getId();
}

void tst_MapWidget::thePictureComesOnlyFromAStoredFileOrAResource_data()
{
    // The rows carry a keyword and not the address itself, because the local paths depend on a
    // temporary folder that exists only while the test function runs.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("stored file") << "stored" << true << false;
    QTest::newRow("resource") << "resource" << true << true;
    // A picture that exists on this computer, named by the database.
    QTest::newRow("local path") << "path" << false << false;
    QTest::newRow("file url") << "url" << false << false;
    // A well-formed id under which nothing is stored: it gets as far as a lookup, and the lookup
    // finds no picture.
    QTest::newRow("unknown stored file") << "unknown" << false << false;
    QTest::newRow("empty") << "empty" << false << false;
}

void tst_MapWidget::thePictureComesOnlyFromAStoredFileOrAResource()
{
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    QFETCH(bool, atOnce);
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("plan.png"));
    // The file has to exist and be readable, otherwise the two local rows would pass merely
    // because nothing was there to load.
    QVERIFY(plainPicture().save(local));
    const QMap<QString, QString> urls{{QStringLiteral("stored"), storedPicture.toString()},
                                      {QStringLiteral("resource"), Resource},
                                      {QStringLiteral("path"), local},
                                      {QStringLiteral("url"), QUrl::fromLocalFile(local).toString()},
                                      {QStringLiteral("unknown"), QUuid::createUuid().toString()},
                                      {QStringLiteral("empty"), QString()}};
    Scene s = scene(urls.value(kind));
    View view(s.map, s.manager, alerts);
    // Checked right after construction, before the event loop runs, which separates a picture
    // loaded directly from one fetched in the background.
    QCOMPARE(view.widget->isMapImageReady(), atOnce);
    if (kind == QLatin1String("stored"))
        QVERIFY(view.widget->findChild<QWidget*>(QStringLiteral("waitingOverlay")));
    QVERIFY(view.idle());
    // With the tasks done, 200 ms are enough to show that no picture follows. The expected
    // pictures get the full patience.
    QCOMPARE(QTest::qWaitFor([&view] { return view.widget->isMapImageReady(); }, shown ? Patience : 200), shown);
    // At zoom 1.0 the widget is exactly as large as its picture.
    if (shown)
        QCOMPARE(view.widget->size(), view.widget->mapImage().size());
    else
        QVERIFY(view.widget->mapImage().isNull());
    // Without a picture nothing is dropped.
    view.widget->setEditable(true);
    // The payload is a valid one for a free door and editing is on, so the picture alone decides
    // whether the drop is accepted.
    QCOMPARE(view.dropPayload(QStringLiteral("E:24:%1").arg(s.freeDoor->getId())), shown);
}

void tst_MapWidget::aPictureTooLargeIsRefusedBeforeDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    const int none = int(MapPictureReader::Error::None);
    const int tooLarge = int(MapPictureReader::Error::TooLarge);
    const int unreadable = int(MapPictureReader::Error::Unreadable);
    QTest::newRow("small JPEG") << encoded(plainPicture(), "JPEG") << none;
    // 10001 times 10000 is 100,010,000 pixels, just above the limit, while the file itself is
    // tiny. Only the announced size can cause the refusal.
    QTest::newRow("over 100 megapixels") << bmpAnnouncing(10001, 10000) << tooLarge;
    // The picture at the front is whole and small; the zero bytes behind it push the length past
    // 50 MB. This row can fail only on the file's length.
    QTest::newRow("over 50 MB") << encoded(plainPicture(), "JPEG") + QByteArray(50 * 1024 * 1024, '\0') << tooLarge;
    QTest::newRow("not a picture") << QByteArray("just some text") << unreadable;
    // The first 200 bytes still begin like a JPEG, but the picture is not complete.
    QTest::newRow("truncated JPEG") << encoded(plainPicture(), "JPEG").left(200) << unreadable;
}

void tst_MapWidget::aPictureTooLargeIsRefusedBeforeDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    // The limits themselves are allowed.
    QVERIFY(MapPictureReader::isAcceptable(MapPictureReader::maxFileBytes, QSize(10000, 10000)));
    QCOMPARE(int(MapPictureReader::readData(bytes).error), error);
    QTemporaryDir dir;
    // The name has no extension, so it gives no hint of the format.
    QFile file(dir.filePath(QStringLiteral("picture")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (error != int(MapPictureReader::Error::None))
        QVERIFY(MapPictureReader::readFile(file.fileName()).image.isNull());
    // A stored picture is held to the same rule.
    if (error == int(MapPictureReader::Error::TooLarge) && bytes.size() < 1000) {
        // Only the BMP row gets here: the size condition keeps the 50 MB row from being uploaded.
        Scene s = scene(storeFile(bytes).toString());
        View view(s.map, s.manager, alerts);
        // The spy can be attached after construction because a stored picture is loaded in the
        // background. The signal also comes for a refused picture, so it marks the end of the
        // attempt and not its success.
        QSignalSpy loaded(view.widget, &MapWidget::imageLoaded);
        QVERIFY(loaded.wait(Patience));
        QVERIFY(!view.widget->isMapImageReady());
    }
}

void tst_MapWidget::theWheelZoomsWithinItsLimitsOnlyWithControl_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("to");
    // A delta of 120 is one notch and moves the zoom by 0.05. Two notches from 1.98 would give
    // 2.08 and are held at 2.0; one notch down from 0.22 would give 0.17 and is held at 0.2.
    QTest::newRow("one notch up") << 1.0 << 120 << true << true << 1.05;
    QTest::newRow("two notches up to the top") << 1.98 << 240 << true << true << 2.0;
    QTest::newRow("one notch down to the bottom") << 0.22 << -120 << true << true << 0.2;
    QTest::newRow("far beyond the top") << 1.5 << 1200 << true << true << 2.0;
    QTest::newRow("without control") << 1.0 << 120 << false << true << 1.0;
    QTest::newRow("horizontal") << 1.0 << 120 << true << false << 1.0;
}

void tst_MapWidget::theWheelZoomsWithinItsLimitsOnlyWithControl()
{
    QFETCH(double, from);
    QFETCH(int, delta);
    QFETCH(bool, control);
    QFETCH(bool, vertical);
    QFETCH(double, to);
    Scene s = scene(Resource);
    View view(s.map, s.manager, alerts);
    // Set before the spy is attached, so this change of scale is not counted below.
    view.widget->applyZoomLevel(from, true);
    QSignalSpy scaled(view.widget, &MapWidget::scaleChanged);
    view.widget->setFocus();
    if (control)
        QTest::keyPress(view.widget, Qt::Key_Control);
    view.wheel(delta, vertical);
    // Sent in the rows without Control as well, where it has to change nothing.
    QTest::keyRelease(view.widget, Qt::Key_Control);
    // Compared with a tolerance, since steps of 0.05 have no exact binary value.
    QVERIFY(qAbs(view.widget->zoomLevel() - to) < 1e-9);
    // One signal is expected per wheel event, however many notches it carries, and none when
    // Control is missing or the wheel turns sideways.
    QCOMPARE(scaled.size(), from == to && !control ? 0 : int(control && vertical));
    const QSize picture = view.widget->mapImage().size();
    // Both sides are cut to whole pixels, not rounded.
    QCOMPARE(view.widget->maximumSize(), QSize(int(picture.width() * to), int(picture.height() * to)));
    // After the Control key is let go the wheel scrolls again.
    view.wheel(delta, vertical);
    QVERIFY(qAbs(view.widget->zoomLevel() - to) < 1e-9);
}

void tst_MapWidget::theObjectScaleIsClamped()
{
    Scene s = scene(Resource);
    View view(s.map, s.manager, alerts);
    // The scale is kept between -3 and 16: 20 becomes 16, -5 becomes -3, and 4 passes unchanged.
    for (const auto& [given, kept] : {std::pair{20.0, 16.0}, {-5.0, -3.0}, {4.0, 4.0}}) {
        view.widget->setObjectScale(given, true);
        QCOMPARE(view.widget->objectScale(), kept);
    }
}

void tst_MapWidget::droppedEntitiesLandAtPixelsOverZoom()
{
    Scene s = scene(storedPicture.toString());
    View view(s.map, s.manager, alerts);
    QVERIFY(view.ready());
    view.widget->setEditable(true);
    view.widget->applyZoomLevel(2.0, true);
    QSignalSpy dropped(view.widget, &MapWidget::objectDropped);
    QSignalSpy unsaved(view.widget, &MapWidget::unsavedChanges);
    // Two entities in one payload, the door already on this map among them:
    // its object is replaced, not doubled.
    client::core::EntityModelMimeData data;
    data.appendEntity(int(db::EntityType::Door), s.freeDoor->getId());
    data.appendEntity(int(db::EntityType::ACU), s.controller->getId());
    data.appendEntity(int(db::EntityType::Camera), s.camera->getId());
    data.appendEntity(int(db::EntityType::Door), s.door->getId());
    // The odd coordinates show the rounding: at zoom 2.0, (151, 99) is (75.5, 49.5) in the picture
    // and is stored as (75, 49).
    QVERIFY(view.drop(&data, QPoint(151, 99)));
    // One signal per entity in the payload, including the door that only changes its place.
    QCOMPARE(dropped.size(), 4);
    QVERIFY(!unsaved.isEmpty());
    QVERIFY(unsaved.last().at(0).toBool());
    int doors = 0;
    for (auto* object : view.widget->mapObjects())
        doors += qobject_cast<client::DoorMapObject*>(object) != nullptr;
    QCOMPARE(doors, 2);

    // The checks below read the map's relations, so the positions held by the widget's objects
    // have to be written into the map first.
    QVERIFY(view.widget->writeObjectsToMap());
    const auto doorRelations = s.map->getDoors<1>();
    QCOMPARE(doorRelations.size(), 2);
    // Both doors are at the drop point, including the one that stood at (100, 80) before.
    for (const auto& [door, relation] : doorRelations) {
        QCOMPARE(relation->getPosX(), 75);
        QCOMPARE(relation->getPosY(), 49);
    }
    const auto controllers = s.map->getAcus<1>();
    QCOMPARE(controllers.size(), 1);
    QCOMPARE(controllers.first().second->getPosX(), 75);
    const auto cameras = s.map->getCameras<1>();
    QCOMPARE(cameras.size(), 1);
    QCOMPARE(cameras.first().second->getPosY(), 49);
    // Orientation and field of view that a camera receives when it is dropped, since the payload
    // carries only type and id.
    QCOMPARE(cameras.first().second->getOrientation(), 960);
    QCOMPARE(cameras.first().second->getFieldOfView(), 1440);
}

void tst_MapWidget::anEntityOnAnotherMapIsRefusedWithAWarning()
{
    Scene s = scene(Resource);
    View view(s.map, s.manager, alerts);
    view.widget->setEditable(true);
    const int before = view.widget->mapObjects().size();
    // Has to exist before the drop, so that the warning is recorded in its list of asked
    // questions.
    const fixtures::MessageBoxAnswers warnings;
    QSignalSpy dropped(view.widget, &MapWidget::objectDropped);
    QVERIFY(!view.dropPayload(QStringLiteral("E:24:%1").arg(s.placedElsewhere->getId())));
    QCOMPARE(warnings.asked.size(), 1);
    QCOMPARE(warnings.asked.first().title, QStringLiteral("Door could not be added"));
    QCOMPARE(warnings.asked.first().text,
             QStringLiteral("This door is already saved on the map Roof <b>top</b>. Every door can only be placed on "
                            "a single map concurrently."));
    // The stored name is shown as it is, never read as markup.
    QCOMPARE(warnings.asked.first().textFormat, Qt::PlainText);
    QCOMPARE(dropped.size(), 0);
    QCOMPARE(view.widget->mapObjects().size(), before);
    QVERIFY(!view.widget->findMapObject(db::EntityType::Door, s.placedElsewhere->getId()));
    // Looks at the link from the door's side: the refused drop must not have detached it from the
    // map it stands on.
    QCOMPARE(s.placedElsewhere->getMap<1>().first, s.otherMap);
}

void tst_MapWidget::hostilePayloadsPlaceNothing_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("foreign");
    QTest::newRow("missing id") << "E:24" << false;
    QTest::newRow("non-numeric ids") << "E:x:y" << false;
    // One bad item spoils the whole payload: the valid door in front of it must not be placed
    // either.
    QTest::newRow("a good item beside a bad one") << "E:24:%1;E:x:y" << false;
    QTest::newRow("unknown id") << "E:24:999999" << false;
    // Carries the free door's id under another type, so it is the type that has to be refused.
    QTest::newRow("a reader") << "E:53:%1" << false;
    QTest::newRow("folder item") << "A:%1:Lobby|Hall" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("from another program") << "E:24:%1" << true;
}

void tst_MapWidget::hostilePayloadsPlaceNothing()
{
    QFETCH(QString, payload);
    QFETCH(bool, foreign);
    Scene s = scene(Resource);
    View view(s.map, s.manager, alerts);
    view.widget->setEditable(true);
    // The id is filled in only where the payload has a place for it, since arg() without a place
    // marker prints a warning.
    const QString text = payload.contains(QLatin1String("%1")) ? payload.arg(s.freeDoor->getId()) : payload;
    QSignalSpy unsaved(view.widget, &MapWidget::unsavedChanges);
    bool accepted = false;
    if (foreign) {
        // Same format name and same text as a valid drop, but in a plain QMimeData. Only the class
        // of the object tells it apart from a drag started in this program.
        QMimeData data;
        data.setData(client::core::EntityModelMimeData::mimeType(), text.toUtf8());
        accepted = view.drop(&data, {60, 60});
    } else {
        accepted = view.dropPayload(text);
    }
    QVERIFY(!accepted);
    QCOMPARE(unsaved.size(), 0);
    // The one object is the door that scene() put on the map. Writing back afterwards shows that
    // nothing was added unseen.
    QCOMPARE(view.widget->mapObjects().size(), 1);
    QVERIFY(view.widget->writeObjectsToMap());
    QCOMPARE(s.map->getDoors<1>().size(), 1);
}

void tst_MapWidget::movedAndRemovedObjectsAreWrittenBack()
{
    Scene s = scene(storedPicture.toString());
    // Added before the view is built, so that the widget starts with an object for the controller.
    s.map->addAcu(s.controller, std::make_shared<db::MapACURelation>(20, 20, 0, 1));
    View view(s.map, s.manager, alerts);
    QVERIFY(view.ready());
    view.widget->setEditable(true);
    view.widget->applyZoomLevel(0.5, true);
    QSignalSpy selection(view.widget, &MapWidget::selectionChanged);
    // The door's centre (100, 80) is at (50, 40) on the screen.
    view.drag(QPoint(50, 40), QPoint(30, 25));
    // The press selects the door, and neither the move nor the release announces the selection
    // again.
    QCOMPARE(selection.size(), 1);
    QVERIFY(view.door(s.door->getId())->isSelected());
    // The release point (30, 25) divided by the zoom of 0.5 gives (60, 50).
    QCOMPARE(view.door(s.door->getId())->position(), QPoint(60, 50));
    // Control-click on the selected door deselects it.
    QTest::mouseClick(view.widget, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 25));
    QVERIFY(!view.door(s.door->getId())->isSelected());
    // An emptied selection is announced with a null object.
    QCOMPARE(selection.last().at(0).value<client::MapObject*>(), nullptr);

    QSignalSpy changed(view.widget, &MapWidget::mapEntityChanged);
    // The controller leaves the widget here. Its relation is checked only after writeObjectsToMap,
    // together with the door's new position.
    view.widget->removeMapObject(view.widget->findMapObject(db::EntityType::ACU, s.controller->getId()));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(1).value<client::Helper::Status>(), client::Helper::Status::Removed);
    QVERIFY(view.widget->writeObjectsToMap());
    const auto doors = s.map->getDoors<1>();
    QCOMPARE(doors.size(), 1);
    QCOMPARE(doors.first().second->getPosX(), 60);
    QCOMPARE(doors.first().second->getPosY(), 50);
    QVERIFY(s.map->getAcus<1>().isEmpty());
}

void tst_MapWidget::withoutFullAccessAPressSelectsButNeverMoves()
{
    screens.actAs(TwoOperatorBackend::openSession(Viewer));
    // The facades check the last log-in: the clerk's comes back after.
    struct ClerkAgain
    {
        // Done in a destructor because a failed QVERIFY returns from the test at once, and the
        // later tests still need the clerk's log-in.
        ~ClerkAgain() { TwoOperatorBackend::openSession(fixtures::Clerk); }
    } clerkAgain;
    Scene s = scene(storedPicture.toString());
    View view(s.map, s.manager, alerts);
    QVERIFY(view.ready());
    // Editing is switched on, so it is the viewer's read access alone that keeps the door in
    // place.
    view.widget->setEditable(true);
    view.drag(QPoint(100, 80), QPoint(140, 120));
    QVERIFY(view.door(s.door->getId())->isSelected());
    QCOMPARE(view.door(s.door->getId())->position(), QPoint(100, 80));
}

void tst_MapWidget::scrollPositionsAreRememberedForASavedMapOnly()
{
    Scene s = scene(Resource);
    {
        // This view is closed before the settings are read, so both positions must have been saved
        // by then.
        View view(s.map, s.manager, alerts);
        view.widget->setVPos(33);
        view.widget->setHPos(120);
    }
    const QString prefix = QStringLiteral("maps/%1/").arg(s.map->getId());
    QCOMPARE(QSettings().value(prefix + QStringLiteral("hPos")).toInt(), 120);
    QCOMPARE(QSettings().value(prefix + QStringLiteral("vPos")).toInt(), 33);

    QSettings().clear();
    // Created in the manager but not stored. Two views of such a map share no lasting id under
    // which a position could be found again.
    auto fresh = std::static_pointer_cast<db::Map>(s.manager->create(db::EntityType::Map));
    fresh->setImageUrl(Resource);
    View view(fresh, s.manager, alerts);
    view.widget->setHPos(120);
    QVERIFY(QSettings().allKeys().isEmpty());
}

void tst_MapWidget::centringAndSelectingFromOutside()
{
    Scene s = scene(storedPicture.toString());
    s.map->addDoor(s.freeDoor, std::make_shared<db::MapDoorRelation>(250, 180, 0, 1));
    View view(s.map, s.manager, alerts);
    QVERIFY(view.ready());
    view.widget->applyZoomLevel(2.0, true);
    QSignalSpy selection(view.widget, &MapWidget::selectionChanged);
    client::DoorMapObject* far = view.door(s.freeDoor->getId());
    // The second argument decides whether the object also becomes the focus object: true sets it
    // here, and the later call with false leaves it on the far door.
    view.widget->centerOnObject(far, true);
    QCOMPARE(view.widget->focusObject(), far);
    // The door's place (500, 360) on the widget now lies in the middle of the view.
    const QPoint inView = view.widget->mapTo(view.area.viewport(), QPoint(500, 360));
    // Cutting 200 pixels from the sides and 150 from top and bottom leaves a box of at most 100 by
    // 100 around the centre. At zoom 2.0 the picture is 800 by 600, larger than the view, so there
    // is room to scroll.
    const QRect middle = view.area.viewport()->rect().adjusted(200, 150, -200, -150);
    QVERIFY2(middle.contains(inView), qPrintable(QStringLiteral("%1, %2").arg(inView.x()).arg(inView.y())));
    view.widget->centerOnObject(view.door(s.door->getId()), false);
    QCOMPARE(view.widget->focusObject(), far);

    view.widget->selectObject(db::EntityType::Door, s.door->getId());
    QCOMPARE(selection.size(), 1);
    QVERIFY(view.door(s.door->getId())->isSelected());
    QVERIFY(!far->isSelected());
    // An id the map does not hold selects nothing and says nothing.
    view.widget->selectObject(db::EntityType::Door, 999999);
    QCOMPARE(selection.size(), 1);
    // The former selection is dropped although no signal was sent, so a listener cannot rely on
    // selectionChanged for an unknown id.
    QVERIFY(!view.door(s.door->getId())->isSelected());
}

void tst_MapWidget::aStatusChangeRenewsOnlyThatDoorsPicture()
{
    Scene s = scene(storedPicture.toString());
    s.map->addDoor(s.freeDoor, std::make_shared<db::MapDoorRelation>(300, 200, 0, 1));
    View view(s.map, s.manager, alerts);
    QVERIFY(view.ready());
    // The comparisons below take their pixels from the screen, which shows the widget only once
    // the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&view.area));
    client::DoorMapObject* door = view.door(s.door->getId());
    client::DoorMapObject* other = view.door(s.freeDoor->getId());
    QVERIFY(door && other);
    const QRect place = door->boundingRect();
    const QImage before = view.onScreen(place);
    const QImage otherBefore = view.onScreen(other->boundingRect());
    auto status = std::make_shared<db::DoorStatus>();
    status->setCommunicationStatus(db::DoorStatusCommunicationStatus(1));
    status->setSensorStatus(true);
    // Worked out with the same helper and converted to the format of the door's picture, because
    // images in different formats do not compare as equal.
    const QImage expected = client::doorhelper::getDoorImage(alerts.get(), s.door, status)
                                .convertToFormat(door->picture().toImage().format());
    // Guards the test itself: if the new status led to the same picture, the comparison after the
    // update would prove nothing.
    QVERIFY(expected != door->picture().toImage());
    // Statuses of a door elsewhere and of one on no map at all change nothing.
    view.widget->eventHandler_doorsStatusChanged(
        {{s.door->getId(), status}, {s.placedElsewhere->getId(), status}, {999999, status}});
    QCOMPARE(door->picture().toImage().convertToFormat(expected.format()), expected);
    // The window shows the new picture at once, as a fresh drawing has it.
    const QImage after = view.onScreen(place);
    QVERIFY(after != before);
    // Both are brought to one format without alpha, so that only the visible colours are compared.
    QCOMPARE(after.convertToFormat(QImage::Format_RGB32), view.drawn(place).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(view.onScreen(other->boundingRect()), otherBefore);
    QVERIFY(!view.widget->findMapObject(db::EntityType::Door, s.placedElsewhere->getId()));
    // At zoom 1.0 widget and picture coordinates agree, so the door is found at its own position,
    // and the empty corner gives none.
    QCOMPARE(view.widget->doorAt(QPoint(100, 80)), s.door);
    QVERIFY(!view.widget->doorAt(QPoint(5, 5)));
}

void tst_MapWidget::aForcedDoorsRingComesAndGoesWithItsAlarm()
{
    Scene s = scene(Resource);
    View view(s.map, s.manager, alerts);
    QVERIFY(view.rings().isEmpty());
    // The id of the stored event is also the id under which the alert is dismissed further down.
    const int alarm = storeAlarm(s.door->getId());
    QTRY_COMPARE_WITH_TIMEOUT(view.rings().size(), 1, Patience);
    QCOMPARE(view.rings().first()->owner(), view.door(s.door->getId()));
    QVERIFY(view.door(s.door->getId())->hasAlertCircle());
    // A status change keeps the ring of a door that is still alarmed.
    view.widget->eventHandler_doorStatusChanged(s.door->getId(), std::make_shared<db::DoorStatus>());
    QCOMPARE(view.rings().size(), 1);
    // A second widget opened now finds the open alarm at once.
    {
        View other(s.map, s.manager, alerts);
        // Checked without waiting: the second widget has to read the open alarms while it is
        // built, as no new signal will come for them.
        QCOMPARE(other.rings().size(), 1);
    }
    alerts->dismissAlert(alarm);
    QTRY_VERIFY_WITH_TIMEOUT(view.rings().isEmpty(), Patience);
    QVERIFY(!view.door(s.door->getId())->hasAlertCircle());
    // Removing the door takes a ring with it.
    storeAlarm(s.door->getId());
    QTRY_COMPARE_WITH_TIMEOUT(view.rings().size(), 1, Patience);
    // The alarm is still open here, so the ring goes because its door does. It is checked at once,
    // without waiting for a signal.
    view.widget->removeMapObject(view.door(s.door->getId()));
    QVERIFY(view.rings().isEmpty());
}

// Creates the QApplication that widgets need before the tests run. The class is declared in this
// source file, so its generated meta-object code has to be included below.
QTEST_MAIN(tst_MapWidget)
#include "tst_MapWidget.moc"
