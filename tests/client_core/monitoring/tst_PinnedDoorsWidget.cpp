// The pinned door tiles over the in-process backend as the program wires it:
// commands chosen in a tile's menu reach the simulated controller and the
// tile follows the door's new status; the menus offer exactly what the
// backend allows; a dragged tile's new place is stored, on a profile of its
// own and on the built-in one a fresh site has, the later of two operators'
// orders holds, a refused save is told and undone, and the program's end
// does not wait for a new order that another session holds.
// Runs on SQLite and PostgreSQL.
#include "MessageBoxAnswers.h"
#include "HoldingSession.h"
#include "LogCapture.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "injection/InjectorHelper.h"
#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/MasterlockConfigGlobal.h"
#include "sarvik/db/MasterlockConfigGlobalZonesRelation.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using client::InjectorHelper;
using client::PinnedDoorsModel;
using client::PinnedDoorsWidget;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

constexpr int Patience = 10000;
const QString Serial = QStringLiteral("M2-0F01");
const QString Keyholder = QStringLiteral("keyholder");
const QString Viewer = QStringLiteral("viewer");
const QString Keeper = QStringLiteral("keeper");
const QString Restricted = QStringLiteral("restricted");
const QString HalfKeyholder = QStringLiteral("half-keyholder"); // the protected right at read access only

QString monitoringKey()
{
    return common::Privilege::of<common::IMonitoringPageVexa>().getKey();
}

QString specialKey(const common::SpecialPrivilege& privilege)
{
    return common::Privilege::to(privilege).getKey();
}

QString doorProfilesKey()
{
    return common::Privilege::of<common::IDoorProfilePage>().getKey();
}

backend::DeviceSimulator& simulator()
{
    return *InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

std::shared_ptr<common::IMonitorAPIService> monitor()
{
    return InjectorHelper::getInstance()->get<common::IMonitorAPIService, common::svctag::ServiceProxy>();
}

// What the monitoring widget hands the strip, from the session.
client::PinnedDoorsServices stripServices()
{
    auto* injector = InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<common::IEntitySignalService, common::svctag::ServiceProxy>(),
            injector->get<common::IMonitorAPIService, common::svctag::ServiceProxy>(),
            injector->get<client::core::IAuthContext>(),
            injector->get<client::core::IAlertsManager>(),
            injector->get<client::core::IMainWindow>()};
}

// A strip in a window of its own, initialised and loaded.
struct Strip
{
    QWidget window;
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks{
        InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()};
    PinnedDoorsWidget* widget = nullptr;

    explicit Strip(std::optional<int> profileId)
    {
        widget = new PinnedDoorsWidget(stripServices(), &tasks, profileId, &window);
        window.resize(600, 140);
        widget->resize(600, 120);
        window.show();
    }
    ~Strip() { delete widget; }

    // Built, and listening to the changes.
    bool load()
    {
        QSignalSpy ready(widget, &PinnedDoorsWidget::initializationFinished);
        widget->initialize();
        return ready.wait(Patience) && idle();
    }
    PinnedDoorsModel* model() const { return widget->getModel(); }
    // The tile ids, left to right.
    QList<int> tiles() const
    {
        QList<int> ids;
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            const QVariant door = index.data(PinnedDoorsModel::DoorIdRole);
            ids << (door.isValid()
                        ? door.toInt()
                        : index.data(PinnedDoorsModel::TerminalIdRole).toInt() + PinnedDoorsModel::TerminalIdOffset);
        }
        return ids;
    }
    QPoint centreOf(int doorId) const { return widget->visualRect(model()->indexOfDoor(doorId)).center(); }
    QString toolTipOf(int doorId) const { return model()->indexOfDoor(doorId).data(Qt::ToolTipRole).toString(); }

    // Right-clicks the door's tile and picks the entry (none: closes the
    // menu); the entries the menu offered.
    QStringList openMenu(int doorId, const QString& pick = QString())
    {
        QStringList offered;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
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
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll.start();
        const QPoint at = centreOf(doorId);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->viewport()->mapToGlobal(at));
        QApplication::sendEvent(widget->viewport(), &event);
        return offered;
    }

    // Drops the tile onto another as the view hands a drop to its model:
    // the offscreen platform runs no drag of its own.
    void drop(int doorId, int ontoDoorId)
    {
        std::unique_ptr<QMimeData> data(model()->mimeData({model()->indexOfDoor(doorId)}));
        const QModelIndex onto = widget->indexAt(centreOf(ontoDoorId));
        QVERIFY(model()->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, onto));
        QVERIFY(model()->dropMimeData(data.get(), Qt::MoveAction, -1, -1, onto));
    }
    bool idle() const
    {
        return QTest::qWaitFor([this] { return !tasks.hasPendingManagedTask(); }, Patience);
    }
};

} // namespace

