// The objects drawn over a floor map, in the session the program builds:
// pictures sized by the size step over masks tinted once per colour, hit
// tests, the camera's turning handle with its one override cursor, the alert
// ring, and the door menu offering what the backend allows and sending the
// chosen command to the session's task list. Runs on SQLite and PostgreSQL.
#include "MessageBoxAnswers.h"
#include "ContainerMapServices.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "dialogs/ColorPickerDialog.h"
#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"
#include "maps/ACUMapObject.h"
#include "maps/AlertCircle.h"
#include "maps/CameraMapObject.h"
#include "maps/DoorMapObject.h"
#include "maps/MapPictureCache.h"
#include "maps/MapWidget.h"
#include "session/IAlertsManager.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/ICameraDockWidget.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <KColorCombo>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::ACUMapObject;
using client::AlertCircle;
using client::CameraMapObject;
using client::DoorMapObject;
using client::InjectorHelper;
using client::MapPictureCache;
using client::MapWidget;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds a QTRY check may wait for work that crosses the event loop, such as a command
// reaching the simulator. The wait ends as soon as the value fits, so a high limit costs time only
// when a test fails.
constexpr int Patience = 10000;
// The serial of the one stored controller. The command test compares it with the serial in the
// request the simulator received, which shows that the door was resolved through its reader to
// this controller.
const QString Serial = QStringLiteral("M2-0F02");
const QString Guard = QStringLiteral("guard");
const QString Viewer = QStringLiteral("viewer");
const QString Monitor = QStringLiteral("monitor");
const QString Staff = QStringLiteral("staff");
const QString Installer = QStringLiteral("installer");
// qRgb sets the alpha to 255, so as an int each of these is negative: Blue is 0xff0000ff, or
// -16776961. The checks therefore cast a stored colorization back to uint. An opaque colour can't
// be 0, which leaves 0 free to mean the map's default colour.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);

// Key of the page whose access level decides about editing. With ReadAccess the menus leave out
// deletion and customization even when the widget itself is editable.
QString mapsKey()
{
    return common::Privilege::of<common::IDoorsAndMapsPage>().getKey();
}

// Key for a page that is named by its interface type alone, used for the rights of the extra
// operators.
template <typename Page>
QString pageKey()
{
    return common::Privilege::of<Page>().getKey();
}

QString doorProfilesKey()
{
    return common::Privilege::of<common::IDoorProfilePage>().getKey();
}

// Special privileges are values, not page types, so their key comes from Privilege::to instead of
// Privilege::of.
QString specialKey(const common::SpecialPrivilege& privilege)
{
    return common::Privilege::to(privilege).getKey();
}

