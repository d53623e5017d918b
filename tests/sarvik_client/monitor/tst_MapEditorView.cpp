// A map tab and the map windows over the in-process backend and the
// simulated controllers: objects dragged in, moved, recoloured and saved,
// live door statuses and alarms, the maps' lock between two operators, a
// read-only operator, and at most three map windows.
#include "MessageBoxAnswers.h"
#include "OtherWorkstation.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "maps/DoorMapObject.h"
#include "maps/MapEntity.h"
#include "maps/MapWidget.h"
#include "models/EntityModel.h"
#include "monitor/DoorsAndMapsPage.h"
#include "monitor/MapContainer.h"
#include "monitor/MapEditorView.h"
#include "widgets/EditorComponent.h"
#include "session/IAlertsManager.h"
#include "ui/UIFactory.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncFunction.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMapContainer.h"
#include "sarvik/common/ui/IMapEditorView.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTreeView>
#include <QtTest>

#include <kcolorcombo.h>

using namespace sarvik;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// The limit in milliseconds for one wait. A wait ends as soon as its condition holds, so the full
// time is spent only when something fails.
constexpr int Patience = 20000;
const QString Serial = QStringLiteral("ME-1");
const QString Reader = QStringLiteral("reader");
// The serial must equal Serial, under which live events are raised, and the four door names must
// match the lookup in initTestCase().
const char* Installation = R"({"controllers": [{"serial": "ME-1", "name": "Hall",
    "doors": [{"name": "Front", "readers": [1]}, {"name": "Back", "readers": [2]},
              {"name": "Side", "readers": [3]},
              {"name": "Rear", "readers": [4]}]}]})";

const QString MapsKey = common::Privilege::of<common::IDoorsAndMapsPage>().getKey();
// The write lock on all maps, as another operator's editing takes it.
const QMap<common::LockableResource, common::ResourceLockType> MapsLocked{
    {{common::LockableResource::EntitySetKind, EntityType::Map, -1}, common::ResourceLockType::Write}};

backend::BackendRuntime& runtime()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
}

// Makes an entity through the store and enters it in the set as created. The caller still has to
// persist the set, but may already use the id, as initTestCase() does for the links of the upper
// map.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store, common::DataSet& set)
{
    auto entity = std::static_pointer_cast<T>(store.create(T::type));
    set.addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
    return entity;
}

// Where the store keeps the object of that entity on that map; (-1, -1) when it is not there.
template <typename R>
QPoint storedAt(backend::StoreEntityService& store, int mapId, int entityId)
{
    // Asks the store and not a widget, so a position that is merely shown cannot pass for a saved
    // one.
    for (const auto& record : store.getRelationRecords(R::type, EntityQueryMethod::Current))
        if (record.firstId == mapId && record.secondId == entityId) {
            // The cast holds because the records were asked for by the type of R.
            const auto relation = std::static_pointer_cast<R>(record.relation);
            return {relation->getPosX(), relation->getPosY()};
        }
    return {-1, -1};
}

// Searches depth first through column 0 and returns the first match, or an invalid index when
// there is none. A row without an entity is no match, but its children are still searched.
QModelIndex rowOf(const client::core::EntityModel& model, EntityType type, int id, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const auto entity = model.getEntity(index);
        if (entity && entity->getType() == type && entity->getId() == id)
            return index;
        const QModelIndex below = rowOf(model, type, id, index);
        if (below.isValid())
            return below;
    }
    return {};
}

} // namespace

// The cases run in the order of their declaration over one program and one database, and nothing
// resets the store between them. Later ones build on earlier ones: the first leaves the front door
// at (240, 140) and the zoom of 150% on the ground map, and the case of the second operator puts
// the rear door on the upper map. Moving or removing a case can therefore break those after it.
class tst_MapEditorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void objectsDraggedMovedRecolouredAndSavedAreStoredAtPicturePixels();
    void aStatusChangeRepaintsTheDoorsAfterOneCoalescedFetch();
    void aForcedDoorCarriesItsRingUntilDismissed();
    void theSecondOperatorWaitsForTheMapsLockAndThenSeesTheFirstOnesObjects();
    void aRefusedLockIsAskedAboutWithRetry();
    void aReadOnlyOperatorGetsNoEditingAndAForgedSaveIsRefused();
    void mapWindowsFollowTheirOwnMapAtMostThree();
    void aMapWindowShowsADoorProfileAssignedToItsDoor_data();
    void aMapWindowShowsADoorProfileAssignedToItsDoor();
    void everySubscriptionEndsWithItsComponent();
    void aBurstOfLinksReloadsTheTabAndEndsOnTheLastState();