class tst_PinnedDoorsWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void filtersChooseTheTiles();
    void aRenamedDoorKeepsItsSelectedTile();
    void keepOpenReachesTheControllerAndTheTileFollows();
    void commandsAreOfferedExactlyAsTheBackendAllows_data();
    void commandsAreOfferedExactlyAsTheBackendAllows();
    void aForgedCommandIsRefused();
    void aCommandTheBackendRefusesIsTold();
    void providerEntriesFollowTheBuiltInOnes();
    void aGlobalMasterlockOfTheDoorsZoneIsOffered();
    void reorderingIsOfferedToWhoMaySaveIt_data();
    void reorderingIsOfferedToWhoMaySaveIt();
    void aDraggedTileTakesItsPlaceInTheStore();
    void theBuiltInProfileKeepsADraggedOrder();
    void laterDoorsFollowTheOrderAndADeletedOneLeavesNoGap();
    void aSaveTheStoreCannotHoldStoresNothing_data();
    void aSaveTheStoreCannotHoldStoresNothing();
    void aDropRenumbersThePositions_data();
    void aDropRenumbersThePositions();
    void theLaterOfTwoOperatorsOrdersHolds();
    void aStaleOrderReplacesTheStoredOne();
    void aRefusedSaveIsToldAndTheStoredOrderComesBack();
    void anEndDoesNotWaitForAHeldNewOrder_data();
    void anEndDoesNotWaitForAHeldNewOrder();
    void onlyTheOrderOfDoorsIsSaved();
    void anAlertAtADoorOffTheStripKeepsTheTiles();
    void theKeysMoveATileAsADragDoes();

private:
    struct StoredDoor
    {
        int door = 0;
        int status = 0;
    };
    // Without a reader (none: the door reaches no controller).
    StoredDoor storeDoor(const QString& name, bool protectedZone, bool reader = true);
    void removeDoor(int doorId);
    // Each of the test's own profile unless another is given (0: the test's).
    // The profile's doors by their stored order.
    QList<int> storedOrder(int profile = 0);
    int storedLinkCount(int doorId);
    // At positions 0, 1, 2... unless given.
    void storeOrder(const QList<int>& doors, const QList<int>& positions = {}, int profile = 0);
    QList<int> storedPositions(int profile = 0);
    int profileOr(int profile) const { return profile ? profile : profileId; }
    std::shared_ptr<db::DoorStatus> storedStatus(int statusId);
    void actAs(const QString& name);

    fixtures::ScreenFixture screens{{{monitoringKey(), int(Level::FullAccess)},
                                     {doorProfilesKey(), int(Level::FullAccess)},
                                     {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)}}};
    std::shared_ptr<db::ACU> controller;
    StoredDoor lobby;
    StoredDoor vault;
    StoredDoor dock;
    StoredDoor yard;
    StoredDoor shed;
    int terminalId = 0;
    int profileId = 0;
    // The profile a fresh site has, the dock's, which links no doors and shows all.
    int builtInProfileId = 0;
};

void tst_PinnedDoorsWidget::initTestCase()
{
    screens.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Keyholder,
                        {{monitoringKey(), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::FullAccess)}});
    screens.addOperator(HalfKeyholder,
                        {{monitoringKey(), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::ReadAccess)}});
    screens.addOperator(Viewer, {{monitoringKey(), int(Level::ReadAccess)}});
    screens.addOperator(Keeper,
                        {{monitoringKey(), int(Level::ReadAccess)}, {doorProfilesKey(), int(Level::FullAccess)}});
    screens.addOperator(Restricted,
                        {{monitoringKey(), int(Level::ReadAccess)},
                         {doorProfilesKey(), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::ReadAccess)}});
    controller = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
    controller->setName(QStringLiteral("Gate controller"));
    controller->setSerial(Serial);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({controller}, common::DataSet::createdTag + controller->getTypeName());
    screens.store().persistDataSet(set);
    lobby = storeDoor(QStringLiteral("Lobby"), false);
    vault = storeDoor(QStringLiteral("Vault"), true);
    dock = storeDoor(QStringLiteral("Dock"), false);
    yard = storeDoor(QStringLiteral("Yard"), false);
    shed = storeDoor(QStringLiteral("Shed"), false, false);
    auto terminal =
        std::static_pointer_cast<db::WorktimeTerminal>(screens.store().create(db::EntityType::WorktimeTerminal));
    terminal->setName(QStringLiteral("Canteen"));
    auto terminalSet = std::make_shared<common::DataSet>();
    terminalSet->addEntities({terminal}, common::DataSet::createdTag + terminal->getTypeName());
    screens.store().persistDataSet(terminalSet);
    terminalId = terminal->getId();
    auto profile = std::static_pointer_cast<db::MonitorProfile>(screens.store().create(db::EntityType::MonitorProfile));
    auto profileSet = std::make_shared<common::DataSet>();
    profileSet->addEntities({profile}, common::DataSet::createdTag + profile->getTypeName());
    screens.store().persistDataSet(profileSet);
    profileId = profile->getId();
    for (const auto& entity :
         screens.store().getAll(db::EntityType::MonitorProfile, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::MonitorProfile>(entity)->getIsBuiltIn())
            builtInProfileId = entity->getId();
    }
    QVERIFY(builtInProfileId);
    InjectorHelper::getInstance()->enterSessionScope();
}