// Fetched from the injector at each call and dereferenced unchecked, so it may be used only while
// the backend runs. init() skips every test when the backend did not start.
backend::DeviceSimulator& simulator()
{
    return *InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// A picture of 40 × 20 that is all transparent over a mask that is all
// white: what is drawn is exactly the tinted object rectangle.
QPixmap clearPicture()
{
    QPixmap picture(40, 20);
    picture.fill(Qt::transparent);
    return picture;
}

// ARGB32 keeps the pixels exactly as filled, so the tint that comes out can be compared bit for
// bit.
QImage whiteMask()
{
    QImage mask(40, 20, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    return mask;
}

// Starts fully transparent, so an alpha of 0 means that nothing was painted there. The side of 400
// just holds the largest camera pie, radius 200 around (200, 200).
QImage canvas()
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Reads a data row's "119,109" as QPoint(119, 109). The text must hold a comma, since both parts
// are indexed without a check.
QPoint point(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return {parts[0].toInt(), parts[1].toInt()};
}

// A floor map in its scroll area, and the in-memory entities placed on it.
struct Scene
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    std::shared_ptr<db::Map> map;
    QScrollArea area;
    MapWidget* widget = nullptr;
    // Next id for entities that only live in memory. Doors that must match a stored row are given
    // that row's id instead.
    int nextId = 100000;

    // The map starts at zoom 1, where widget and image coordinates agree, and with red as the
    // default colour, which is what objects with colorization 0 are expected to show.
    Scene()
    {
        manager->setAsOwnerOfEntities(true);
        map = add<db::Map>();
        map->setZoomLevel(1.0);
        map->setDefaultColorization(int(Red));
        widget = new MapWidget(
            fixtures::containerMapServices(InjectorHelper::getInstance()->get<client::core::IAlertsManager>()), &area,
            map, 0, 0, manager);
        // The scroll area takes ownership of the widget here, so the raw pointer needs no delete
        // and stays valid as long as the area.
        area.setWidget(widget);
    }
    // Makes an entity and registers it under its type. An id of 0 stands for "take the next free
    // one", so add<db::ACU>() in a new scene, after the map took 100000, gets 100001.
    template <typename T>
    std::shared_ptr<T> add(int id = 0)
    {
        auto entity = std::make_shared<T>(true, nullptr, id ? id : nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
    // The position is the centre of the picture, not its corner: at (100, 100) the 40 by 20
    // picture covers x from 80 to 119 and y from 90 to 109. A colorization of 0 follows the map.
    std::unique_ptr<ACUMapObject> controller(int colorization, int x = 100, int y = 100)
    {
        auto acu = add<db::ACU>();
        acu->setName(QStringLiteral("Hall controller"));
        db::MapACURelation relation;
        relation.setPosX(x);
        relation.setPosY(y);
        relation.setColorization(colorization);
        return std::make_unique<ACUMapObject>(widget, map, ACUMapObject::ACUAndRelation(acu, relation), clearPicture(),
                                              0, 0);
    }
    // The pair is separate from camera() because the widget's own addCameraObject() takes it too.
    CameraMapObject::CameraAndRelation cameraPair(int x, int y)
    {
        auto camera = add<db::Camera>();
        camera->setName(QStringLiteral("Hall camera"));
        db::MapCameraRelation relation;
        relation.setPosX(x);
        relation.setPosY(y);
        // Angles count in sixteenths of a degree, as QPainter's pies do: 960 / 16 is a start at 60
        // degrees and 1440 / 16 an opening of 90, so the pie runs from 60 to 150 degrees and its
        // middle lies at 105.
        relation.setFieldOfView(1440);
        relation.setOrientation(960);
        return {camera, relation};
    }
    // At the default place and size step 0 the turning handle lies at (183, 137), the point the
    // pointer tests press.
    std::unique_ptr<CameraMapObject> camera(int x = 200, int y = 200)
    {
        return std::make_unique<CameraMapObject>(widget, map, cameraPair(x, y), 0, 0);
    }
    // The door, unprotected or in a protected zone.
    std::shared_ptr<db::Door> door(int id, const QString& name, bool protectedZone)
    {
        auto door = add<db::Door>(id);
        door->setName(name);
        door->setKind(db::DoorKind::Door);
        if (protectedZone) {
            auto zone = add<db::AccessZone>();
            zone->setIsProtected(true);
            door->addZone(zone, std::make_shared<db::ZoneDoorRelation>());
        }
        return door;
    }
    std::unique_ptr<DoorMapObject> doorObject(const std::shared_ptr<db::Door>& door, int x = 100, int y = 100)
    {
        db::MapDoorRelation relation;
        relation.setPosX(x);
        relation.setPosY(y);
        return std::make_unique<DoorMapObject>(widget, map, DoorMapObject::DoorAndRelation(door, relation),
                                               clearPicture(), 0, 0);
    }
};

// Opens the object's menu and picks the entry (none: closes it); the
// entries the menu offered, submenus by their title.
QStringList openMenu(client::MapEntity& object, MapWidget* widget, const QString& pick = QString())
{
    QStringList offered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The popup may not be up yet at the first ticks. The cast gives null for no popup as well
        // as for one that is not a menu, and the timer then tries again.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before anything else, so that a later tick can't append the same entries a
        // second time while the chosen action is still running.
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == pick)
                chosen = action;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        // The entry is made current and confirmed by key, which takes the menu's normal way of
        // triggering an action and closing, without needing the entry's position on the screen.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    object.showContextMenu(widget, QPoint(10, 10));
    return offered;
}

// Local, window and screen position are all the same point, so handlers should be given events
// whose local position matters. A move reports no causing button but the left one as held, also
// when a test means plain hovering: what tells a turn from a hover is the press the camera saw
// before.
QMouseEvent mouse(QEvent::Type type, const QPoint& at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // On release the button is already up, so it is named as the cause but no longer among those
    // held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    return QMouseEvent(type, at, at, at, button, held, Qt::NoModifier);
}

// Null while the dialog has no button box yet, which lets the colour test use it to ask whether
// the dialog is ready.
QPushButton* okButton(QDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(QDialogButtonBox::Ok) : nullptr;
}

// Empty when no override is set, so one comparison checks both that a cursor is there and which
// shape it has. It sees the top of Qt's stack only; leftovers below show up once the top is
// popped.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

} // namespace

// One backend and one stored set of rows serve the whole run, while the scenes are built per test.
// Counts of tasks and received commands therefore grow from test to test and have to be compared
// with a value taken at the start of the test. Each slot ending in _data feeds the rows of the
// slot it is named after.
class tst_MapObjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void anObjectTakesTheSizeOfItsStep_data();
    void anObjectTakesTheSizeOfItsStep();
    void hitTestsIncludeTheTopLeftEdgesOnly();
    void paintingDrawsTheTintUnderThePictureAtEachStep_data();
    void paintingDrawsTheTintUnderThePictureAtEachStep();
    void aSelectedObjectIsHighlightedWithItsLabel();
    void theLabelKeepsItsScreenSizeAtEveryZoom();
    void onlyWhiteMaskPixelsAreTinted();
    void objectsOnTheDefaultColourFollowTheMapOthersKeepTheirs();
    void tintsAndSizesAreSharedBetweenObjects();
    void theCameraHandleSitsOnThePieBisector_data();
    void theCameraHandleSitsOnThePieBisector();
    void turningTheHandlePointsTheCameraAtThePointer_data();
    void turningTheHandlePointsTheCameraAtThePointer();
    void theHandlePushesOneOverrideCursorAndPopsIt();
    void outsideEditModeTheHandleLeavesEventsToTheWidget_data();
    void outsideEditModeTheHandleLeavesEventsToTheWidget();
    void aFourthCameraViewIsRefused();
    void theWidgetHandsRealPointerEventsToTheHandleFirst();
    void controllerAndCameraMenusOfferEditingToFullAccess_data();
    void controllerAndCameraMenusOfferEditingToFullAccess();
    void aPickedColourTintsTheObjectAndMarksTheMap();
    void deletingFromTheMenuTakesTheObjectOffTheMap_data();
    void deletingFromTheMenuTakesTheObjectOffTheMap();
    void aLiveStatusSwapsThePicturesButLeavesTheMapSaved();
    void anAlertRingGrowsWithTheSizeStepAndIsNeverPicked();
    void theDoorMenuOffersWhatTheRightsAllow_data();
    void theDoorMenuOffersWhatTheRightsAllow();
    void aChosenCommandGoesToTheTaskListAndReachesTheController();
    void aCommandTheBackendRefusesIsTold();
    void closingTheMenuSendsNothing();

private:
    int storeDoor(const QString& name, bool withReader);
    void actAs(const QString& name);

    // The rights of the default operator. RemoteOpenProtected is left out on purpose of the menu
    // rows: a protected door must then lose "Remote open" for this operator.
    fixtures::ScreenFixture screens{{{mapsKey(), int(Level::FullAccess)},
                                     {doorProfilesKey(), int(Level::FullAccess)},
                                     {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)}}};
    // Built from screens, so it has to be declared after it: members are initialized in the order
    // of their declaration.
    fixtures::ProgramScreens program{screens};
    // Operator whose main window is open, or empty after a log-in that failed.
    QString acting;
    // Created before the doors, because storeDoor() links a reader to its id.
    std::shared_ptr<db::ACU> storedController;
    // Ids of the stored doors, one with a reader on the controller and one without. Scenes reuse
    // them for their in-memory doors.
    int lobby = 0;
    int shed = 0;
};

// Starts the program once, then stores the operators and rows that the tests share. Without a
// backend it returns early and leaves it to init() to skip each test.
void tst_MapObjects::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    // Can open protected doors remotely but only read the maps, so the menu must offer the
    // commands without the editing entries.
    screens.addOperator(Guard,
                        {{mapsKey(), int(Level::ReadAccess)},
                         {doorProfilesKey(), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::FullAccess)}});
    // Reads the maps and nothing else, which leaves a door's menu empty.
    screens.addOperator(Viewer, {{mapsKey(), int(Level::ReadAccess)}});
    // Has no right to the maps page at all, yet the door commands, the datasheet and the cameras
    // have to be offered.
    screens.addOperator(Monitor,
                        {{pageKey<common::IMonitoringPageVexa>(), int(Level::ReadAccess)},
                         {pageKey<common::ICamerasPage>(), int(Level::ReadAccess)},
                         {doorProfilesKey(), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)}});
    screens.addOperator(Staff, {{pageKey<common::IUsersAndDepartmentsPage>(), int(Level::ReadAccess)}});
    // Reads the controllers page, which must not be enough for the door's datasheet.
    screens.addOperator(Installer,
                        {{pageKey<common::IControllersPage>(), int(Level::ReadAccess)},
                         {pageKey<common::ICamerasPage>(), int(Level::ReadAccess)},
                         {mapsKey(), int(Level::ReadAccess)}});
    storedController = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
    storedController->setName(QStringLiteral("Map controller"));
    storedController->setSerial(Serial);
    auto set = std::make_shared<common::DataSet>();
    // The tag names both the change and the type of the entities, so new rows of each type go into
    // the set under their own tag.
    set->addEntities({storedController}, common::DataSet::createdTag + storedController->getTypeName());
    screens.store().persistDataSet(set);
    lobby = storeDoor(QStringLiteral("Lobby"), true);
    shed = storeDoor(QStringLiteral("Shed"), false);
}