private:
    client::MapEditorView* openTab(int mapId, const QString& as = fixtures::Warden);
    void dropRow(client::MapEditorView& tab, EntityType type, int id, const QPoint& at);
    static bool click(QWidget* widget);
    static QPushButton* barButton(client::MapEditorView& tab, const char* name);
    bool startEditing(client::MapEditorView& tab);
    void reopen();
    static QPointer<client::MapWidget> settled(const std::function<client::MapWidget*()>& current);
    QList<client::MapContainer*> windows() const;
    void raise(backend::DeviceGateway::LiveEventKind kind, int door);
    std::shared_ptr<db::DoorStatus> tabStatus(client::MapEditorView& tab, int door) const;

    // Declared before the program, which is constructed from it, and so also destroyed after it.
    fixtures::ScreenFixture screens{{{MapsKey, int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // The operator whose page openTab() may use again. It is empty until a page has been opened
    // and after reopen().
    QString sessionOf;
    // Starts at the present time and then stands still until raise() moves it on, so event times
    // do not depend on how fast the cases run.
    std::shared_ptr<backend::ManualClock> clock =
        std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    // Another workstation on the same database, made when a case needs it.
    std::unique_ptr<OtherWorkstation> otherWorkstation;
    // How the next question is answered; Ok when empty.
    fixtures::MessageBoxAnswers::Answer answer;
    // The exchange empties the answer before calling it, so an answer set by a case serves one
    // question and the next one gets Ok again.
    fixtures::MessageBoxAnswers boxes{[this](const client::ModalMessageBox::Request& request) {
        return answer ? std::exchange(answer, {})(request) : QMessageBox::Ok;
    }};
    // Ids filled in by initTestCase(). Zero stands for a door that was not found, which is why the
    // four door ids are checked there before use.
    int ground = 0;
    int upper = 0;
    int front = 0;
    int back = 0;
    int side = 0;
    int rear = 0;
    int hall = 0;
    int lobby = 0;
};

void tst_MapEditorView::initTestCase()
{
    // The backend's clock is set before the program starts, so that the backend comes up with it.
    // The client reads the same clock, which keeps both sides agreed on the time of an event.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{MapsKey, int(Level::ReadAccess)}});
    screens.addOperator(QStringLiteral("nobody"), {});

    program.installSite(Installation);
    // Leads from a door's name to the member that takes its id. A door with a name that is not
    // listed would give a null pointer, which the loop writes through, so this list and the
    // installation have to change together.
    const QMap<QString, int*> doors{{"Front", &front}, {"Back", &back}, {"Side", &side}, {"Rear", &rear}};
    for (const auto& door : screens.stored<db::Door>())
        *doors.value(door->getName()) = door->getId();
    QVERIFY(front && back && side && rear);
    hall = screens.stored<db::ACU>().first()->getId();

    // The size matters to the zoom checks: 640 pixels at 150% make the width of 960 that the first
    // case expects.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(image.save(&buffer, "JPG"));
    const auto upload = runtime().get<common::IUploadFileService>()->storeFile(jpeg);
    // Waits for the upload, because its result becomes the picture of both maps.
    upload->runSync(true);
    QVERIFY(upload->hasResult);
    const QString picture = upload->result.toString();

    auto set = std::make_shared<common::DataSet>();
    auto camera = fresh<db::Camera>(screens.store(), *set);
    camera->setName(QStringLiteral("Lobby"));
    QList<std::shared_ptr<db::Map>> maps;
    // The order fixes the indexes used below: maps[0] is the ground map and maps[1] the upper one.
    for (const QString& name : {QStringLiteral("Ground"), QStringLiteral("Upper")}) {
        auto map = fresh<db::Map>(screens.store(), *set);
        map->setName(name);
        map->setImageUrl(picture);
        map->setZoomLevel(1.0);
        map->setDefaultColorization(-1);
        maps << map;
    }
    // The upper map starts with the back and the side door, the ground map with nothing. The rear
    // door is on neither, which leaves it free for the case that adds it later.
    set->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(50, 50, 0, 1), maps[1]->getId(), back),
                       RelationWithKeys(std::make_shared<db::MapDoorRelation>(400, 300, 0, 1), maps[1]->getId(), side)},
                      common::DataSet::createdTag + db::MapDoorRelation::typeName);
    // Camera, maps and links go in with one call, so the links find both of their ends.
    screens.store().persistDataSet(set);
    ground = maps[0]->getId();
    upper = maps[1]->getId();
    lobby = camera->getId();
    // Both doors of the upper map have a status before any tab opens.
    raise(backend::DeviceGateway::LiveEventKind::DoorOpened, back);
    raise(backend::DeviceGateway::LiveEventKind::DoorOpened, side);
}

void tst_MapEditorView::cleanupTestCase()
{
    // The other workstation was built on the fixture's screens and goes before the program stops.
    // The clocks are put back last, when the program no longer runs on them.
    otherWorkstation.reset();
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_MapEditorView::cleanup()
{
    // A window may refuse to close while it still has requests running, so closing is tried again
    // until it succeeds or the window is hidden.
    for (client::MapContainer* window : windows())
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible() || window->window()->close(), Patience);
    // Nothing left in edit mode for the next case.
    if (program.mainWindow())
        for (auto* tab : program.mainWindow()->widget()->findChildren<client::MapEditorView*>())
            if (tab->isEditorComponentOpen())
                tab->revertEditorComponent();
    // Several cases compare the number of questions with 1, which holds only if the count begins
    // at zero.
    boxes.asked.clear();
}

void tst_MapEditorView::raise(backend::DeviceGateway::LiveEventKind kind, int door)
{
    // A second passes before each event, so two events in a row carry different and rising times.
    // A failed check below is recorded but leaves only this helper: the calling case goes on.
    clock->advance(1000);
    QVERIFY(runtime().simulator()->raiseLiveEvent({Serial, kind, door, 0, clock->now()}));
}

// The map's tab of the doors and maps page, opened from the menu as the operator, made current and loaded.
client::MapEditorView* tst_MapEditorView::openTab(int mapId, const QString& as)
{
    // The open page is used again if it belongs to the same operator. In all other cases the cast
    // gets a null pointer and the page is opened anew, with a log-in as the operator asked for.
    auto* page = dynamic_cast<client::DoorsAndMapsPage*>(
        program.mainWindow() && as == sessionOf ? program.mainWindow()->currentPage().get() : nullptr);
    if (!page) {
        page = program.openLoadedPage<client::DoorsAndMapsPage>(as, QStringLiteral("Monitor"),
                                                                QStringLiteral("Doors and maps"));
        sessionOf = as;
    }
    if (!page)
        return nullptr;
    program.mainWindow()->widget()->resize(1400, 900);
    client::MapEditorView* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // While a tab loads, its map widget or the map in it may still be missing, so both are
            // checked before the id is compared.
            for (auto* tab : page->findChildren<client::MapEditorView*>())
                if (tab->isInitialized() && tab->mapWidget() && tab->mapWidget()->map()
                    && tab->mapWidget()->map()->getId() == mapId)
                    found = tab;
            return found != nullptr;
        },
        Patience);
    if (!found)
        return nullptr;
    // A tab that is not the current one is hidden, and the wait below for a visible tab would run
    // out. The picture is waited for too, since cases measure and click on the map right away.
    auto* tabs = page->findChild<QTabWidget*>();
    tabs->setCurrentIndex(tabs->indexOf(found));
    const bool ready = QTest::qWaitFor(
        [found] { return found->isVisible() && found->mapWidget() && found->mapWidget()->isMapImageReady(); },
        Patience);
    return ready ? found : nullptr;
}