void tst_PinnedDoorsWidget::cleanupTestCase()
{
    if (screens.isStarted())
        InjectorHelper::getInstance()->exitScope();
    screens.stop();
}

void tst_PinnedDoorsWidget::init()
{
    if (!screens.isStarted())
        QSKIP("No backend.");
    actAs(screens.clerkName);
    storeOrder({lobby.door, dock.door, yard.door});
    storeOrder({}, {}, builtInProfileId);
}

// The facades check the operator who logged in last.
void tst_PinnedDoorsWidget::actAs(const QString& name)
{
    screens.actAs(screens.openSession(name));
}

tst_PinnedDoorsWidget::StoredDoor tst_PinnedDoorsWidget::storeDoor(const QString& name, bool protectedZone,
                                                                   bool withReader)
{
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&](db::EntityType type) {
        auto entity = screens.store().create(type);
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(std::move(relation), first, second)}, common::DataSet::createdTag);
    };
    auto door = std::static_pointer_cast<db::Door>(add(db::EntityType::Door));
    door->setName(name);
    const auto status = add(db::EntityType::DoorStatus);
    if (withReader) {
        const auto reader = add(db::EntityType::Reader);
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(db::DoorReaderRelationDirection::In);
        link(direction, door->getId(), reader->getId());
        auto port = std::make_shared<db::ReaderACURelation>();
        port->setNumber(1);
        link(port, reader->getId(), controller->getId());
    }
    link(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), door->getId());
    if (protectedZone) {
        auto zone = std::static_pointer_cast<db::AccessZone>(add(db::EntityType::AccessZone));
        zone->setIsProtected(true);
        link(std::make_shared<db::ZoneDoorRelation>(), zone->getId(), door->getId());
    }
    screens.store().persistDataSet(set);
    return {door->getId(), status->getId()};
}

void tst_PinnedDoorsWidget::removeDoor(int doorId)
{
    auto set = std::make_shared<common::DataSet>();
    set->addEntities(
        {screens.store().getById(db::EntityType::Door, doorId, common::EntityQueryMethod::Current)->clone()},
        common::DataSet::deletedTag + db::Door::typeName);
    screens.store().persistDataSet(set);
}

// Replaces the profile's doors with these, in this order.
void tst_PinnedDoorsWidget::storeOrder(const QList<int>& doors, const QList<int>& positions, int profile)
{
    const int profileId = profileOr(profile);
    auto set = std::make_shared<common::DataSet>();
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        set->addRelations({common::RelationWithKeys(relation, profileId, door->getId())}, common::DataSet::deletedTag);
    for (int i = 0; i < doors.size(); ++i)
        set->addRelations({common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(
                                                        positions.isEmpty() ? i : positions[i], true, i == 1),
                                                    profileId, doors[i])},
                          common::DataSet::createdTag);
    screens.store().persistDataSet(set);
}

QList<int> tst_PinnedDoorsWidget::storedOrder(int profile)
{
    const int profileId = profileOr(profile);
    QMultiMap<int, int> byOrder;
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        byOrder.insert(std::static_pointer_cast<db::DoorsMonitorRelation>(relation)->getOrder(), door->getId());
    return byOrder.values();
}

QList<int> tst_PinnedDoorsWidget::storedPositions(int profile)
{
    const int profileId = profileOr(profile);
    QList<int> positions;
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        positions << std::static_pointer_cast<db::DoorsMonitorRelation>(relation)->getOrder();
    std::sort(positions.begin(), positions.end());
    return positions;
}

int tst_PinnedDoorsWidget::storedLinkCount(int doorId)
{
    return storedOrder().count(doorId);
}

std::shared_ptr<db::DoorStatus> tst_PinnedDoorsWidget::storedStatus(int statusId)
{
    return std::static_pointer_cast<db::DoorStatus>(
        screens.store().getById(db::EntityType::DoorStatus, statusId, common::EntityQueryMethod::All));
}