void tst_MapObjects::cleanupTestCase()
{
    program.stop();
}

// Runs before every data row as well as every test. It goes back to the default operator, since a
// row before may have switched to another, and checks that no override cursor was left behind: the
// cursor stack belongs to the application and would falsify the next cursor test.
void tst_MapObjects::init()
{
    if (!screens.isStarted())
        QSKIP("No backend.");
    actAs(screens.clerkName);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// The operator's own session with its main window, as after a log-in.
void tst_MapObjects::actAs(const QString& name)
{
    // Opening a main window is skipped when the operator is unchanged, but not when the window has
    // gone in the meantime.
    if (acting == name && program.mainWindow())
        return;
    // QVERIFY leaves only this helper, not the test that called it. With the name cleared first, a
    // failed log-in is not taken for a valid session and the next call tries again.
    acting.clear();
    QVERIFY(program.openMainWindow(name));
    acting = name;
}

// A door with its status; with a reader on the simulated controller, or
// reaching none.
int tst_MapObjects::storeDoor(const QString& name, bool withReader)
{
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&](db::EntityType type) {
        auto entity = screens.store().create(type);
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    // The order of the two ids is part of the relation: door then reader, reader then controller,
    // but status then door.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(std::move(relation), first, second)}, common::DataSet::createdTag);
    };
    auto door = std::static_pointer_cast<db::Door>(add(db::EntityType::Door));
    door->setName(name);
    const auto status = add(db::EntityType::DoorStatus);
    // A command finds its controller by way of door, reader and controller. Leaving out the reader
    // breaks that chain, which is how "Shed" comes to have its commands refused.
    if (withReader) {
        const auto reader = add(db::EntityType::Reader);
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(db::DoorReaderRelationDirection::In);
        link(direction, door->getId(), reader->getId());
        auto port = std::make_shared<db::ReaderACURelation>();
        port->setNumber(1);
        link(port, reader->getId(), storedController->getId());
    }
    link(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), door->getId());
    screens.store().persistDataSet(set);
    return door->getId();
}

// The factor is 1 + step / 4, applied to the 40 by 20 picture around (100, 100). Step 4 doubles it
// to 80 by 40, so the corner is (60, 80). Step -3 gives 0.25 and 10 by 5, where the top is 100 -
// 2.5, cut to 97.
void tst_MapObjects::anObjectTakesTheSizeOfItsStep_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("step 0") << 0.0 << QRect(80, 90, 40, 20);
    QTest::newRow("step 4, twice") << 4.0 << QRect(60, 80, 80, 40);
    QTest::newRow("step -3, a quarter") << -3.0 << QRect(95, 97, 10, 5);
    // The factor 1.25 gives 50 by 25; half the height is 12.5, so the top of 87.5 becomes 87.
    QTest::newRow("odd sizes cut toward zero") << 1.0 << QRect(75, 87, 50, 25);
}

void tst_MapObjects::anObjectTakesTheSizeOfItsStep()
{
    QFETCH(double, step);
    QFETCH(QRect, bounds);
    Scene scene;
    auto object = scene.controller(0);
    object->setScale(step);
    QCOMPARE(object->boundingRect(), bounds);
    QCOMPARE(object->topLeft(), bounds.topLeft());
    // Scaling moves the corner but must leave the centre where the relation put it.
    QCOMPARE(object->position(), QPoint(100, 100));
}

// At step 0 the object spans 80 to 119 and 90 to 109. So (119, 109) is its last pixel, while (120,
// 110), where the next object could begin, is outside.
void tst_MapObjects::hitTestsIncludeTheTopLeftEdgesOnly()
{
    Scene scene;
    auto object = scene.controller(0);
    object->setScale(0);
    for (const auto& [at, inside] : QList<QPair<QPoint, bool>>{
             {{80, 90}, true}, {{119, 109}, true}, {{120, 110}, false}, {{79, 100}, false}, {{100, 89}, false}})
        QVERIFY2(object->contains(at) == inside, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    QVERIFY(object->isSelectable());
    QCOMPARE(object->entityType(), 0);
}

// Each row names a pixel at a corner of the object and a neighbour just beyond it, so a tint that
// is one pixel too large or shifted fails. At step -3 the object covers (95, 97) to (104, 101),
// which makes (105, 102) the first pixel past it. A colorization of 0 must come out as the map's
// red.
void tst_MapObjects::paintingDrawsTheTintUnderThePictureAtEachStep_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<uint>("colorization");
    QTest::addColumn<uint>("expected");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<QString>("outside");
    QTest::newRow("default red at step 0") << 0.0 << 0u << uint(Red) << "119,109"
                                           << "120,110";
    QTest::newRow("own blue at step 0") << 0.0 << uint(Blue) << uint(Blue) << "80,90"
                                        << "79,90";
    QTest::newRow("own blue at step 4") << 4.0 << uint(Blue) << uint(Blue) << "60,80"
                                        << "59,80";
    QTest::newRow("default red at step -3") << -3.0 << 0u << uint(Red) << "104,101"
                                            << "105,102";
}

void tst_MapObjects::paintingDrawsTheTintUnderThePictureAtEachStep()
{
    QFETCH(double, step);
    QFETCH(uint, colorization);
    QFETCH(uint, expected);
    QFETCH(QString, inside);
    QFETCH(QString, outside);
    Scene scene;
    auto object = scene.controller(int(colorization));
    object->setMask(whiteMask());
    // The colour is given again after the mask, so that the colouring has the all-white mask to
    // work on.
    object->setColorization(colorization);
    // The label's box would begin right under the object, at y 110 for step 0, and could cover the
    // pixel that has to stay clear.
    object->setLabel(QString());
    object->setScale(step);
    QImage image = canvas();
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        object->paint(painter);
    }
    QCOMPARE(image.pixel(point(inside)), QRgb(expected));
    QCOMPARE(qAlpha(image.pixel(point(outside))), 0);
}