void tst_MapEditorView::reopen()
{
    // Forces the next openTab() to build the page from the beginning, so what it shows then comes
    // from the store and the settings and not from widgets left over.
    program.closeMainWindow();
    sessionOf.clear();
}

// The backend tells listeners that joined meanwhile of earlier cases' changes: the map widget a view shows once
// it has stayed the same for a second.
QPointer<client::MapWidget> tst_MapEditorView::settled(const std::function<client::MapWidget*()>& current)
{
    // The pointer becomes null when its widget is deleted. Each look notes the current widget,
    // waits a second and lets the next look compare: a replaced or deleted widget starts the
    // second again. If the patience runs out, the last widget seen is returned although it may not
    // have settled.
    QPointer<client::MapWidget> shown;
    (void)QTest::qWaitFor(
        [&] {
            if (shown && shown == current())
                return true;
            shown = current();
            QTest::qWait(1000);
            return false;
        },
        Patience);
    return shown;
}

bool tst_MapEditorView::click(QWidget* widget)
{
    // A mouse click on a disabled button would be swallowed without a sign. The result tells the
    // caller instead, and the case of the second operator relies on getting false here.
    if (!widget || !widget->isEnabled())
        return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    return true;
}

QPushButton* tst_MapEditorView::barButton(client::MapEditorView& tab, const char* name)
{
    // Searches inside the editing bar, so a button of the same name elsewhere in the tab is not
    // taken. The bar has to exist, as the result of the first search is used unchecked.
    return tab.findChild<QWidget*>(QStringLiteral("editorWidget"))->findChild<QPushButton*>(QLatin1String(name));
}

bool tst_MapEditorView::startEditing(client::MapEditorView& tab)
{
    // The three steps stop at the first that fails. The button can be disabled for a while when
    // the tab has just opened or a lock was just released, and edit mode begins some time after
    // the click.
    return QTest::qWaitFor([&tab] { return barButton(tab, "editButton")->isEnabled(); }, Patience)
        && click(barButton(tab, "editButton"))
        && QTest::qWaitFor([&tab] { return tab.isEditorComponentOpen(); }, Patience);
}

// What a drag from the inventory carries, dropped at a point of the map.
void tst_MapEditorView::dropRow(client::MapEditorView& tab, EntityType type, int id, const QPoint& at)
{
    // The drop is built from the inventory's own model, so the map receives the same data as from
    // a real drag.
    auto* tree = tab.findChild<QTreeView*>(QStringLiteral("objectInventory"));
    auto* model = qobject_cast<client::core::EntityModel*>(tree->model());
    const QModelIndex row = rowOf(*model, type, id);
    QVERIFY(row.isValid());
    // The events are sent straight to the map, past the tree view that would refuse to drag such a
    // row, so the permission has to be checked here.
    QVERIFY(model->flags(row) & Qt::ItemIsDragEnabled);
    // The events do not own the data, so this pointer has to outlive both of them.
    std::unique_ptr<QMimeData> mime(model->mimeData({row}));
    QWidget* map = tab.mapWidget();
    // The entering event goes first, as in a real drag, where a widget accepts the drag before it
    // can be given the drop.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(map, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(map, &drop);
}

QList<client::MapContainer*> tst_MapEditorView::windows() const
{
    QList<client::MapContainer*> found;
    // Goes through the top-level widgets because map windows stand outside the main window. A
    // closed window can exist for a while until it is deleted, so hidden ones are left out. The
    // order is not fixed: callers take the first as any of them.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = top->findChild<client::MapContainer*>(); window && top->isVisible())
            found << window;
    return found;
}

std::shared_ptr<db::DoorStatus> tst_MapEditorView::tabStatus(client::MapEditorView& tab, int door) const
{
    // Null both for a door that is not on the map and for one without a status, so callers check
    // the result where either is possible.
    auto* object = dynamic_cast<client::DoorMapObject*>(tab.mapWidget()->findMapObject(EntityType::Door, door));
    return object ? object->status() : nullptr;
}