// Terminals only when asked for, after the doors; a filter empties the strip
// until its reload is in.
void tst_PinnedDoorsWidget::filtersChooseTheTiles()
{
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    const QList<int> doors{lobby.door, vault.door, dock.door, yard.door, shed.door};
    QCOMPARE(strip.tiles(), doors);
    const int terminalTile = terminalId + PinnedDoorsModel::TerminalIdOffset;
    QSignalSpy reloaded(strip.widget, &PinnedDoorsWidget::dataReloaded);

    strip.widget->setTerminalIdFilter(QList<int>{terminalId});
    QCOMPARE(strip.model()->rowCount(), 0);
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.tiles(), doors + QList<int>{terminalTile});

    strip.widget->setDoorIdFilter(QList<int>{});
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.tiles(), QList<int>{terminalTile});
    strip.widget->setDoorIdFilter(QList<int>{lobby.door});
    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, terminalTile}));

    // One door tile selected names its door; a terminal tile or two tiles none.
    auto* selection = strip.widget->selectionModel();
    const auto select = [&](const QList<int>& rows) {
        selection->clearSelection();
        for (const int row : rows)
            selection->select(strip.model()->index(row, 0), QItemSelectionModel::Select);
        return strip.widget->getSelectedDoorId();
    };
    QCOMPARE(select({0}), lobby.door);
    QCOMPARE(select({1}), 0);
    QCOMPARE(select({0, 1}), 0);
    QVERIFY_EXCEPTION_THROWN(strip.widget->setModel(strip.model()), std::runtime_error);
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsWidget::aRenamedDoorKeepsItsSelectedTile()
{
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    strip.widget->selectionModel()->select(strip.model()->indexOfDoor(yard.door), QItemSelectionModel::Select);
    QSignalSpy reloaded(strip.widget, &PinnedDoorsWidget::dataReloaded);

    auto door = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, yard.door, common::EntityQueryMethod::Current)->clone());
    door->setName(QStringLiteral("Back yard"));
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({door}, common::DataSet::updatedTag + db::Door::typeName);
    screens.store().persistDataSet(set);

    QVERIFY(reloaded.wait(Patience));
    QCOMPARE(strip.model()->indexOfDoor(yard.door).data(Qt::DisplayRole).toString(), QStringLiteral("Back yard"));
    QCOMPARE(strip.widget->getSelectedDoorId(), yard.door);
    QVERIFY(strip.idle());
    door->setName(QStringLiteral("Yard"));
    screens.store().persistDataSet(set);
}

// Kept open, the door runs the built-in profile until "Use door profile"
// gives it back to the one it was last sent; the tile names both.
void tst_PinnedDoorsWidget::keepOpenReachesTheControllerAndTheTileFollows()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, vault.door, dock.door, yard.door, shed.door}));
    const QString before = strip.toolTipOf(dock.door);
    QVERIFY2(before.contains(QStringLiteral("Profile: Controlled<i></i>")), qPrintable(before));
    const int commandsBefore = simulator().receivedCommands().size();

    const QStringList offered = strip.openMenu(dock.door, QStringLiteral("Keep open"));
    QVERIFY2(offered.contains(QStringLiteral("Keep open")), qPrintable(offered.join(", ")));
    QVERIFY(!offered.contains(QStringLiteral("Use door profile")));

    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().size(), commandsBefore + 1, Patience);
    const auto received = simulator().receivedCommands().last().request;
    QCOMPARE(received.serial, Serial);
    QCOMPARE(received.doorId, dock.door);
    QCOMPARE(received.command, backend::DeviceGateway::DoorCommand::OpenPermanently);
    QTRY_COMPARE_WITH_TIMEOUT(int(common::ACUHelper::doorModeToOperation(storedStatus(dock.status)->getCurrentMode())),
                              int(db::DoorTimelineOperation::Open), Patience);

    // The tile tells the profile that keeps the door, and its menu no longer offers to hold it open.
    QTRY_VERIFY_WITH_TIMEOUT(
        strip.toolTipOf(dock.door).contains(QStringLiteral("Profile: Controlled<i> (Replaced with: Keep open)</i>")),
        Patience);
    const QStringList now = strip.openMenu(dock.door, QStringLiteral("Use door profile"));
    QVERIFY2(!now.contains(QStringLiteral("Keep open")) && now.contains(QStringLiteral("Keep closed"))
                 && now.contains(QStringLiteral("Use door profile")),
             qPrintable(now.join(", ")));

    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().last().request.command,
                              backend::DeviceGateway::DoorCommand::UseDoorProfile, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(strip.toolTipOf(dock.door).contains(QStringLiteral("Profile: Controlled<i></i>")),
                             Patience);
    const QStringList back = strip.openMenu(dock.door);
    QVERIFY2(back.contains(QStringLiteral("Keep open")) && !back.contains(QStringLiteral("Use door profile")),
             qPrintable(back.join(", ")));
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

// Remote commands go by the remote-open rights at full access, keeping a door
// open or closed by the door profiles page; the backend answers the same.
void tst_PinnedDoorsWidget::commandsAreOfferedExactlyAsTheBackendAllows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("protectedDoor");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("modes");
    QTest::newRow("every right, plain door") << screens.clerkName << false << true << true;
    QTest::newRow("remote open, protected door") << screens.clerkName << true << false << true;
    QTest::newRow("both remote rights, protected door") << Keyholder << true << true << false;
    QTest::newRow("the protected right restricted, protected door") << HalfKeyholder << true << false << false;
    QTest::newRow("door profiles alone") << Keeper << false << false << true;
    QTest::newRow("every right restricted") << Restricted << false << false << false;
    QTest::newRow("no right, plain door") << Viewer << false << false << false;
}