void tst_MapObjects::aSelectedObjectIsHighlightedWithItsLabel()
{
    Scene scene;
    auto object = scene.controller(0);
    object->setMask(whiteMask());
    object->setColorization(0);
    object->setScale(0);
    // At step 0 the object is 80 to 120 wide and 90 to 110 high. The highlight reaches 18 pixels
    // beyond it to the left, the right and the top, but 36 below, where the label stands.
    object->setSelected(true);
    QImage image = canvas();
    {
        QPainter painter(&image);
        object->paint(painter);
    }
    // The highlight (62, 72, 76, 74), outlined by the pen's one pixel,
    // reaches below the object over the label.
    const auto text = [](const QPoint& at) { return qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())); };
    for (const QPoint& corner : {QPoint(62, 72), QPoint(138, 72), QPoint(62, 146), QPoint(138, 146)})
        QVERIFY2(qAlpha(image.pixel(corner)) > 0, text(corner));
    for (const QPoint& beyond : {QPoint(61, 71), QPoint(139, 72), QPoint(62, 147)})
        QVERIFY2(qAlpha(image.pixel(beyond)) == 0, text(beyond));
    // The label's box starts at the object's bottom edge and is centred under it.
    bool labelDrawn = false;
    for (int x = 60; x < 140 && !labelDrawn; ++x)
        labelDrawn = image.pixel(x, 114) != image.pixel(100, 72);
    QVERIFY(labelDrawn);
}

// Drawn in image coordinates under a painter scaled by the zoom: at half the
// zoom the label's box is twice as tall, and fits its text.
void tst_MapObjects::theLabelKeepsItsScreenSizeAtEveryZoom()
{
    // Measures the label's box in the column through the object's centre. It gives -1 when the box
    // does not start at y 110 or the painter's font was changed; since the final check wants at
    // least 12, that value fails it.
    const auto labelHeight = [](double zoom) {
        Scene scene;
        scene.map->setZoomLevel(zoom);
        auto object = scene.controller(0);
        object->setLabel(QStringLiteral("Hall controller"));
        object->setScale(0);
        QImage image = canvas();
        {
            QPainter painter(&image);
            QFont font = painter.font();
            font.setPixelSize(12);
            painter.setFont(font);
            object->paint(painter);
            // paint() needs a font of another size for the label at some zooms and has to put the
            // painter's own back, or objects painted after it would inherit the size.
            if (painter.font().pixelSize() != 12)
                return -1;
        }
        int top = -1;
        int bottom = -1;
        // Row 110 is the first below the object, which ends at 109, so only the label's box can be
        // met from here on.
        for (int y = 110; y < image.height(); ++y) {
            if (qAlpha(image.pixel(100, y)) == 0)
                continue;
            top = top < 0 ? y : top;
            bottom = y;
        }
        // The box's top edge lies on the object's bottom edge.
        return top == 110 ? bottom - top + 1 : -1;
    };
    const int full = labelHeight(1.0);
    const int half = labelHeight(0.5);
    // The three pixels of play allow for rounding of the font size and the box's border; at least
    // 12 rows are needed to hold text of 12 pixels.
    QVERIFY2(full >= 12 && half >= 2 * full - 3 && half <= 2 * full + 3,
             qPrintable(QStringLiteral("%1 and %2").arg(full).arg(half)));
}

// Checks the recolouring pixel by pixel. The key colour is matched without regard to alpha and
// replaced by the opaque tint; any other pixel stays as it is, even one that differs by a single
// step in red.
void tst_MapObjects::onlyWhiteMaskPixelsAreTinted()
{
    QImage mask(4, 1, QImage::Format_ARGB32);
    mask.setPixel(0, 0, client::mapIconKeyColor.rgb());
    mask.setPixel(1, 0, (client::mapIconKeyColor.rgb() & RGB_MASK) | (40u << 24)); // the key colour, nearly clear
    mask.setPixel(2, 0, qRgba(254, 255, 255, 255));
    mask.setPixel(3, 0, qRgba(0, 0, 0, 0));
    const QImage tinted = MapPictureCache::recolor(mask, QColor(12, 200, 99));
    QCOMPARE(tinted.pixel(0, 0), qRgb(12, 200, 99));
    QCOMPARE(tinted.pixel(1, 0), qRgb(12, 200, 99));
    QCOMPARE(tinted.pixel(2, 0), qRgba(254, 255, 255, 255));
    QCOMPARE(tinted.pixel(3, 0), qRgba(0, 0, 0, 0));
}

// Follows both kinds of object through a change of the map's default colour. The relation keeps 0
// for the one that follows the map, so the resolved colour must not be written into it, or the
// object would stop following.
void tst_MapObjects::objectsOnTheDefaultColourFollowTheMapOthersKeepTheirs()
{
    Scene scene;
    QSignalSpy unsaved(scene.widget, &MapWidget::unsavedChanges);
    auto followsMap = scene.controller(0);
    auto ownColour = scene.controller(int(Blue));
    // Every colourisation tells the widget, the ones at construction too.
    QCOMPARE(unsaved.size(), 4);
    QVERIFY(followsMap->usesDefaultColor());
    QCOMPARE(followsMap->colour().rgb(), Red);
    QVERIFY(!ownColour->usesDefaultColor());
    QCOMPARE(ownColour->colour().rgb(), Blue);

    scene.map->setDefaultColorization(int(Green));
    followsMap->reapplyColorization();
    ownColour->reapplyColorization();
    QCOMPARE(followsMap->colour().rgb(), Green);
    QCOMPARE(followsMap->relation().getColorization(), 0);
    QCOMPARE(ownColour->colour().rgb(), Blue);
    QCOMPARE(uint(ownColour->relation().getColorization()), uint(Blue));
    QCOMPARE(unsaved.size(), 6);

    // Setting 0 gives up the own colour and goes back to the map's, green by now.
    ownColour->setColorization(0);
    QVERIFY(ownColour->usesDefaultColor());
    QCOMPARE(ownColour->colour().rgb(), Green);
    QCOMPARE(ownColour->relation().getColorization(), 0);
    QVERIFY(unsaved.last().first().toBool());
}

// Equal cache keys mean that two pixmaps share the same data, so this compares identity and not
// looks. Objects with the same mask and colour must share one tint, and moving an object to
// another colour must pick up the tint already made for it.
void tst_MapObjects::tintsAndSizesAreSharedBetweenObjects()
{
    Scene scene;
    auto first = scene.controller(int(Blue));
    auto second = scene.controller(int(Blue));
    auto other = scene.controller(int(Green));
    QVERIFY(!first->colouredMask().isNull());
    QCOMPARE(first->colouredMask().cacheKey(), second->colouredMask().cacheKey());
    QVERIFY(first->colouredMask().cacheKey() != other->colouredMask().cacheKey());
    second->setColorization(Green);
    QCOMPARE(second->colouredMask().cacheKey(), other->colouredMask().cacheKey());

    const QPixmap source = first->colouredMask();
    // The scaled picture is kept per source and size: the same request returns the same pixmap,
    // while another size or another source has to give its own.
    const QPixmap big = MapPictureCache::scaled(source, {128, 128});
    QCOMPARE(big.size(), QSize(128, 128));
    QCOMPARE(MapPictureCache::scaled(source, {128, 128}).cacheKey(), big.cacheKey());
    QVERIFY(MapPictureCache::scaled(source, {96, 96}).cacheKey() != big.cacheKey());
    QVERIFY(MapPictureCache::scaled(other->colouredMask(), {128, 128}).cacheKey() != big.cacheKey());
}