void tst_MapEditorView::objectsDraggedMovedRecolouredAndSavedAreStoredAtPicturePixels()
{
    client::MapEditorView* tab = openTab(ground);
    QVERIFY(tab);
    QCOMPARE(tab->getName(), QStringLiteral("Ground"));
    SCREEN_CHILD(QLabel, zoomLabel, tab, "zoomLabel");
    QCOMPARE(zoomLabel->text(), QStringLiteral("Zoom 100% "));
    SCREEN_CHILD(QSlider, zoom, tab, "zoomSlider");
    // The slider counts in percent, so 150 gives a factor of 1.5 and the picture of 640 pixels
    // becomes 960 wide.
    zoom->setValue(150);
    QCOMPARE(tab->mapWidget()->zoomLevel(), 1.5);
    QCOMPARE(tab->mapWidget()->width(), 960);

    QVERIFY(startEditing(*tab));
    QCOMPARE(tab->getName(), QStringLiteral("*Ground"));
    QVERIFY(tab->mapWidget()->isEditable());
    // Drops are given in widget pixels, while positions are kept in pixels of the unscaled
    // picture. At 1.5 the door at (300, 150) lands on (200, 100) and the controller at (450, 300)
    // on (300, 200). The camera at (151, 451) comes to 100.67 and 300.67, which must be stored as
    // (100, 300).
    dropRow(*tab, EntityType::Door, front, {300, 150});
    dropRow(*tab, EntityType::ACU, hall, {450, 300});
    dropRow(*tab, EntityType::Camera, lobby, {151, 451});
    // The back door is saved on the upper map: refused with a warning.
    dropRow(*tab, EntityType::Door, back, {600, 600});
    // Exactly one question also shows that the three drops before it were taken without asking.
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().icon, QMessageBox::Warning);
    QVERIFY2(boxes.asked.first().text.contains(QLatin1String("Upper")), qPrintable(boxes.asked.first().text));
    QVERIFY(!tab->mapWidget()->findMapObject(EntityType::Door, back));

    // Moved with the mouse: pressed on the door, dragged and let go.
    QWidget* map = tab->mapWidget();
    QTest::mousePress(map, Qt::LeftButton, {}, {300, 150});
    for (const QPoint& at : {QPoint(330, 180), QPoint(360, 210)}) {
        // QTest's moves only place the cursor: the drag is sent as the window system sends it.
        QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &move);
    }
    QTest::mouseRelease(map, Qt::LeftButton, {}, {360, 210});
    // The mouse went 60 widget pixels in both directions, which are 40 picture pixels at 1.5: from
    // (200, 100) to (240, 140).
    QCOMPARE(tab->mapWidget()->findMapObject(EntityType::Door, front)->position(), QPoint(240, 140));

    // A new default colour from the colour box, chosen with the keyboard.
    SCREEN_CHILD(KColorCombo, colours, tab, "defaultColorComboBox");
    QVERIFY(colours->isVisible());
    QTest::keyClick(colours, Qt::Key_Down);
    const int colour = int(colours->color().rgb());
    // Both maps were stored with -1, and opaque white read as an int is -1 too. The chosen colour
    // has to differ from it, or the comparison after saving would prove nothing.
    QVERIFY(colour != -1);
    takeScreenPicture(tab, QStringLiteral("map-editing"));

    QVERIFY(click(barButton(*tab, "saveButton")));
    auto& store = screens.store();
    // Saving runs in the background, so the first link is waited for. The other links and the
    // colour are read at once afterwards, which demands that one save stores them together.
    QTRY_COMPARE_WITH_TIMEOUT(storedAt<db::MapDoorRelation>(store, ground, front), QPoint(240, 140), Patience);
    QCOMPARE(storedAt<db::MapACURelation>(store, ground, hall), QPoint(300, 200));
    QCOMPARE(storedAt<db::MapCameraRelation>(store, ground, lobby), QPoint(100, 300));
    const auto storedMap =
        std::static_pointer_cast<db::Map>(store.getById(EntityType::Map, ground, EntityQueryMethod::Current));
    QCOMPARE(storedMap->getDefaultColorization(), colour);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->isEditorComponentOpen(), Patience);
    QCOMPARE(tab->getName(), QStringLiteral("Ground"));
    // The zoom is remembered in the local settings under the id of the map, not in the store with
    // the map itself.
    QTRY_COMPARE_WITH_TIMEOUT(QSettings().value(QStringLiteral("maps/%1/zoom").arg(ground)).toDouble(), 1.5, Patience);
    // The reload that the saved links cause keeps the operator's zoom.
    QCOMPARE(tab->mapWidget()->zoomLevel(), 1.5);

    // A move reverted goes back to what is stored.
    QVERIFY(startEditing(*tab));
    // The map widget may be replaced by a reload, so the object is looked up anew and not kept
    // from before the save.
    QTRY_VERIFY_WITH_TIMEOUT(tab->mapWidget()->findMapObject(EntityType::Door, front), Patience);
    tab->mapWidget()->findMapObject(EntityType::Door, front)->setPosition(10, 10);
    QVERIFY(click(barButton(*tab, "revertButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!tab->isEditorComponentOpen(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(tab->mapWidget()->findMapObject(EntityType::Door, front)->position(), QPoint(240, 140),
                              Patience);
    // The position set above was changed in the tab alone, so the store must still hold the saved
    // one.
    QCOMPARE(storedAt<db::MapDoorRelation>(store, ground, front), QPoint(240, 140));

    // Reopened: the stored objects at the remembered zoom.
    reopen();
    client::MapEditorView* again = openTab(ground);
    QVERIFY(again);
    // The new tab has had no slider movement, so 1.5 can only come from what was remembered, and
    // the slider has to agree with it.
    QCOMPARE(again->mapWidget()->zoomLevel(), 1.5);
    QCOMPARE(again->findChild<QSlider*>(QStringLiteral("zoomSlider"))->value(), 150);
    QCOMPARE(again->mapWidget()->findMapObject(EntityType::Door, front)->position(), QPoint(240, 140));
    QCOMPARE(again->mapWidget()->findMapObject(EntityType::ACU, hall)->position(), QPoint(300, 200));
    QCOMPARE(again->mapWidget()->findMapObject(EntityType::Camera, lobby)->position(), QPoint(100, 300));
}

void tst_MapEditorView::aStatusChangeRepaintsTheDoorsAfterOneCoalescedFetch()
{
    client::MapEditorView* tab = openTab(upper);
    QVERIFY(tab);
    QVERIFY(tabStatus(*tab, back) && tabStatus(*tab, side));
    // initTestCase() opened both doors. If either sensor were already reported closed, the events
    // below would change nothing and the measured times would mean nothing.
    QVERIFY(tabStatus(*tab, back)->getSensorStatus());
    QVERIFY(tabStatus(*tab, side)->getSensorStatus());

    // Started before the first event, so the measured time includes the whole delay and cannot
    // come out too short.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // One after the other, each stored and told on its own; a wait between them would have to stay within the
    // refresh's delay, which a loaded machine can overrun.
    raise(backend::DeviceGateway::LiveEventKind::DoorClosed, back);
    raise(backend::DeviceGateway::LiveEventKind::DoorClosed, side);
    // Both doors change together, in one refresh, about a second after the first change.
    qint64 backAt = -1, sideAt = -1;
    // Each look takes one time and gives it to every door that has changed since the last look.
    // Doors repainted by one refresh therefore get the same number, while two refreshes apart from
    // each other give different ones.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // One reading per look: the clock may tick between two.
            const qint64 now = sinceFirst.elapsed();
            if (backAt < 0 && !tabStatus(*tab, back)->getSensorStatus())
                backAt = now;
            if (sideAt < 0 && !tabStatus(*tab, side)->getSensorStatus())
                sideAt = now;
            return backAt >= 0 && sideAt >= 0;
        },
        Patience));
    QCOMPARE(backAt, sideAt);
    // A fetch sent at once for each change would arrive well before 900 milliseconds, so the lower
    // bound shows that the first change was held back for the second.
    QVERIFY2(backAt >= 900, qPrintable(QString::number(backAt)));
}