void tst_PinnedDoorsWidget::commandsAreOfferedExactlyAsTheBackendAllows()
{
    QFETCH(QString, name);
    QFETCH(bool, protectedDoor);
    QFETCH(bool, remote);
    QFETCH(bool, modes);
    actAs(name);
    const int door = protectedDoor ? vault.door : lobby.door;
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    const QStringList entries = strip.openMenu(door);
    QVERIFY2(entries.contains(QStringLiteral("Remote open")) == remote, qPrintable(entries.join(", ")));
    QVERIFY2(entries.contains(QStringLiteral("Keep open")) == modes, qPrintable(entries.join(", ")));
    QVERIFY2(entries.contains(QStringLiteral("Keep closed")) == modes, qPrintable(entries.join(", ")));

    const auto context = screens.openSession(name)->getCallerContext();
    const auto outcome = [](const std::shared_ptr<qorb::common::AsyncTask>& task) {
        task->runSync(false);
        return task->getState() == qorb::common::AsyncTask::Finished;
    };
    QCOMPARE(outcome(monitor()->remoteClose(door, context)), remote);
    QCOMPARE(outcome(monitor()->useDoorProfile(door, context)), modes);
    QVERIFY(strip.idle());
}

// What the menu withholds the backend refuses all the same.
void tst_PinnedDoorsWidget::aForgedCommandIsRefused()
{
    const int commandsBefore = simulator().receivedCommands().size();
    const auto refused = [](const std::shared_ptr<qorb::common::AsyncTask>& task) {
        task->runSync(false);
        return task->getState() == qorb::common::AsyncTask::Failed;
    };
    QVERIFY(refused(monitor()->openPermanently(lobby.door, screens.openSession(Keyholder)->getCallerContext())));
    QVERIFY(refused(
        monitor()->remoteOpen(vault.door, screens.openSession(screens.clerkName)->getCallerContext(), std::nullopt)));
    QCOMPARE(simulator().receivedCommands().size(), commandsBefore);
}

void tst_PinnedDoorsWidget::aCommandTheBackendRefusesIsTold()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    takeScreenPicture(&strip.window, QStringLiteral("pinned-doors"));
    QVERIFY(strip.openMenu(shed.door, QStringLiteral("Keep closed")).contains(QStringLiteral("Keep closed")));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Remote command failed"));
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("Keep closed: Shed failed.")),
             qPrintable(boxes.asked[0].text));
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsWidget::providerEntriesFollowTheBuiltInOnes()
{
    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    QList<int> called;
    strip.widget->registerContextMenuProvider([&called](std::shared_ptr<db::Door>) {
        return QList<QPair<QString, PinnedDoorsWidget::DoorCommand>>{
            {QStringLiteral("Lock down"), [&called](std::shared_ptr<db::Door> each) { called << each->getId(); }}};
    });
    strip.widget->registerContextMenuProvider([](std::shared_ptr<db::Door>) {
        return QList<QPair<QString, PinnedDoorsWidget::DoorCommand>>{{QStringLiteral("Page guard"), {}}};
    });
    const QStringList offered = strip.openMenu(lobby.door, QStringLiteral("Lock down"));
    QVERIFY2(offered.size() > 2 && offered.mid(offered.size() - 2) == QStringList({"Lock down", "Page guard"}),
             qPrintable(offered.join(", ")));
    QCOMPARE(called, QList<int>{lobby.door});
}

// The enabled global masterlock of the zone the door leads into, with the
// door's direction to it; a disabled one is not offered.
void tst_PinnedDoorsWidget::aGlobalMasterlockOfTheDoorsZoneIsOffered()
{
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&](db::EntityType type) {
        auto entity = screens.store().create(type);
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    auto hall = std::static_pointer_cast<db::AccessZone>(add(db::EntityType::AccessZone));
    hall->setName(QStringLiteral("Hall"));
    auto intoHall = std::make_shared<db::ZoneDoorRelation>();
    intoHall->setDirection(db::ZoneDoorRelationDirection::Inside);
    set->addRelations({common::RelationWithKeys(intoHall, hall->getId(), yard.door)}, common::DataSet::createdTag);
    for (const auto& [name, disabled] : {std::pair{"Night lock", false}, std::pair{"Old lock", true}}) {
        auto lock = std::static_pointer_cast<db::MasterlockConfigGlobal>(add(db::EntityType::MasterlockConfigGlobal));
        lock->setName(QString::fromLatin1(name));
        lock->setIsDisabled(disabled);
        set->addRelations({common::RelationWithKeys(std::make_shared<db::MasterlockConfigGlobalZonesRelation>(),
                                                    lock->getId(), hall->getId())},
                          common::DataSet::createdTag);
    }
    screens.store().persistDataSet(set);

    Strip strip(std::nullopt);
    QVERIFY(strip.load());
    const int commandsBefore = simulator().receivedCommands().size();
    const QStringList offered = strip.openMenu(yard.door, QStringLiteral("Activate masterlock - Night lock"));
    QVERIFY2(offered.filter(QStringLiteral("masterlock"))
                 == QStringList({"Activate masterlock - Night lock", "Deactivate masterlock - Night lock"}),
             qPrintable(offered.join(", ")));
    QTRY_COMPARE_WITH_TIMEOUT(simulator().receivedCommands().size(), commandsBefore + 1, Patience);
    const auto received = simulator().receivedCommands().last().request;
    QCOMPARE(received.doorId, yard.door);
    QCOMPARE(received.command, backend::DeviceGateway::DoorCommand::MasterlockOn);
    QCOMPARE(received.direction, std::optional<int>(1));
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsWidget::reorderingIsOfferedToWhoMaySaveIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<bool>("offered");
    QTest::newRow("full access") << screens.clerkName << true << true;
    QTest::newRow("read access") << Viewer << true << false;
    QTest::newRow("no profile") << screens.clerkName << false << false;
}