// The middle of the pie is at 60 + 45 = 105 degrees. With 66 pixels the offset is -17.08 across
// and 63.75 up, both cut to whole pixels, so the handle is at (200 - 17, 200 - 63) = (183, 137).
// At twice the size, 132 pixels lead to (166, 73).
void tst_MapObjects::theCameraHandleSitsOnThePieBisector_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<QPoint>("handle");
    QTest::newRow("factor 1: 66 pixels at 105 degrees") << 0.0 << QPoint(183, 137);
    QTest::newRow("factor 2: 132 pixels") << 4.0 << QPoint(166, 73);
}

void tst_MapObjects::theCameraHandleSitsOnThePieBisector()
{
    QFETCH(double, step);
    QFETCH(QPoint, handle);
    Scene scene;
    auto camera = scene.camera();
    camera->setScale(step);
    QCOMPARE(camera->handlePoint(), handle);
    // The handle exists for a selected camera only; before that its point must not count as a hit.
    QVERIFY(!camera->isOnHandle(handle));
    camera->setSelected(true);
    // The handle is hit within a square of 4 pixels each way: the diagonal offset (4, -4) counts
    // although it is farther from the centre than (5, 0), which does not.
    QVERIFY(camera->isOnHandle(handle + QPoint(4, -4)));
    QVERIFY(!camera->isOnHandle(handle + QPoint(5, 0)));

    // The pie spans 60 to 150 degrees from the centre, and fades out.
    QImage image = canvas();
    {
        QPainter painter(&image);
        camera->paint(painter);
    }
    // Turns an angle and a distance into a pixel around the camera. Angles run counter-clockwise
    // from the right and y grows downward, so the sine is subtracted.
    const auto at = [](double degrees, double distance) {
        const double radians = degrees * M_PI / 180.0;
        return QPoint(200 + int(std::cos(radians) * distance), 200 - int(std::sin(radians) * distance));
    };
    // The pie is 100 pixels long at step 0 and 200 at step 4, by the same factor that sizes the
    // pictures.
    const double radius = 100 * (step * 0.25 + 1);
    QVERIFY(qAlpha(image.pixel(at(120, radius * 0.7))) > 0);
    // Nearer to the camera the pie must be more opaque than farther out.
    QVERIFY(qAlpha(image.pixel(at(120, radius * 0.3))) > qAlpha(image.pixel(at(120, radius * 0.7))));
    QCOMPARE(qAlpha(image.pixel(at(20, radius * 0.7))), 0);
    QCOMPARE(qAlpha(image.pixel(at(120, radius * 1.1))), 0);
}

// The pointer's direction becomes the middle of the pie, so the start is 45 degrees less, plus a
// full turn of 5760 sixteenths. To the right that is 0 - 720 + 5760 = 5040, upward 1440 - 720 +
// 5760 = 6480. The sum is not brought back below 5760, so a stored orientation may exceed a full
// circle.
void tst_MapObjects::turningTheHandlePointsTheCameraAtThePointer_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("orientation");
    QTest::newRow("to the right") << 1.0 << QPoint(300, 200) << 5040;
    QTest::newRow("upward") << 1.0 << QPoint(200, 100) << 6480;
    // Pointer positions are widget coordinates: at zoom 0.5 the camera stands at (100, 100) on the
    // widget, at zoom 2 at (400, 400). The same direction must give the same angle at each zoom.
    QTest::newRow("to the right, zoomed out") << 0.5 << QPoint(150, 100) << 5040;
    QTest::newRow("upward, zoomed in") << 2.0 << QPoint(400, 200) << 6480;
}

void tst_MapObjects::turningTheHandlePointsTheCameraAtThePointer()
{
    QFETCH(double, zoom);
    QFETCH(QPoint, pointer);
    QFETCH(int, orientation);
    Scene scene;
    scene.map->setZoomLevel(zoom);
    scene.widget->setEditable(true);
    auto camera = scene.camera();
    camera->setScale(0);
    camera->setSelected(true);
    // Cut to whole pixels, the point can be slightly off: at 0.5 it is (91, 68), or (182, 136) on
    // the image, still well within the handle.
    const QPoint handle(int(183 * zoom), int(137 * zoom));

    // Press, move and release have to come in this order, and each must be reported as consumed,
    // or the widget would act on them too.
    auto press = mouse(QEvent::MouseButtonPress, handle);
    QVERIFY(camera->mousePressed(&press));
    QVERIFY(camera->isRotating());
    auto move = mouse(QEvent::MouseMove, pointer);
    QVERIFY(camera->mouseMoved(&move));
    QCOMPARE(overrideShape(), std::optional(Qt::ClosedHandCursor));
    QCOMPARE(camera->relation().getOrientation(), orientation);
    // Turning changes where the pie starts but not how wide it opens.
    QCOMPARE(camera->relation().getFieldOfView(), 1440);
    auto release = mouse(QEvent::MouseButtonRelease, pointer);
    QVERIFY(camera->mouseReleased(&release));
    QVERIFY(!camera->isRotating());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The turn stays in the relation the map gets.
    camera->writeToMap(scene.map);
    QCOMPARE(camera->camera()->getMap<1>().second->getOrientation(), orientation);
}

// Override cursors are stacked by Qt, one restore for each set. The test goes through hovering,
// leaving, turning, a repeated release and destruction, and checks after each that exactly one
// cursor was pushed and popped.
void tst_MapObjects::theHandlePushesOneOverrideCursorAndPopsIt()
{
    Scene scene;
    scene.widget->setEditable(true);
    auto camera = scene.camera();
    camera->setScale(0);
    camera->setSelected(true);
    const auto moveTo = [&camera](const QPoint& at) {
        auto event = mouse(QEvent::MouseMove, at);
        return camera->mouseMoved(&event);
    };

    // Hovering over the handle is not consumed, and shows the open hand once.
    for (const QPoint& at : {QPoint(183, 137), QPoint(184, 138), QPoint(182, 136)})
        QVERIFY(!moveTo(at));
    QCOMPARE(overrideShape(), std::optional(Qt::OpenHandCursor));
    // Three hovering moves came before this one. Had each pushed a cursor, popping one here would
    // leave two and the override would not be null.
    QVERIFY(!moveTo({150, 150}));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // A further move outside must not pop again, which could take away a cursor set by somebody
    // else.
    QVERIFY(!moveTo({150, 151}));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // Turning swaps the shape instead of stacking another.
    QVERIFY(!moveTo({183, 137}));
    auto press = mouse(QEvent::MouseButtonPress, {183, 137});
    QVERIFY(camera->mousePressed(&press));
    // While turning, the pointer is far from the handle, and the moves are still consumed.
    for (const QPoint& at : {QPoint(250, 150), QPoint(260, 160), QPoint(300, 200)})
        QVERIFY(moveTo(at));
    QCOMPARE(overrideShape(), std::optional(Qt::ClosedHandCursor));
    auto release = mouse(QEvent::MouseButtonRelease, {300, 200});
    QVERIFY(camera->mouseReleased(&release));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // A second release has nothing to pop.
    QVERIFY(!camera->mouseReleased(&release));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // A camera that goes while the pointer is on its handle takes its cursor along.
    QVERIFY(!moveTo(camera->handlePoint()));
    QVERIFY(QGuiApplication::overrideCursor());
    // Destroying the camera is the last chance to restore the cursor; otherwise the open hand
    // would stay over the whole application.
    camera.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_MapObjects::outsideEditModeTheHandleLeavesEventsToTheWidget_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("selected");
    QTest::newRow("not editing") << false << true;
    QTest::newRow("not selected") << true << false;
    QTest::newRow("neither") << false << false;
}