void tst_MapEditorView::aForcedDoorCarriesItsRingUntilDismissed()
{
    client::MapEditorView* tab = openTab(upper);
    QVERIFY(tab);
    // Looks the object up at each call, because a reload of the map may replace the objects and
    // leave a kept pointer dangling.
    const auto doorObject = [tab, this] {
        return dynamic_cast<client::DoorMapObject*>(tab->mapWidget()->findMapObject(EntityType::Door, back));
    };
    QVERIFY(!doorObject()->hasAlertCircle());
    raise(backend::DeviceGateway::LiveEventKind::ForcedOpen, back);
    QTRY_VERIFY_WITH_TIMEOUT(doorObject()->hasAlertCircle(), Patience);
    // The side door is on the same map but had no alarm: the ring must belong to one door and not
    // to the whole map.
    QVERIFY(!dynamic_cast<client::DoorMapObject*>(tab->mapWidget()->findMapObject(EntityType::Door, side))
                 ->hasAlertCircle());

    const auto alerts = client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
    // Dismissed through the client's alerts and without another door event, so the ring can go
    // only because of the dismissal.
    alerts->dismissAlertsFromDoor(back);
    QTRY_VERIFY_WITH_TIMEOUT(!doorObject()->hasAlertCircle(), Patience);
}