void tst_PinnedDoorsWidget::reorderingIsOfferedToWhoMaySaveIt()
{
    QFETCH(QString, name);
    QFETCH(bool, withProfile);
    QFETCH(bool, offered);
    actAs(name);
    Strip strip(withProfile ? std::make_optional(builtInProfileId) : std::nullopt);
    QVERIFY(strip.load());
    QCOMPARE(strip.widget->dragEnabled(), offered);
    QCOMPARE(strip.widget->viewport()->acceptDrops(), offered);
    QCOMPARE(strip.widget->dragDropMode(), offered ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    if (offered)
        return;
    // Nor do the keys move a tile.
    const QList<int> shown = strip.tiles();
    strip.widget->setCurrentIndex(strip.model()->index(0, 0));
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(strip.tiles(), shown);
}

void tst_PinnedDoorsWidget::aDraggedTileTakesItsPlaceInTheStore()
{
    Strip strip(profileId);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}));

    strip.drop(lobby.door, yard.door);
    QCOMPARE(strip.tiles(), QList<int>({dock.door, yard.door, lobby.door}));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({dock.door, yard.door, lobby.door}), Patience);
    QVERIFY(strip.idle());
}

// The dock's profile on a fresh site links no doors: a drop stores the place
// of every tile, which the strip shows again when built anew, as after a
// restart, and another operator's strip follows.
void tst_PinnedDoorsWidget::theBuiltInProfileKeepsADraggedOrder()
{
    auto first = std::make_unique<Strip>(builtInProfileId);
    QVERIFY(first->load());
    actAs(screens.wardenName);
    Strip second(builtInProfileId);
    QVERIFY(second.load());
    QCOMPARE(first->tiles(), QList<int>({lobby.door, vault.door, dock.door, yard.door, shed.door}));

    first->drop(lobby.door, yard.door);
    const QList<int> dragged{vault.door, dock.door, yard.door, lobby.door, shed.door};
    QCOMPARE(first->tiles(), dragged);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), dragged, Patience);
    QCOMPARE(storedPositions(builtInProfileId), QList<int>({0, 1, 2, 3, 4}));
    QTRY_COMPARE_WITH_TIMEOUT(second.tiles(), dragged, Patience);
    QVERIFY(first->idle() && second.idle());

    first.reset();
    actAs(screens.clerkName);
    Strip again(builtInProfileId);
    QVERIFY(again.load());
    QCOMPARE(again.tiles(), dragged);
}

// A door added after the order comes after the ordered ones; a deleted
// one's place goes, and the next drop numbers the places without a gap.
void tst_PinnedDoorsWidget::laterDoorsFollowTheOrderAndADeletedOneLeavesNoGap()
{
    const int gate = storeDoor(QStringLiteral("Gate"), false, false).door;
    int annex = 0;
    // The other tests' strips show the fixture's doors alone.
    const auto cleanUp = qScopeGuard([&] {
        for (const int door : {gate, annex}) {
            if (door && screens.store().getById(db::EntityType::Door, door, common::EntityQueryMethod::Current))
                removeDoor(door);
        }
    });
    Strip strip(builtInProfileId);
    QVERIFY(strip.load());
    strip.drop(gate, lobby.door);
    const QList<int> ordered{gate, lobby.door, vault.door, dock.door, yard.door, shed.door};
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), ordered, Patience);
    QVERIFY(strip.idle());

    annex = storeDoor(QStringLiteral("Annex"), false, false).door;
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(), ordered + QList<int>{annex}, Patience);
    removeDoor(gate);
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(),
                              QList<int>({lobby.door, vault.door, dock.door, yard.door, shed.door, annex}), Patience);

    strip.drop(annex, vault.door);
    const QList<int> reordered{lobby.door, annex, vault.door, dock.door, yard.door, shed.door};
    QCOMPARE(strip.tiles(), reordered);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), reordered, Patience);
    QCOMPARE(storedPositions(builtInProfileId), QList<int>({0, 1, 2, 3, 4, 5}));
    QVERIFY(strip.idle());
    Strip again(builtInProfileId);
    QVERIFY(again.load());
    QCOMPARE(again.tiles(), reordered);
}

void tst_PinnedDoorsWidget::aSaveTheStoreCannotHoldStoresNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("deletedDoor");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a door deleted meanwhile")
        << screens.clerkName << true << QStringLiteral("The monitor profile or the door no longer exists.");
    QTest::newRow("without the right to change the order") << Viewer << false << QStringLiteral("Access denied");
}