// The handle needs both edit mode and selection. If either is missing, the events must be reported
// as not consumed, so that the widget can use them for selecting or dragging, and neither
// orientation nor cursor may change.
void tst_MapObjects::outsideEditModeTheHandleLeavesEventsToTheWidget()
{
    QFETCH(bool, editable);
    QFETCH(bool, selected);
    Scene scene;
    scene.widget->setEditable(editable);
    auto camera = scene.camera();
    camera->setScale(0);
    camera->setSelected(selected);
    auto press = mouse(QEvent::MouseButtonPress, {183, 137});
    QVERIFY(!camera->mousePressed(&press));
    auto move = mouse(QEvent::MouseMove, {300, 200});
    QVERIFY(!camera->mouseMoved(&move));
    auto release = mouse(QEvent::MouseButtonRelease, {300, 200});
    QVERIFY(!camera->mouseReleased(&release));
    QCOMPARE(camera->relation().getOrientation(), 960);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_MapObjects::aFourthCameraViewIsRefused()
{
    Scene scene;
    auto camera = scene.camera();
    const auto windows = [] { return client::UIFactory::getExternalWindowCount<common::ICameraDockWidget>(); };
    QCOMPARE(windows(), 0);
    // Remembered so that the cleanup below deletes the windows opened here and leaves the
    // session's main window alone.
    const QWidgetList before = QApplication::topLevelWidgets();
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    for (int view = 1; view <= 3; ++view) {
        // The widget is not in edit mode, so "View" is the only entry even for an operator with
        // full access.
        QCOMPARE(openMenu(*camera, scene.widget, QStringLiteral("View")), QStringList{QStringLiteral("View")});
        QCOMPARE(windows(), view);
    }
    // No message may have appeared for the first three views; the fourth must bring exactly one
    // and open nothing.
    QVERIFY(answers.asked.isEmpty());
    openMenu(*camera, scene.widget, QStringLiteral("View"));
    QCOMPARE(windows(), 3);
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].title, QStringLiteral("Too many windows"));
    QCOMPARE(answers.asked[0].text,
             QStringLiteral("There can only be at most three camera views open at the same time"));
    // The windows belong to the application and not to the scene, so they have to be deleted here,
    // or they would count against the limit in whatever opens a view next. Menus are left to their
    // own owners.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!before.contains(window) && !qobject_cast<QMenu*>(window))
            delete window;
    }
    // The count is waited for, since it may drop only after the events of the deletion are
    // handled.
    QTRY_COMPARE_WITH_TIMEOUT(windows(), 0, Patience);
}

// Pressed, dragged and released on the widget as the operator does: the
// handle takes the events before the widget would drag the camera.
void tst_MapObjects::theWidgetHandsRealPointerEventsToTheHandleFirst()
{
    Scene scene;
    scene.map->setImageUrl(QStringLiteral(":/images/doors/acu.png"));
    scene.widget->loadMapImage();
    scene.widget->setEditable(true);
    // The widget creates and keeps this object, unlike those from camera(), so its own event
    // handlers know about it.
    auto* camera = qobject_cast<CameraMapObject*>(scene.widget->addCameraObject(scene.cameraPair(200, 200), false));
    QVERIFY(camera);
    // The size step and the selection have to be set before the events: they put the handle at
    // (183, 137) and make it active.
    scene.widget->setObjectScale(0, false);
    scene.widget->selectObject(db::EntityType::Camera, camera->entityId());
    // The widget is smaller than the area around it, so it is fully in view without scrolling.
    scene.widget->setFixedSize(400, 400);
    scene.area.resize(450, 450);
    scene.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.area));

    // Sent as the window system delivers them; QTest's moves only place the cursor.
    const auto send = [&scene](QEvent::Type type, const QPoint& at) {
        auto event = mouse(type, at);
        QApplication::sendEvent(scene.widget, &event);
    };
    send(QEvent::MouseMove, {183, 137});
    QCOMPARE(overrideShape(), std::optional(Qt::OpenHandCursor));
    send(QEvent::MouseButtonPress, {183, 137});
    send(QEvent::MouseMove, {200, 100});
    QCOMPARE(overrideShape(), std::optional(Qt::ClosedHandCursor));
    send(QEvent::MouseButtonRelease, {200, 100});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The pointer was let go straight above the camera, which gives 6480 as in the turning test.
    // The unchanged position shows that the drag did not move the camera as well.
    QCOMPARE(camera->relation().getOrientation(), 6480);
    QCOMPARE(camera->position(), QPoint(200, 200));
    QVERIFY(camera->isSelected());
}

// An empty name stands for the default operator with full access. The editing entries need the
// right and the edit mode together; the rows take away one at a time, and the last entry has to
// remain in each case.
void tst_MapObjects::controllerAndCameraMenusOfferEditingToFullAccess_data()
{
    QTest::addColumn<bool>("controller");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("controller, full access, editing")
        << true << QString() << true
        << QStringList{"Delete controller from map", "Customization", "Controller datasheet"};
    QTest::newRow("controller, not editing") << true << QString() << false << QStringList{"Controller datasheet"};
    QTest::newRow("controller, read-only map") << true << Viewer << true << QStringList{"Controller datasheet"};
    QTest::newRow("camera, full access, editing")
        << false << QString() << true << QStringList{"Delete camera from map", "Customization", "View"};
    QTest::newRow("camera, read-only map") << false << Viewer << true << QStringList{"View"};
}

void tst_MapObjects::controllerAndCameraMenusOfferEditingToFullAccess()
{
    QFETCH(bool, controller);
    QFETCH(QString, name);
    QFETCH(bool, editable);
    QFETCH(QStringList, entries);
    if (!name.isEmpty())
        actAs(name);
    Scene scene;
    scene.widget->setEditable(editable);
    std::unique_ptr<client::MapEntity> object;
    if (controller)
        object = scene.controller(int(Blue));
    else
        object = scene.camera();
    // The whole list is compared, so an extra entry or another order fails too.
    QCOMPARE(openMenu(*object, scene.widget), entries);
}