void tst_MapEditorView::theSecondOperatorWaitsForTheMapsLockAndThenSeesTheFirstOnesObjects()
{
    client::MapEditorView* tab = openTab(upper, fixtures::Clerk);
    QVERIFY(tab);
    // The warden, elsewhere, takes the maps' lock first.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(fixtures::Warden)->getCallerContext();
    // Lock, save and release go through the facades with the rival's own context, while the tab
    // under test stays the clerk's.
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    QVERIFY(ProgramHarness::resultOf(locks->acquireLocks(MapsLocked, rival)));
    // The clerk is told who edits and cannot start, until the lock is free again.
    QTRY_VERIFY_WITH_TIMEOUT(!barButton(*tab, "editButton")->isEnabled(), Patience);
    auto* status =
        tab->findChild<QWidget*>(QStringLiteral("editorWidget"))->findChild<QLabel*>(QStringLiteral("statusLabel"));
    QTRY_VERIFY_WITH_TIMEOUT(status->text().contains(fixtures::Warden), Patience);
    // The click helper returns false for a disabled button, so this shows that the clerk cannot
    // start editing at that moment.
    QVERIFY(!click(barButton(*tab, "editButton")));

    auto changes = std::make_shared<common::DataSet>();
    // This link stays in the store. The case of the map windows later removes it by the same
    // position, and the case of the subscriptions needs the rear door on this map.
    changes->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(200, 100, 0, 1), upper, rear)},
                          common::DataSet::createdTag + db::MapDoorRelation::typeName);
    // An empty text means that the call did not fail. The save has to succeed while the rival
    // holds the lock, so it comes before the release.
    QCOMPARE(ProgramHarness::failureOf(
                 ProgramHarness::facade<common::IMonitorAPIService>()->saveDataForMapEditorWidget(changes, rival)),
             QString());
    QCOMPARE(ProgramHarness::failureOf(locks->releaseLocks(MapsLocked, rival)), QString());
    // The clerk's tab shows the warden's object and may edit again.
    QTRY_VERIFY_WITH_TIMEOUT(tab->mapWidget()->findMapObject(EntityType::Door, rear), Patience);
    QCOMPARE(tab->mapWidget()->findMapObject(EntityType::Door, rear)->position(), QPoint(200, 100));
    // Starting to edit proves that the lock is free again. Reverting then ends the editing, so
    // nothing of the clerk's is saved.
    QVERIFY(startEditing(*tab));
    QVERIFY(click(barButton(*tab, "revertButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!tab->isEditorComponentOpen(), Patience);
}

// Edit asked for while another operator holds the maps: the question names
// him and offers Retry, which asks again and edits once the lock is free.
void tst_MapEditorView::aRefusedLockIsAskedAboutWithRetry()
{
    client::MapEditorView* tab = openTab(upper, fixtures::Clerk);
    QVERIFY(tab);
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(fixtures::Warden)->getCallerContext();
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    QVERIFY(ProgramHarness::resultOf(locks->acquireLocks(MapsLocked, rival)));
    // Runs while the question is open. The release is waited for, so the lock is free before Retry
    // is returned and the second request cannot meet the old holder. The references it keeps stay
    // valid because the case waits for edit mode before it ends.
    answer = [&](const client::ModalMessageBox::Request&) {
        // Free now: the retry gets the lock.
        locks->releaseLocks(MapsLocked, rival)->runSync(false);
        return QMessageBox::Retry;
    };
    // As the bar's Edit does, whether or not the bar has heard of the holder yet.
    tab->findChild<client::EditorComponent*>(QStringLiteral("editorWidget"))->invokeEditing();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Read-only mode"));
    QCOMPARE(boxes.asked.first().buttons, QMessageBox::Ok | QMessageBox::Retry);
    QVERIFY2(boxes.asked.first().text.contains(fixtures::Warden), qPrintable(boxes.asked.first().text));
    QTRY_VERIFY_WITH_TIMEOUT(tab->isEditorComponentOpen(), Patience);
    // Checked again after editing has begun: the retry must succeed without a second question.
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY(click(barButton(*tab, "revertButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!tab->isEditorComponentOpen(), Patience);
    // The facades check the last log-in: the warden's again.
    screens.openSession(fixtures::Warden);
}

void tst_MapEditorView::aReadOnlyOperatorGetsNoEditingAndAForgedSaveIsRefused()
{
    client::MapEditorView* tab = openTab(ground, Reader);
    QVERIFY(tab);
    // Asks whether the button would show if the tab did, so a tab that is hidden for another
    // reason cannot make this check pass.
    QVERIFY(!barButton(*tab, "editButton")->isVisibleTo(tab));
    QVERIFY(!tab->findChild<QSlider*>(QStringLiteral("doorSizeSlider"))->isEnabled());
    QVERIFY(!tab->mapWidget()->isEditable());
    QVERIFY(!tab->mapWidget()->acceptDrops());

    // Sent without the bar, as a forged client would: the backend refuses it and keeps the map.
    tab->mapWidget()->findMapObject(EntityType::Door, front)->setPosition(5, 5);
    // Starts the tab's own save directly. A refused request ends without finishing, so the wait is
    // for its end and the check after it for the missing success.
    const auto save = tab->persist();
    save->runUnmanaged();
    QVERIFY(QTest::qWaitFor([&save] { return save->isEnded(); }, Patience));
    QVERIFY(!save->isFinished());
    // The position shown was moved to (5, 5), but the store must keep the one saved by the first
    // case.
    QCOMPARE(storedAt<db::MapDoorRelation>(screens.store(), ground, front), QPoint(240, 140));
}

void tst_MapEditorView::aBurstOfLinksReloadsTheTabAndEndsOnTheLastState()
{
    client::MapEditorView* tab = openTab(ground);
    QVERIFY(tab);
    // Moves a camera by deleting its link at the old position and creating one at the new position
    // in a single set. The old position must be the one now stored, so the caller has to keep
    // track of it.
    const auto relink = [this](int mapId, int camera, int fromX, int toX) {
        auto set = std::make_shared<common::DataSet>();
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::MapCameraRelation>(fromX, 300, 0, 960, 1440), mapId, camera)},
            common::DataSet::deletedTag + db::MapCameraRelation::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::MapCameraRelation>(toX, 300, 0, 960, 1440), mapId, camera)},
            common::DataSet::createdTag + db::MapCameraRelation::typeName);
        screens.store().persistDataSet(set);
    };
    const auto shownAt = [tab, this] {
        const client::MapEntity* camera = tab->mapWidget()->findMapObject(EntityType::Camera, lobby);
        return camera ? camera->position().x() : -1;
    };
    // The first case saved the camera at this place, and the first move below starts from it.
    QCOMPARE(shownAt(), 100);
    // Another map's links leave the tab alone.
    QPointer<client::MapWidget> shown = settled([tab] { return tab->mapWidget(); });
    QVERIFY(shown);
    // Removes the side door from the upper map and puts it back with the same values in a second
    // set. Two changes are announced, yet the upper map ends as it was for the cases that follow.
    auto other = std::make_shared<common::DataSet>();
    other->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(400, 300, 0, 1), upper, side)},
                        common::DataSet::deletedTag + db::MapDoorRelation::typeName);
    screens.store().persistDataSet(other);
    other = std::make_shared<common::DataSet>();
    other->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(400, 300, 0, 1), upper, side)},
                        common::DataSet::createdTag + db::MapDoorRelation::typeName);
    screens.store().persistDataSet(other);
    // Leaves time for a reload that should not happen. A reload builds a new map widget, so
    // finding the same one afterwards shows that there was none.
    QTest::qWait(500);
    QCOMPARE(tab->mapWidget(), shown.data());

    // A burst of this map's changes: the tab ends on the last one, also when it came during a reload.
    int x = 100;
    // The moves run 100 to 110, 110 to 120 and so on up to 140, without waiting for the tab in
    // between, so that later ones can fall into a reload caused by earlier ones.
    for (const int next : {110, 120, 130, 140}) {
        relink(ground, lobby, x, next);
        x = next;
    }
    QTRY_COMPARE_WITH_TIMEOUT(shownAt(), 140, Patience);
    // Waits on after the right position has appeared, to catch a late reload that would bring back
    // an older one.
    QTest::qWait(500);
    QCOMPARE(shownAt(), 140);
    QCOMPARE(storedAt<db::MapCameraRelation>(screens.store(), ground, lobby), QPoint(140, 300));
}

