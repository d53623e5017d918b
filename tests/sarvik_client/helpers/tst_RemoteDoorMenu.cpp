// A remote open chosen in an event row's context menu, through the
// program's real wiring: the facade's authorization, the backend, the
// simulated controller and the store, with the outcome shown to the
// operator and kept in the session's task registry. Runs on SQLite and
// PostgreSQL.
#include "ContainerMenuServices.h"
#include "MessageBoxAnswers.h"
#include "BackendFixture.h"
#include "ScreenFixture.h"
#include "ProgramHarness.h"

#include "entitymanager/EntityManager.h"
#include "helpers/EventHelper.h"
#include "injection/InjectorHelper.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using namespace sarvik;
using client::InjectorHelper;

namespace {

// Stored on the controller in initTestCase and expected back in the simulator's request, so one
// constant ties the two ends together.
const QString Serial = QStringLiteral("M2-0E01");
const QString GuardPassword = QStringLiteral("Guard-Secret-9");

// The door as the client holds it: its status and, when it has one, its zone.
struct ClientDoor
{
    // The default initializer runs before the constructor body, so add() already has a manager to
    // register with when the door is built.
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    std::shared_ptr<db::Door> door;

    // Builds the client's own objects under the ids storeDoor returned; they are separate from the
    // store's entities, so changes made by the backend don't appear here. With std::nullopt, as
    // for Lobby, the door gets no zone; with Vault's zone id it gets one marked protected.
    ClientDoor(int doorId, const QString& name, int statusId, std::optional<int> protectedZoneId)
    {
        manager->setAsOwnerOfEntities(true);
        door = add<db::Door>(doorId);
        door->setName(name);
        auto status = add<db::DoorStatus>(statusId);
        door->setCurrentStatus(status);
        if (protectedZoneId) {
            auto zone = add<db::AccessZone>(*protectedZoneId);
            zone->setIsProtected(true);
            door->addZone(zone);
        }
    }
    // Creates an entity with a known id and registers it under its own type, so T needs a
    // constructor taking these three arguments.
    template <typename T>
    std::shared_ptr<T> add(int id)
    {
        auto entity = std::make_shared<T>(true, nullptr, id);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
};

// Opens the door's menu and picks the entry; false when it was not offered.
bool pick(const ClientDoor& door, const QString& entry)
{
    // The result is read straight after showContextMenu returns, so pick relies on that call
    // running an event loop until the menu closes. The timer fires inside that loop, and its
    // lambda can use the locals by reference because they outlive the loop.
    bool offered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup yet: the timer keeps running and looks again 5 ms later.
        if (!menu)
            return;
        // Stopped before the key press, because the chosen action may run an event loop itself and
        // another tick would then search whatever popup is open.
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                offered = true;
                // Return triggers the highlighted entry, so the choice passes through the menu's
                // own key handling instead of calling the action directly.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        // Without this, a menu lacking the entry would stay open and showContextMenu would go on
        // waiting; offered stays false.
        menu->close();
    });
    poll.start();
    client::EventContextMenu::showContextMenu(fixtures::containerMenuServices(), {door.door}, {}, {}, {},
                                              QPoint(20, 20), QString(), false, QString());
    return offered;
}

} // namespace

// Both tests share one started backend, one controller and the two stored doors. Qt Test runs the
// slots in the order declared, and that order matters: remoteOpenReachesTheController expects
// exactly one received command and one Lobby event in total, while the second test opens Lobby
// again and would make both counts 2 if it ran first.
class tst_RemoteDoorMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void remoteOpenReachesTheController();
    void protectedDoorIsRefusedWithoutItsPrivilege();

private:
    backend::StoreEntityService& store() { return backend.store(); }
    backend::DeviceSimulator& simulator()
    {
        // Resolved through the injector on each call and dereferenced unchecked, so the backend
        // must be running with a simulator.
        return *InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
    }
    std::shared_ptr<client::core::ITaskRegistry> registry()
    {
        return InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
    }
    // A door with a status and an inward reader on the controller; its ids.
    struct StoredDoor
    {
        int door = 0;
        int status = 0;
        // Filled by storeDoor only when it creates a protected zone, and passed on to ClientDoor
        // unchanged.
        std::optional<int> zone;
    };
    StoredDoor storeDoor(const QString& name, bool protectedZone);
    QList<std::shared_ptr<db::Event>> eventsOf(int doorId);
    // Waits for the registry's newest entry to end; whether it succeeded.
    bool lastTaskSucceeded();

    // The member shares its name with the namespace; backend:: still finds the namespace, since
    // lookup before :: ignores variables. Being declared first, it is destroyed last, after the
    // session and controller pointers below.
    fixtures::ScreenFixture backend;
    std::shared_ptr<OperatorSession> guard;
    std::shared_ptr<db::ACU> controller;
    StoredDoor lobby;
    StoredDoor vault;
};