// The colour dialog starts from the object's colour; a camera's is titled as
// a controller's.
void tst_MapObjects::aPickedColourTintsTheObjectAndMarksTheMap()
{
    Scene scene;
    auto camera = scene.camera();
    QSignalSpy unsaved(scene.widget, &MapWidget::unsavedChanges);
    QString title;
    QColor offered;
    // Registered before pickColor() so that the dialog is caught even if the call does not return
    // until it is closed. The second function holds the first back until the dialog is set up and
    // its OK button can be clicked.
    inNextDialog<client::ColorPickerDialog>(
        [&](client::ColorPickerDialog& dialog) {
            title = dialog.windowTitle();
            auto* combo = dialog.findChild<KColorCombo*>(QStringLiteral("colorComboBox"));
            QVERIFY(combo);
            offered = combo->color();
            combo->setColor(QColor(Green));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        },
        [](client::ColorPickerDialog& dialog) {
            return dialog.isInitialized() && okButton(dialog) && okButton(dialog)->isEnabled();
        });
    camera->pickColor(QStringLiteral("ACU color"));
    QTRY_COMPARE_WITH_TIMEOUT(camera->colour().rgb(), Green, Patience);
    QCOMPARE(title, QStringLiteral("ACU color"));
    // The camera has colorization 0, so the dialog must start from the map's red and not from an
    // empty colour.
    QCOMPARE(offered.rgb(), Red);
    // A picked colour becomes the object's own, and later changes of the map's default no longer
    // apply to it.
    QVERIFY(!camera->usesDefaultColor());
    QCOMPARE(uint(camera->relation().getColorization()), uint(Green));
    QVERIFY(!unsaved.isEmpty() && unsaved.last().first().toBool());
}

void tst_MapObjects::deletingFromTheMenuTakesTheObjectOffTheMap_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("removals");
    // The door announces its removal once more itself.
    QTest::newRow("door") << int(db::EntityType::Door) << "Delete door from map" << 2;
    QTest::newRow("controller") << int(db::EntityType::ACU) << "Delete controller from map" << 1;
    QTest::newRow("camera") << int(db::EntityType::Camera) << "Delete camera from map" << 1;
}

void tst_MapObjects::deletingFromTheMenuTakesTheObjectOffTheMap()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(int, removals);
    Scene scene;
    scene.widget->setEditable(true);
    client::MapEntity* object = nullptr;
    // The door uses the id of the stored one, while controller and camera exist in this scene
    // only.
    if (type == int(db::EntityType::Door)) {
        db::MapDoorRelation relation;
        relation.setPosX(50);
        relation.setPosY(60);
        object = scene.widget->addDoorObject({scene.door(lobby, QStringLiteral("Lobby"), false), relation}, false);
    } else if (type == int(db::EntityType::ACU)) {
        auto acu = scene.add<db::ACU>();
        acu->setName(QStringLiteral("Hall controller"));
        object = scene.widget->addControllerObject({acu, db::MapACURelation()}, false);
    } else {
        object = scene.widget->addCameraObject(scene.cameraPair(50, 60), false);
    }
    QVERIFY(object);
    // The raw pointer is compared by address after the removal and must not be followed then; this
    // guarded one turns null when the object is deleted.
    const QPointer<client::MapEntity> watched(object);
    QList<client::Helper::Status> changed;
    // Signals about other objects are filtered out, so the count belongs to the deleted one alone.
    QObject::connect(scene.widget, &MapWidget::mapEntityChanged,
                     [&changed, object](client::MapEntity* entity, client::Helper::Status status) {
                         if (entity == object)
                             changed << status;
                     });
    QSignalSpy unsaved(scene.widget, &MapWidget::unsavedChanges);
    QVERIFY(openMenu(*object, scene.widget, entry).contains(entry));
    QVERIFY(!scene.widget->mapObjects().contains(object));
    QCOMPARE(changed.size(), removals);
    QCOMPARE(changed.count(client::Helper::Status::Removed), removals);
    QVERIFY(!unsaved.isEmpty() && unsaved.last().first().toBool());
    // Objects released with deleteLater() wait for the event loop, which this test does not return
    // to. Sending the pending deletions makes the check below meaningful at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
    // The next write-back leaves the entity off the map.
    scene.widget->writeObjectsToMap();
    // Sizes can't be negative, so a sum of 0 means that each of the three lists is empty.
    QCOMPARE(scene.map->getDoors().size() + scene.map->getAcus().size() + scene.map->getCameras().size(), 0);
}

// A status from a controller is not an edit: picture and mask have to change while the colour
// stays and the widget is not told of unsaved changes. Otherwise an open map would ask to be saved
// whenever a door moves.
void tst_MapObjects::aLiveStatusSwapsThePicturesButLeavesTheMapSaved()
{
    Scene scene;
    auto door = scene.door(lobby, QStringLiteral("Lobby"), false);
    door->setHasSensor(true);
    auto object = scene.doorObject(door);
    object->setColorization(Blue);
    // Replaces the transparent picture from doorObject() by the door's own. Without this the
    // comparison below would succeed whatever the status did.
    object->refreshImage();
    const QImage unheard = object->picture().toImage();
    const qint64 closedTint = object->colouredMask().cacheKey();

    auto status = scene.add<db::DoorStatus>();
    status->setCommunicationStatus(db::DoorStatusCommunicationStatus(1));
    status->setSensorStatus(true);
    // Created after setColorization(), which announces a change of its own.
    QSignalSpy unsaved(scene.widget, &MapWidget::unsavedChanges);
    object->setStatus(status);
    object->refreshImage();
    QVERIFY(unsaved.isEmpty());
    QVERIFY(object->picture().toImage() != unheard);
    QVERIFY(object->colouredMask().cacheKey() != closedTint);
    QCOMPARE(object->colour().rgb(), Blue);
    QCOMPARE(uint(object->relation().getColorization()), uint(Blue));

    // The copy is the object's: later changes of the fetched status do not reach it.
    status->setSensorStatus(false);
    const QImage open = object->picture().toImage();
    object->refreshImage();
    QCOMPARE(object->picture().toImage(), open);
}