void tst_MapEditorView::mapWindowsFollowTheirOwnMapAtMostThree()
{
    client::MapEditorView* tab = openTab(ground);
    QVERIFY(tab);
    SCREEN_CHILD(QPushButton, inWindow, tab, "openInNewWindowButton");
    // Each window is waited for before the next click, so the limit is tested against windows that
    // are really open and not against requests still under way.
    for (int open = 1; open <= 3; ++open) {
        QVERIFY(click(inWindow));
        QTRY_COMPARE_WITH_TIMEOUT(windows().size(), open, Patience);
    }
    QVERIFY(click(inWindow));
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Only 3 external map windows are supported."));
    QCOMPARE(boxes.asked.first().buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    // Gives a fourth window the chance to appear before the windows are counted again.
    QTest::qWait(100);
    QCOMPARE(windows().size(), 3);

    client::MapContainer* window = windows().first();
    QTRY_VERIFY_WITH_TIMEOUT(window->mapWidget() && window->mapWidget()->isMapImageReady(), Patience);
    QCOMPARE(window->window()->windowTitle(), QStringLiteral("Ground"));
    QVERIFY(!window->mapWidget()->isEditable());
    // No zoom is set in this case: the window takes the 150% that the first case left for this
    // map.
    QCOMPARE(window->mapWidget()->zoomLevel(), 1.5);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("zoomLabel"))->text(), QStringLiteral("Zoom 150% "));
    QVERIFY(window->mapWidget()->findMapObject(EntityType::Door, front));
    window->window()->resize(900, 700);
    takeScreenPicture(window->window(), QStringLiteral("map-window"));

    // A link on another map is no concern of the window; its own map's burst reloads it and shows the new object.
    QPointer<client::MapWidget> shown = settled([window] { return window->mapWidget(); });
    QVERIFY(shown);
    const auto linkTo = [this](int mapId, int door, int x) {
        auto set = std::make_shared<common::DataSet>();
        set->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(x, 40, 0, 1), mapId, door)},
                          common::DataSet::createdTag + db::MapDoorRelation::typeName);
        screens.store().persistDataSet(set);
    };
    // The position is that of the link saved in the case of the second operator. The rear door
    // goes back on the same map at once, at (30, 40), because a later case needs it there.
    auto unlink = std::make_shared<common::DataSet>();
    unlink->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(200, 100, 0, 1), upper, rear)},
                         common::DataSet::deletedTag + db::MapDoorRelation::typeName);
    screens.store().persistDataSet(unlink);
    linkTo(upper, rear, 30);
    QTest::qWait(500);
    QCOMPARE(window->mapWidget(), shown.data());
    int rebuilt = 0;
    QMetaObject::Connection counting;
    // Runs when the first widget is destroyed, counts that and then listens to the widget that has
    // taken its place, if there is one, so that a second rebuild is counted too.
    const auto count = [&] {
        ++rebuilt;
        if (window->mapWidget())
            QObject::connect(window->mapWidget(), &QObject::destroyed, window, [&rebuilt] { ++rebuilt; });
    };
    QObject::connect(shown.data(), &QObject::destroyed, window, count);
    for (const int door : {back, side})
        linkTo(ground, door, 500);
    QTRY_VERIFY_WITH_TIMEOUT(window->mapWidget() && window->mapWidget()->findMapObject(EntityType::Door, back)
                                 && window->mapWidget()->findMapObject(EntityType::Door, side),
                             Patience);
    QTest::qWait(500);
    // Two links were stored one after the other, so at most one rebuild for each is accepted. The
    // wait before it lets a late one be counted.
    QVERIFY2(rebuilt <= 2, qPrintable(QString::number(rebuilt)));

    // Refused status and reload requests leave the window as it was, and nothing breaks.
    const auto nobody = screens.openSession(QStringLiteral("nobody"));
    const auto frontObject = [window, this] {
        return dynamic_cast<client::DoorMapObject*>(window->mapWidget()->findMapObject(EntityType::Door, front));
    };
    QVERIFY(frontObject());
    // A door without a status counts as not open, both here and in the comparison at the end, so
    // the check also holds if no status had arrived.
    const bool sensorBefore = frontObject()->status() && frontObject()->status()->getSensorStatus();
    raise(backend::DeviceGateway::LiveEventKind::DoorOpened, front);
    auto moved = std::make_shared<common::DataSet>();
    // Moves the back door from 500 to 520 in the store, again by deleting and creating. The window
    // must go on showing 500, since it is not allowed to read the change.
    moved->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(500, 40, 0, 1), ground, back)},
                        common::DataSet::deletedTag + db::MapDoorRelation::typeName);
    screens.store().persistDataSet(moved);
    linkTo(ground, back, 520);
    // Longer than the delay of about a second with which door statuses are fetched, so the refused
    // requests have been made before the window is checked.
    QTest::qWait(1500);
    QVERIFY(window->isVisible());
    QCOMPARE(frontObject()->status() && frontObject()->status()->getSensorStatus(), sensorBefore);
    QCOMPARE(window->mapWidget()->findMapObject(EntityType::Door, back)->position(), QPoint(500, 40));
    // The facades check the last log-in: the warden's again.
    screens.openSession(fixtures::Warden);
}

void tst_MapEditorView::aMapWindowShowsADoorProfileAssignedToItsDoor_data()
{
    // The two rows use different profile names because the first profile stays assigned to the
    // same door when the second row runs. With one name, the check that it is not yet shown would
    // fail.
    QTest::addColumn<bool>("otherWorkstation");
    QTest::addColumn<QString>("profileName");
    QTest::newRow("this workstation") << false << QStringLiteral("Night lock");
    QTest::newRow("another workstation") << true << QStringLiteral("Weekend lock");
}