// The backend checks again what the strip checks: the operator's right, and
// that every door named still exists; a refused set stores none of its links.
void tst_PinnedDoorsWidget::aSaveTheStoreCannotHoldStoresNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, deletedDoor);
    QFETCH(QString, reason);
    int second = dock.door;
    if (deletedDoor) {
        second = storeDoor(QStringLiteral("Gone"), false, false).door;
        removeDoor(second);
    }
    auto set = std::make_shared<common::DataSet>();
    for (const auto& [door, place] : {qMakePair(lobby.door, 0), qMakePair(second, 1)})
        set->addRelations({common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(place, true, false),
                                                    builtInProfileId, door)},
                          common::DataSet::createdTag + db::DoorsMonitorRelation::typeName);
    const auto session = screens.openSession(name);
    const QString failure =
        ProgramHarness::failureOf(monitor()->saveDataForMonitorProfileDialog(set, session->getCallerContext()));
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    QCOMPARE(storedOrder(builtInProfileId), QList<int>());
}

void tst_PinnedDoorsWidget::aDropRenumbersThePositions_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("lastOntoFirst");
    QTest::addColumn<QList<int>>("order"); // 0 lobby, 1 dock, 2 yard
    QTest::newRow("where it stood") << QList<int>({0, 1, 2}) << false << QList<int>({0, 1, 2});
    QTest::newRow("where it stood, gaps") << QList<int>({5, 7, 9}) << false << QList<int>({0, 1, 2});
    QTest::newRow("last onto first") << QList<int>({0, 1, 2}) << true << QList<int>({1, 2, 0});
}

// Every door whose place differs from its position is given its place; the
// flags stay with the door.
void tst_PinnedDoorsWidget::aDropRenumbersThePositions()
{
    QFETCH(QList<int>, positions);
    QFETCH(bool, lastOntoFirst);
    QFETCH(QList<int>, order);
    storeOrder({lobby.door, dock.door, yard.door}, positions);
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(profileId);
    QVERIFY(strip.load());

    if (lastOntoFirst)
        strip.drop(yard.door, lobby.door);
    else
        strip.drop(dock.door, dock.door);
    QVERIFY(strip.idle());
    const QList<int> doors{lobby.door, dock.door, yard.door};
    QList<int> expected{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        expected[order[i]] = doors[i];
    QCOMPARE(storedOrder(), expected);
    QCOMPARE(storedPositions(), QList<int>({0, 1, 2}));
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        QCOMPARE(std::static_pointer_cast<db::DoorsMonitorRelation>(relation)->getWithPhoto(),
                 door->getId() == dock.door);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

void tst_PinnedDoorsWidget::theLaterOfTwoOperatorsOrdersHolds()
{
    Strip first(profileId);
    QVERIFY(first.load());
    actAs(screens.wardenName);
    Strip second(profileId);
    QVERIFY(second.load());

    first.drop(lobby.door, yard.door);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({dock.door, yard.door, lobby.door}), Patience);
    // The other strip follows the stored order before its operator drags.
    QTRY_COMPARE_WITH_TIMEOUT(second.tiles(), QList<int>({dock.door, yard.door, lobby.door}), Patience);

    second.drop(yard.door, dock.door);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({yard.door, dock.door, lobby.door}), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(first.tiles(), QList<int>({yard.door, dock.door, lobby.door}), Patience);
    QVERIFY(first.idle() && second.idle());
}

// A set made before another operator's save: each door keeps one link, the
// one this set gives it.
void tst_PinnedDoorsWidget::aStaleOrderReplacesTheStoredOne()
{
    storeOrder({dock.door, yard.door, lobby.door});
    auto set = std::make_shared<common::DataSet>();
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(0, true, false), profileId, lobby.door)},
        common::DataSet::deletedTag + db::DoorsMonitorRelation::typeName);
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(5, true, false), profileId, lobby.door)},
        common::DataSet::createdTag + db::DoorsMonitorRelation::typeName);
    const auto session = screens.openSession(screens.clerkName);
    const auto task = monitor()->saveDataForMonitorProfileDialog(set, session->getCallerContext());
    task->runSync(false);
    QCOMPARE(task->getState(), qorb::common::AsyncTask::Finished);
    QCOMPARE(storedOrder(), QList<int>({dock.door, yard.door, lobby.door}));
    QCOMPARE(storedLinkCount(lobby.door), 1);

    // An updated link holds its door's new place too: the door stays.
    auto moved = std::make_shared<common::DataSet>();
    moved->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(9, true, false), profileId, yard.door)},
        common::DataSet::updatedTag + db::DoorsMonitorRelation::typeName);
    const auto again = monitor()->saveDataForMonitorProfileDialog(moved, session->getCallerContext());
    again->runSync(false);
    QCOMPARE(again->getState(), qorb::common::AsyncTask::Finished);
    QCOMPARE(storedOrder(), QList<int>({dock.door, lobby.door, yard.door}));
    QCOMPARE(storedLinkCount(yard.door), 1);
}

// The strip offered the drag; the facades now serve an operator who may only look.
void tst_PinnedDoorsWidget::aRefusedSaveIsToldAndTheStoredOrderComesBack()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(profileId);
    QVERIFY(strip.load());
    actAs(Viewer);

    strip.drop(lobby.door, yard.door);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Saving failed"));
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("The new order of the doors could not be saved.")),
             qPrintable(boxes.asked[0].text));
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}), Patience);
    QCOMPARE(storedOrder(), QList<int>({lobby.door, dock.door, yard.door}));
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsWidget::anEndDoesNotWaitForAHeldNewOrder_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored meanwhile") << true;
    QTest::newRow("refused meanwhile") << false;
}