// The order counts: the guard must exist before logging in, and the controller must be set and
// persisted before storeDoor, which links each reader to its id. The session scope is entered
// last, once the data is in place.
void tst_RemoteDoorMenu::initTestCase()
{
    backend.start();
    if (!backend.isStarted())
        return;
    // The guard may open doors, but not those of protected zones.
    BackendFixture::addOperator(store(), QStringLiteral("guard"), GuardPassword,
                                {{common::Privilege::to(common::SpecialPrivilege::RemoteOpen).getKey(), 2}});
    guard = std::make_shared<OperatorSession>(
        ProgramHarness::resultOf(ProgramHarness::facade<common::IAuthenticationService>()->login(
            QStringLiteral("guard"), GuardPassword, std::nullopt, std::nullopt)));
    // The cast is unchecked and holds because create is asked for the matching entity type.
    controller = std::static_pointer_cast<db::ACU>(store().create(db::EntityType::ACU));
    controller->setName(QStringLiteral("Gate controller"));
    controller->setSerial(Serial);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({controller}, common::DataSet::createdTag + controller->getTypeName());
    store().persistDataSet(set);
    lobby = storeDoor(QStringLiteral("Lobby"), false);
    vault = storeDoor(QStringLiteral("Vault"), true);
    InjectorHelper::getInstance()->enterSessionScope();
}

// Undoes initTestCase in reverse: the session scope is left while the backend still runs. The
// check matches the early return there, so a scope that was never entered is not left.
void tst_RemoteDoorMenu::cleanupTestCase()
{
    if (backend.isStarted())
        InjectorHelper::getInstance()->exitScope();
    backend.stop();
}

// Collects everything in one data set and persists it once, so the links and the entities they
// join go in together. Lobby makes three entities and three relations; Vault adds the zone and its
// link, making four of each. The ids are used in links before persisting, so create must already
// have assigned them.
tst_RemoteDoorMenu::StoredDoor tst_RemoteDoorMenu::storeDoor(const QString& name, bool protectedZone)
{
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&](db::EntityType type) {
        auto entity = store().create(type);
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    // The two keys are positional and follow the relation type: door then reader, reader then
    // controller, status then door, zone then door.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(std::move(relation), first, second)}, common::DataSet::createdTag);
    };
    auto door = std::static_pointer_cast<db::Door>(add(db::EntityType::Door));
    door->setName(name);
    const auto reader = add(db::EntityType::Reader);
    const auto status = add(db::EntityType::DoorStatus);
    auto direction = std::make_shared<db::DoorReaderRelation>();
    direction->setDirection(db::DoorReaderRelationDirection::In);
    link(direction, door->getId(), reader->getId());
    auto port = std::make_shared<db::ReaderACURelation>();
    port->setNumber(1);
    link(port, reader->getId(), controller->getId());
    link(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), door->getId());
    std::shared_ptr<db::Entity> zone;
    if (protectedZone) {
        zone = add(db::EntityType::AccessZone);
        std::static_pointer_cast<db::AccessZone>(zone)->setIsProtected(true);
        link(std::make_shared<db::ZoneDoorRelation>(), zone->getId(), door->getId());
    }
    store().persistDataSet(set);
    return {door->getId(), status->getId(), zone ? std::optional<int>(zone->getId()) : std::nullopt};
}

// Reads all stored events and filters here; an event without a door holds an empty optional and
// never matches.
QList<std::shared_ptr<db::Event>> tst_RemoteDoorMenu::eventsOf(int doorId)
{
    QList<std::shared_ptr<db::Event>> events;
    for (const auto& entity : store().getAll(db::EntityType::Event, common::EntityQueryMethod::All)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        if (event->getDoorId() == std::optional<int>(doorId))
            events << event;
    }
    return events;
}