// Assigned to a door of the map, a door profile reaches the open window.
void tst_MapEditorView::aMapWindowShowsADoorProfileAssignedToItsDoor()
{
    // The fetched flag hides the member of the same name, so the workstation itself is reached
    // through this.
    QFETCH(bool, otherWorkstation);
    QFETCH(QString, profileName);
    // Made at the first need and kept until cleanupTestCase(), which ends it before the program.
    if (otherWorkstation && !this->otherWorkstation)
        this->otherWorkstation = std::make_unique<OtherWorkstation>(screens);
    // Only the writing side differs between the rows. The window that has to notice the change
    // belongs to this program in both.
    backend::StoreEntityService& store = otherWorkstation ? this->otherWorkstation->store() : screens.store();
    // Run on its own, the front door is not on the ground map yet: the drop that puts it there is another case's.
    if (storedAt<db::MapDoorRelation>(screens.store(), ground, front) == QPoint(-1, -1)) {
        auto placed = std::make_shared<common::DataSet>();
        placed->addRelations({RelationWithKeys(std::make_shared<db::MapDoorRelation>(240, 140, 0, 1), ground, front)},
                             common::DataSet::createdTag + db::MapDoorRelation::typeName);
        screens.store().persistDataSet(placed);
    }
    client::MapEditorView* tab = openTab(ground);
    QVERIFY(tab);
    QVERIFY(click(tab->findChild<QPushButton*>(QStringLiteral("openInNewWindowButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(windows().size(), 1, Patience);
    client::MapContainer* window = windows().first();
    QTRY_VERIFY_WITH_TIMEOUT(window->mapWidget() && window->mapWidget()->isMapImageReady()
                                 && window->mapWidget()->findMapObject(EntityType::Door, front),
                             Patience);
    // Loaded and listening: the window subscribes once its data are in.
    QTRY_VERIFY_WITH_TIMEOUT(!window->hasPendingManagedTask(), Patience);
    // Reads the profiles from the door entity that the window itself holds. During a reload the
    // object or its door may be missing, which gives an empty list and lets the wait go on.
    const auto profilesOfFront = [this, window] {
        QStringList names;
        const auto* object =
            dynamic_cast<client::DoorMapObject*>(window->mapWidget()->findMapObject(EntityType::Door, front));
        if (object && object->door())
            for (const auto& [profile, relation] : object->door()->getDoorProfiles<1>(EntityQueryMethod::Current))
                names << profile->getName();
        return names;
    };
    QVERIFY(!profilesOfFront().contains(profileName));

    auto set = std::make_shared<common::DataSet>();
    auto profile = std::static_pointer_cast<db::DoorProfile>(store.create(EntityType::DoorProfile));
    profile->setName(profileName);
    set->addEntities({profile}, common::DataSet::createdTag + db::DoorProfile::typeName);
    auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
    // Begins a day ago, so the assignment is already in force by the system's time as well as by
    // the manual clock, which differs from it by far less.
    assignment->setValidFrom(QDateTime::currentDateTime().addDays(-1));
    set->addRelations({RelationWithKeys(assignment, profile->getId(), front)}, common::DataSet::createdTag);
    store.persistDataSet(set);
    // Another workstation's save is heard within a second, and read in the next.
    QTRY_VERIFY_WITH_TIMEOUT(profilesOfFront().contains(profileName), otherWorkstation ? 2000 : Patience);
}

void tst_MapEditorView::everySubscriptionEndsWithItsComponent()
{
    client::MapEditorView* pageTab = openTab(upper);
    QVERIFY(pageTab);
    // The rear door's first status is persisted, not updated: the map shows it all the same.
    QVERIFY(!tabStatus(*pageTab, rear) || !tabStatus(*pageTab, rear)->getSensorStatus());
    raise(backend::DeviceGateway::LiveEventKind::DoorOpened, rear);
    QTRY_VERIFY_WITH_TIMEOUT(tabStatus(*pageTab, rear) && tabStatus(*pageTab, rear)->getSensorStatus(), Patience);
    auto* page = dynamic_cast<client::DoorsAndMapsPage*>(program.mainWindow()->currentPage().get());
    QVERIFY(page);
    auto* hub = runtime().hub().get();
    // Lets subscriptions still being made or ended settle, because the number read next is the
    // base for all later comparisons.
    QTest::qWait(200);
    const int before = hub->subscriptionCount();
    // One more tab of the map, made by its row for the page, and one map window.
    auto* tab = dynamic_cast<client::MapEditorView*>(fixtures::ScreenFixture::tab<common::IMapEditorView>(
        page, {std::make_shared<db::Map>(true, nullptr, upper), false}));
    QVERIFY(tab);
    // The tab was made by the case and not by the page's own loading, so the case has to start its
    // loading.
    tab->initialize();
    QTRY_VERIFY_WITH_TIMEOUT(tab->isInitialized(), Patience);
    // The number must first rise. Without that, its return to the base after the deletion would
    // also hold for a tab that had not subscribed at all.
    QTRY_VERIFY_WITH_TIMEOUT(hub->subscriptionCount() > before, Patience);
    const int withTab = hub->subscriptionCount();
    // Deleted directly while the page stays open, so the fall in the number can only come from
    // this one tab.
    delete tab;
    QTRY_COMPARE_WITH_TIMEOUT(hub->subscriptionCount(), before, Patience);

    QVERIFY(click(pageTab->findChild<QPushButton*>(QStringLiteral("openInNewWindowButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(windows().size(), 1, Patience);
    client::MapContainer* window = windows().first();
    QTRY_VERIFY_WITH_TIMEOUT(window->mapWidget(), Patience);
    // The deleted tab has already brought the number back to the base, so a rise here belongs to
    // the window.
    QTRY_VERIFY_WITH_TIMEOUT(hub->subscriptionCount() > before, Patience);
    QVERIFY(withTab > before);
    // A window closes once its running requests have ended.
    QPointer<QWidget> frame = window->window();
    // Closing may delete the frame, which makes the pointer null. That counts as closed and keeps
    // the next try from touching a deleted window.
    QTRY_VERIFY_WITH_TIMEOUT(!frame || frame->close(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(hub->subscriptionCount(), before, Patience);
}

// Creates the application object that widgets need, then runs the cases.
QTEST_MAIN(tst_MapEditorView)
#include "tst_MapEditorView.moc"