void tst_MapObjects::anAlertRingGrowsWithTheSizeStepAndIsNeverPicked()
{
    Scene scene;
    auto door = scene.doorObject(scene.door(lobby, QStringLiteral("Lobby"), false), 200, 200);
    QVERIFY(!door->hasAlertCircle());
    // The ring adds itself to the door on construction. It is declared after the door, so it is
    // destroyed first and its pointer to the door stays valid.
    AlertCircle ring(scene.map, door.get(), std::make_shared<common::EventProjection>(), 100);
    QVERIFY(door->hasAlertCircle());
    QCOMPARE(door->alertCircles(), QList<AlertCircle*>{&ring});
    QCOMPARE(ring.ownerEntityId(), lobby);
    QVERIFY(!ring.isSelectable());
    // The ring has no entity and no place of its own, hence -1 and (0, 0); it is drawn around the
    // door it belongs to.
    QCOMPARE(ring.entityId(), -1);
    QCOMPARE(ring.position(), QPoint(0, 0));

    // The radius of 100 follows the same factor as the pictures: 2 at step 4, 0.25 at step -3.
    for (const auto& [step, radius] : QList<QPair<double, int>>{{0, 100}, {4, 200}, {-3, 25}}) {
        ring.setScale(step);
        QCOMPARE(ring.drawnRadius(), radius);
        // Larger than canvas(), because at step 4 the pixel checked beyond the rim is at x 403.
        QImage image(500, 500, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            ring.paint(painter);
        }
        // Around the door's centre: translucent red inside, nothing beyond the rim.
        const QRgb inside = image.pixel(200 + radius - 3, 200);
        // An alpha strictly between 0 and 255 lets the map show through the ring.
        QVERIFY(qRed(inside) > qGreen(inside) && qAlpha(inside) > 0 && qAlpha(inside) < 255);
        QCOMPARE(qAlpha(image.pixel(200 + radius + 3, 200)), 0);
    }
    QVERIFY(door->removeAlertCircle(&ring));
    QVERIFY(!door->hasAlertCircle());
}

// The door's datasheet is offered to those who read the monitoring or the
// users page, after the door modes: not to those of the pinned doors' rule
// (the controllers or this page).
void tst_MapObjects::theDoorMenuOffersWhatTheRightsAllow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("protectedDoor");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("profileAndCamera");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("full access, editing")
        << QString() << false << true << false
        << QStringList{"Remote open", "Keep open", "Keep closed", "Delete door from map", "Customization"};
    QTest::newRow("protected door without its right")
        << QString() << true << true << false
        << QStringList{"Keep open", "Keep closed", "Delete door from map", "Customization"};
    QTest::newRow("not editing") << QString() << false << false << false
                                 << QStringList{"Remote open", "Keep open", "Keep closed"};
    QTest::newRow("protected door with its right, read-only map")
        << Guard << true << true << false << QStringList{"Remote open", "Keep open", "Keep closed"};
    QTest::newRow("no remote right") << Viewer << false << true << false << QStringList{};
    QTest::newRow("monitoring page, after the door modes")
        << Monitor << false << true << true
        << QStringList{"Remote open", "Keep open", "Keep closed", "Use door profile", "Door datasheet", "View cameras"};
    QTest::newRow("users page") << Staff << false << true << false << QStringList{"Door datasheet"};
    QTest::newRow("controllers page") << Installer << false << true << true << QStringList{"View cameras"};
}

void tst_MapObjects::theDoorMenuOffersWhatTheRightsAllow()
{
    QFETCH(QString, name);
    QFETCH(bool, protectedDoor);
    QFETCH(bool, editable);
    QFETCH(bool, profileAndCamera);
    QFETCH(QStringList, entries);
    if (!name.isEmpty())
        actAs(name);
    Scene scene;
    scene.widget->setEditable(editable);
    auto lobbyDoor = scene.door(lobby, QStringLiteral("Lobby"), protectedDoor);
    // Gives the door a camera and a profile to return to, which the entries "View cameras" and
    // "Use door profile" depend on besides the rights.
    if (profileAndCamera) {
        // The profile in force is not the one last sent.
        auto status = scene.add<db::DoorStatus>();
        status->setCurrentProfile(1);
        lobbyDoor->setLastSetDoorProfile(2);
        lobbyDoor->setCurrentStatus(status);
        lobbyDoor->addCamera(scene.add<db::Camera>());
    }
    auto door = scene.doorObject(lobbyDoor);
    QSignalSpy executed(door.get(), &client::MapObject::contextMenuExecuted);
    QCOMPARE(openMenu(*door, scene.widget), entries);
    // The signal has to come once even when the menu was closed without a choice or had nothing to
    // offer.
    QCOMPARE(executed.size(), 1);
}

// Follows one command through the whole chain: menu entry, task in the session's list, backend,
// simulated controller, and back to a finished task.
void tst_MapObjects::aChosenCommandGoesToTheTaskListAndReachesTheController()
{
    // Stands by for message boxes during the whole test, so that a failure is reported by its
    // title instead of leaving a box open.
    fixtures::AsyncMessageBoxAnswers boxes;
    const auto registry = InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    const int tasksBefore = registry->count();
    const int commandsBefore = simulator().receivedCommands().size();
    Scene scene;
    auto door = scene.doorObject(scene.door(lobby, QStringLiteral("Lobby"), false));
    QVERIFY(openMenu(*door, scene.widget, QStringLiteral("Remote open")).contains(QStringLiteral("Remote open")));

    // The task must be listed as soon as the menu returns, while its arrival at the controller is
    // waited for.
    QCOMPARE(registry->count(), tasksBefore + 1);
    QCOMPARE(registry->getTasks().last()->getTaskName(), QStringLiteral("Remote open: Lobby"));
    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().size(), commandsBefore + 1, Patience);
    const auto received = simulator().receivedCommands().last().request;
    QCOMPARE(received.serial, Serial);
    QCOMPARE(received.doorId, lobby);
    QCOMPARE(received.command, backend::DeviceGateway::DoorCommand::Open);
    // Checked before the boxes: a failure would be told when the task ends, so an earlier look
    // could miss it.
    QTRY_COMPARE_WITH_TIMEOUT(registry->countInProgressTasks(), 0, Patience);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

// "Shed" has no reader and thus no controller to send to. The operator has to be told which
// command failed for which door.
void tst_MapObjects::aCommandTheBackendRefusesIsTold()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Scene scene;
    auto door = scene.doorObject(scene.door(shed, QStringLiteral("Shed"), false));
    QVERIFY(openMenu(*door, scene.widget, QStringLiteral("Keep closed")).contains(QStringLiteral("Keep closed")));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Remote command failed"));
    // Only the beginning is compared; the reason that follows it is not fixed by this test.
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("Keep closed: Shed failed.")),
             qPrintable(boxes.asked[0].text));
}

void tst_MapObjects::closingTheMenuSendsNothing()
{
    const auto registry = InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    const int tasksBefore = registry->count();
    const int commandsBefore = simulator().receivedCommands().size();
    Scene scene;
    auto door = scene.doorObject(scene.door(lobby, QStringLiteral("Lobby"), false));
    QVERIFY(openMenu(*door, scene.widget).contains(QStringLiteral("Remote open")));
    // Leaves a command sent by mistake the time to show up. Without the pause the counts could be
    // equal merely because it was still on its way.
    QTest::qWait(100);
    QCOMPARE(registry->count(), tasksBefore);
    QCOMPARE(simulator().receivedCommands().size(), commandsBefore);
}

// Provides main() with a QApplication, which the widgets, menus and cursors here need. The moc
// file is included because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_MapObjects)
#include "tst_MapObjects.moc"