// The program ends while a new order waits for another session holding the profile's doors: the strip goes at once,
// nothing running on the window's thread meanwhile, its save still running; the order is named as discarded once
// the store refuses it, not when it stores it, and nobody is told.
void tst_PinnedDoorsWidget::anEndDoesNotWaitForAHeldNewOrder()
{
    QFETCH(bool, stored);
    fixtures::AsyncMessageBoxAnswers boxes;
    auto strip = std::make_unique<Strip>(profileId);
    QVERIFY(strip->load());
    HoldingSession other(screens.storeDatabase().data());
    QVERIFY(other.hold(QStringLiteral("r_doors_monitor_relation")));
    strip->drop(lobby.door, yard.door);
    QTRY_VERIFY(strip->tasks.hasPendingManagedTask() && other.awaited());

    const LogCapture log;
    screens.mainWindow()->forceClosing = true;
    const auto endOver = qScopeGuard([this] { screens.mainWindow()->forceClosing = false; });
    // Turns only while the strip goes if its going waits.
    bool going = true;
    bool turnedWhileGoing = false;
    QTimer::singleShot(0, [&] {
        turnedWhileGoing = going;
        if (stored)
            other.letGo();
        else
            other.refuseWaiting();
    });
    strip.reset();
    going = false;
    QVERIFY(!turnedWhileGoing);

    const QString named =
        QStringLiteral("The program ends: the unsaved changes of the order of the pinned doors are discarded.");
    const QList<int> newOrder{dock.door, yard.door, lobby.door};
    if (stored)
        QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), newOrder, Patience);
    else
        QTRY_COMPARE_WITH_TIMEOUT(log.containing(named).size(), 1, 30000);
    other.letGo();
    screens.mainWindow()->forceClosing = false;
    // Loaded over the save's last continuations, which the strip's going dropped.
    Strip next(profileId);
    QVERIFY(next.load());
    QCOMPARE(next.tiles(), stored ? newOrder : QList<int>({lobby.door, dock.door, yard.door}));
    QCOMPARE(log.containing(named).size(), stored ? 0 : 1);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

void tst_PinnedDoorsWidget::onlyTheOrderOfDoorsIsSaved()
{
    auto set = std::make_shared<common::DataSet>();
    auto door = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, lobby.door, common::EntityQueryMethod::Current)->clone());
    door->setName(QStringLiteral("Renamed"));
    set->addEntities({door}, common::DataSet::updatedTag + db::Door::typeName);
    const auto session = screens.openSession(screens.clerkName);
    const auto task = monitor()->saveDataForMonitorProfileDialog(set, session->getCallerContext());
    task->runSync(false);
    QCOMPARE(task->getState(), qorb::common::AsyncTask::Failed);
    const auto stored = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, lobby.door, common::EntityQueryMethod::Current));
    QCOMPARE(stored->getName(), QStringLiteral("Lobby"));
}

// The alerts bring the statuses of their doors, also of doors the strip of a
// profile does not hold.
void tst_PinnedDoorsWidget::anAlertAtADoorOffTheStripKeepsTheTiles()
{
    const auto alerts = InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
    alerts->initialize();
    Strip strip(profileId);
    QVERIFY(strip.load());
    QSignalSpy added(alerts->getMeta(), &client::core::details::IAlertsManagerMeta::alertAdded);

    auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    event->setIsAlert(true);
    event->setDoorId(vault.door);
    event->setTime(screens.store().now());
    event->setReceivedTime(screens.store().now());
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
    screens.store().persistDataSet(set);

    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, Patience);
    QVERIFY(alerts->getDoorStatuses().contains(vault.door));
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}));
    alerts->dismissAllAlerts();
}

// Ctrl+Right and Ctrl+Left move the current tile a place and store the
// order, as a drop does; the last tile goes no further right, the first no
// further left.
void tst_PinnedDoorsWidget::theKeysMoveATileAsADragDoes()
{
    const auto restore = qScopeGuard([this] { storeOrder({lobby.door, dock.door, yard.door}); });
    Strip strip(profileId);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}));
    strip.widget->setCurrentIndex(strip.model()->indexOfDoor(lobby.door));
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    const QList<int> moved{dock.door, yard.door, lobby.door};
    QCOMPARE(strip.tiles(), moved);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), moved, Patience);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    strip.widget->setCurrentIndex(strip.model()->indexOfDoor(dock.door));
    QTest::keyClick(strip.widget, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(strip.tiles(), moved);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(strip.tiles(), QList<int>({yard.door, dock.door, lobby.door}));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({yard.door, dock.door, lobby.door}), Patience);
    QVERIFY(strip.idle());
}

QTEST_MAIN(tst_PinnedDoorsWidget)
#include "tst_PinnedDoorsWidget.moc"