// False can mean an empty registry, a task still running after 10 seconds, or a task that ended
// without success. The refusal test therefore goes on to check the dialog text as well.
bool tst_RemoteDoorMenu::lastTaskSucceeded()
{
    const auto tasks = registry()->getTasks();
    if (tasks.isEmpty())
        return false;
    const auto entry = tasks.last();
    // qWaitFor keeps processing events, so a completion delivered through this thread's event loop
    // can still arrive. The entry is held by pointer, so tasks added meanwhile don't change which
    // one is watched.
    if (!QTest::qWaitFor([&] { return entry->getTask()->isEnded(); }, 10000))
        return false;
    return entry->isSuccessful();
}

void tst_RemoteDoorMenu::remoteOpenReachesTheController()
{
    backend.actAs(backend.warden);
    fixtures::AsyncMessageBoxAnswers boxes;
    const ClientDoor door(lobby.door, QStringLiteral("Lobby"), lobby.status, std::nullopt);
    // Compared as a difference, so tasks already in the registry don't matter.
    const int tasksBefore = registry()->count();

    QVERIFY(pick(door, QStringLiteral("Remote open")));
    QCOMPARE(registry()->count(), tasksBefore + 1);
    QCOMPARE(registry()->getTasks().last()->getTaskName(), QStringLiteral("Remote open: Lobby"));
    // Waits for the task to end before the simulator and store are read; checking earlier would
    // race with the command.
    QVERIFY(lastTaskSucceeded());

    const auto received = simulator().receivedCommands();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0].request.serial, Serial);
    QCOMPARE(received[0].request.doorId, lobby.door);
    QCOMPARE(received[0].request.command, backend::DeviceGateway::DoorCommand::Open);
    // No direction is sent, although the door's reader is linked as an inward one.
    QCOMPARE(received[0].request.direction, std::optional<int>());
    const auto events = eventsOf(lobby.door);
    QCOMPARE(events.size(), 1);
    QCOMPARE(int(events[0]->getCode()), int(db::EventCode::OpenCloseEvent400));
    QCOMPARE(events[0]->getAcuId(), std::optional<int>(controller->getId()));
    // Read again from the store, because the client door holds its own status object that the
    // backend doesn't touch.
    const auto status = std::static_pointer_cast<db::DoorStatus>(
        store().getById(db::EntityType::DoorStatus, lobby.status, common::EntityQueryMethod::All));
    QCOMPARE(int(status->getCommunicationStatus()), int(db::DoorStatusCommunicationStatus::Reliable));
    // Gives a dialog posted late the chance to appear before the list is checked for being empty.
    QTest::qWait(20);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

// The guard's client offers the command (its own privileges say nothing of
// the zone's); the backend refuses it before the controller hears of it.
void tst_RemoteDoorMenu::protectedDoorIsRefusedWithoutItsPrivilege()
{
    backend.actAs(guard);
    fixtures::AsyncMessageBoxAnswers boxes;
    // The simulator keeps commands from earlier tests. After the first test this is 1: the refusal
    // must leave it at 1 and the Lobby opening below must bring it to 2.
    const int commandsBefore = simulator().receivedCommands().size();

    const ClientDoor door(vault.door, QStringLiteral("Vault"), vault.status, vault.zone);
    QVERIFY(pick(door, QStringLiteral("Remote open")));
    QVERIFY(!lastTaskSucceeded());
    // Retries, because the dialog may be raised only after the task has ended.
    QTRY_COMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Remote command failed"));
    QCOMPARE(boxes.asked[0].text, QStringLiteral("Remote open: Vault failed: Access denied"));
    QCOMPARE(simulator().receivedCommands().size(), commandsBefore);
    QVERIFY(eventsOf(vault.door).isEmpty());

    // The same guard opens an unprotected door.
    const ClientDoor lobbyDoor(lobby.door, QStringLiteral("Lobby"), lobby.status, std::nullopt);
    // The control case: same guard and same entry, with a door outside any protected zone, so the
    // earlier refusal is tied to the zone and not to the guard's right to open doors. The dialog
    // count staying at 1 shows that this opening raised none.
    QVERIFY(pick(lobbyDoor, QStringLiteral("Remote open")));
    QVERIFY(lastTaskSucceeded());
    QCOMPARE(simulator().receivedCommands().size(), commandsBefore + 1);
    QCOMPARE(boxes.asked.size(), 1);
}

// Creates the application object the menus need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_RemoteDoorMenu)
#include "tst_RemoteDoorMenu.moc"
