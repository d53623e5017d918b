// Remote door commands over the simulated controllers: what reaches the
// controller, the door status and event the store keeps, the refusals that
// store nothing, and the reset of users' locations.
#include "TestMetaTypes.h"
#include "BackendFixture.h"

#include "sarvik/backend/devices/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastArrivedLocation.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationRelation.h"

#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using backend::DeviceGateway;
using Command = DeviceGateway::DoorCommand;
using Operation = db::DoorTimelineOperation;

namespace {

// The simulator finds its controllers by this serial, so init() has to store the same one. It is
// also written out in the text expected for the unreachable controller, which must change with it.
const QString Serial = QStringLiteral("M2-00A1");
// The profile number every door was last sent; 3 and 4 keep a door open and closed.
constexpr int LastSent = 6;

// One row's call of the monitor service.
using Call = std::function<std::shared_ptr<qorb::common::AsyncTask>(common::IMonitorAPIService&, int door,
                                                                    const common::CallerContext&)>;

// "" when the task finished, otherwise what it failed with.
QString failureOf(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    // Success and refusal both become a string, so a test can compare either with one QCOMPARE and
    // a mismatch prints the actual reason.
    try {
        BackendFixture::run(task);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

template <typename T>
QList<std::shared_ptr<T>> all(backend::StoreEntityService& store)
{
    QList<std::shared_ptr<T>> typed;
    // Asking for T::type is what makes the cast correct: the list holds entities of that type or
    // of types built on it.
    for (const auto& entity : store.getAll(T::type, common::EntityQueryMethod::All))
        typed << std::static_pointer_cast<T>(entity);
    return typed;
}

} // namespace

// Both types travel as data columns, which needs them known to QVariant. The declarations have to
// be at global scope, after the unnamed namespace that defines Call.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Command)

class tst_BackendRemoteDoors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsReachTheControllerAndAreStored_data();
    void commandsReachTheControllerAndAreStored();
    void theControllerKeepsItsDoorsAndTheirState();
    void refusalsStoreNothing_data();
    void refusalsStoreNothing();
    void resetLocationForgetsOnlyTheCurrentPlace();

private:
    // These helpers look the service up on each use instead of keeping a pointer, so they always
    // reach the current row's backend. They may be called only between init() and cleanup().
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }
    common::IMonitorAPIService& monitor() { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    void persist(const QList<std::shared_ptr<db::Entity>>& entities, const QSet<common::RelationWithKeys>& relations);
    template <typename T>
    std::shared_ptr<T> make()
    {
        // The entity is only created here. Nothing is stored until it is passed to persist(),
        // together with the relations that mention it.
        return std::static_pointer_cast<T>(store().create(T::type));
    }
    // A door with one inward reader, on the controller when one is given.
    int addDoor(const QString& name, const std::shared_ptr<db::ACU>& controller, int input);

    std::unique_ptr<BackendFixture> fixture;
    // Kept after init() because the stored event is compared with its id. The three numbers below
    // are door ids: two doors on this controller and one on none.
    std::shared_ptr<db::ACU> controller;
    int front = 0;
    int side = 0;
    int loose = 0;
};

void tst_BackendRemoteDoors::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    controller = make<db::ACU>();
    controller->setName(QStringLiteral("Main"));
    controller->setSerial(Serial);
    // Stored on its own before the doors, since addDoor() links each reader to the controller's
    // id.
    persist({controller}, {});
    front = addDoor(QStringLiteral("Front"), controller, 1);
    side = addDoor(QStringLiteral("Side"), controller, 2);
    // Without a controller no port relation is made, so the input number 0 is never used. This is
    // the door that the refusal "has no controller" needs.
    loose = addDoor(QStringLiteral("Loose"), nullptr, 0);
}

void tst_BackendRemoteDoors::cleanup()
{
    fixture.reset();
}

// Stores the entities and their relations as a single data set, so a door arrives together with
// its reader and links instead of in steps.
void tst_BackendRemoteDoors::persist(const QList<std::shared_ptr<db::Entity>>& entities,
                                     const QSet<common::RelationWithKeys>& relations)
{
    auto set = std::make_shared<common::DataSet>();
    // Added one at a time because the list may mix types, as a door and a reader do, and the tag
    // of each entity ends in its own type name. Relations go under the bare tag.
    for (const auto& entity : entities)
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
    set->addRelations(relations, common::DataSet::createdTag);
    store().persistDataSet(set);
}

int tst_BackendRemoteDoors::addDoor(const QString& name, const std::shared_ptr<db::ACU>& acu, int input)
{
    auto door = make<db::Door>();
    door->setName(name);
    // Every door starts with a profile already sent. That gives the momentary commands a value to
    // report back, 6, which differs from the 3 and 4 of the permanent ones.
    door->setLastSetDoorProfile(LastSent);
    auto reader = make<db::Reader>();
    auto direction = std::make_shared<db::DoorReaderRelation>();
    direction->setDirection(db::DoorReaderRelationDirection::In);
    // The keys are given in the order door, reader. They are the ids the entities have before
    // being stored, so the links must be persisted in the same set as the entities.
    QSet<common::RelationWithKeys> links{common::RelationWithKeys(direction, door->getId(), reader->getId())};
    if (acu) {
        auto port = std::make_shared<db::ReaderACURelation>();
        // The port number belongs to the link between reader and controller and not to the reader
        // itself. Front uses 1 and Side uses 2, so the two do not share an input.
        port->setNumber(input);
        links << common::RelationWithKeys(port, reader->getId(), acu->getId());
    }
    persist({door, reader}, links);
    return door->getId();
}

void tst_BackendRemoteDoors::commandsReachTheControllerAndAreStored_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<Command>("command");
    // What the controller should receive: 1 for inwards, -1 for outwards and nothing when no
    // direction was asked.
    QTest::addColumn<std::optional<int>>("direction");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("profile");

    const std::optional<int> none;
    using Monitor = common::IMonitorAPIService;
    using Context = common::CallerContext;
    // The event code depends on the direction as well as the command: 400 without one, 420 inwards
    // and 421 outwards, while the command sent is Open in all three.
    QTest::newRow("open") << Call([](Monitor& m, int door, const Context& c) { return m.remoteOpen(door, c, {}); })
                          << Command::Open << none << Operation::Controlled << 400 << LastSent;
    QTest::newRow("turn inwards") << Call(
        [](Monitor& m, int door, const Context& c) { return m.remoteOpen(door, c, 1); })
                                  << Command::Open << std::optional<int>(1) << Operation::Controlled << 420 << LastSent;
    QTest::newRow("turn outwards") << Call([](Monitor& m, int door, const Context& c) {
        return m.remoteOpen(door, c, -1);
    }) << Command::Open << std::optional<int>(-1)
                                   << Operation::Controlled << 421 << LastSent;
    QTest::newRow("close") << Call([](Monitor& m, int door, const Context& c) { return m.remoteClose(door, c); })
                           << Command::Close << none << Operation::Controlled << 440 << LastSent;
    // Only the two permanent commands change the door's operation, and each brings a profile of
    // its own: 3 for open and 4 for closed. The other rows leave Controlled and the last profile
    // sent.
    QTest::newRow("open permanently") << Call(
        [](Monitor& m, int door, const Context& c) { return m.openPermanently(door, c); })
                                      << Command::OpenPermanently << none << Operation::Open << 500 << 3;
    QTest::newRow("close permanently") << Call(
        [](Monitor& m, int door, const Context& c) { return m.closePermanently(door, c); })
                                       << Command::ClosePermanently << none << Operation::Closed << 501 << 4;
    // The monitor takes a reader direction here and the controller gets a number, so Out has to
    // arrive as -1. In the row below an empty direction stays empty.
    QTest::newRow("masterlock on outwards") << Call([](Monitor& m, int door, const Context& c) {
        return m.remoteMasterlock(door, db::DoorReaderRelationDirection::Out, true, c);
    }) << Command::MasterlockOn << std::optional<int>(-1)
                                            << Operation::Controlled << 530 << LastSent;
    QTest::newRow("masterlock off, both ways")
        << Call([](Monitor& m, int door, const Context& c) { return m.remoteMasterlock(door, {}, false, c); })
        << Command::MasterlockOff << none << Operation::Controlled << 531 << LastSent;
}

void tst_BackendRemoteDoors::commandsReachTheControllerAndAreStored()
{
    QFETCH(Call, call);
    QFETCH(Command, command);
    QFETCH(std::optional<int>, direction);
    QFETCH(Operation, operation);
    QFETCH(int, code);
    QFETCH(int, profile);

    // Moves the fixture's clock before the command. The event's time is compared with now()
    // further down, so nothing may advance the clock between the command and that check.
    fixture->advance(1500);
    // Created before the command because a spy records only signals emitted after it was
    // connected.
    QSignalSpy announced(monitor().getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);
    // Uses the second door, so code that picks the controller's first door by mistake would show
    // up in the ids checked below.
    QCOMPARE(failureOf(call(monitor(), side, fixture->operatorContext())), QString());

    const auto received = simulator().receivedCommands();
    // Guards the index access below: on a mismatch QCOMPARE returns from the test before element 0
    // is read.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0].request.serial, Serial);
    QCOMPARE(received[0].request.doorId, side);
    QCOMPARE(received[0].request.command, command);
    QCOMPARE(received[0].request.direction, direction);

    const auto statuses = all<db::DoorStatus>(store());
    // Three doors exist but only one status, so a command stores state for its own door and leaves
    // the others without any.
    QCOMPARE(statuses.size(), 1);
    const auto door = std::static_pointer_cast<db::Door>(
        store().getById(db::EntityType::Door, side, common::EntityQueryMethod::Current));
    // The status must also be the one the door points to. A status stored without that link would
    // pass the count above but would not be found through the door.
    QCOMPARE(door->getCurrentStatus()->getId(), statuses[0]->getId());
    QCOMPARE(statuses[0]->getCurrentMode(), int(operation));
    QCOMPARE(statuses[0]->getCurrentProfile(), profile);
    QCOMPARE(int(statuses[0]->getCommunicationStatus()), int(db::DoorStatusCommunicationStatus::Reliable));

    const auto events = all<db::Event>(store());
    QCOMPARE(events.size(), 1);
    QCOMPARE(int(events[0]->getCode()), code);
    QCOMPARE(events[0]->getDoorId(), std::optional<int>(side));
    QCOMPARE(events[0]->getAcuId(), std::optional<int>(controller->getId()));
    QCOMPARE(int(events[0]->getDeviceType()), int(db::EventDeviceType::Controller));
    QCOMPARE(events[0]->getTime(), fixture->now());
    QCOMPARE(announced.size(), 1);
    // One announcement carrying exactly the stored event's id. A receiver can therefore load the
    // event by that id.
    QCOMPARE(announced[0][0].value<QList<int>>(), QList<int>{events[0]->getId()});
}

void tst_BackendRemoteDoors::theControllerKeepsItsDoorsAndTheirState()
{
    const auto context = fixture->operatorContext();
    QCOMPARE(failureOf(monitor().openPermanently(front, context)), QString());
    const auto layout = simulator().controller(Serial);
    // The layout is dereferenced from here on, so the test has to stop when the simulator does not
    // know the serial.
    QVERIFY(layout);
    // Loose is absent because it has no controller. The keys are expected in the order in which
    // init() made the doors.
    QCOMPARE(layout->doors.keys(), (QList<int>{front, side}));
    QCOMPARE(layout->doors[front].readers.size(), 1);
    QCOMPARE(int(layout->doors[front].operation), int(Operation::Open));

    // A momentary open keeps the permanent state and the profile that holds
    // it; the door profile ends both.
    const auto stateOfFront = [&] {
        // Reads the door from the store on every call, so each comparison sees what the last
        // command left and not an object loaded earlier.
        const auto door = std::static_pointer_cast<db::Door>(
            store().getById(db::EntityType::Door, front, common::EntityQueryMethod::Current));
        const auto status = door->getCurrentStatus();
        return qMakePair(status->getCurrentMode(), status->getCurrentProfile());
    };
    QCOMPARE(failureOf(monitor().remoteOpen(front, context, {})), QString());
    // The same command gives Controlled and 6 on a door without a permanent state, as the "open"
    // row shows. Here Open and 3 must survive it.
    QCOMPARE(stateOfFront(), qMakePair(int(Operation::Open), 3));
    QCOMPARE(failureOf(monitor().useDoorProfile(front, context)), QString());
    QCOMPARE(stateOfFront(), qMakePair(int(Operation::Controlled), LastSent));
    // Three commands were given. The status is updated in place, so one remains, while every
    // command adds an event.
    QCOMPARE(all<db::DoorStatus>(store()).size(), 1);
    QCOMPARE(all<db::Event>(store()).size(), 3);
}

void tst_BackendRemoteDoors::refusalsStoreNothing_data()
{
    QTest::addColumn<QString>("door"); // front, loose or gone
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("session");
    QTest::addColumn<std::optional<int>>("direction");
    QTest::addColumn<QString>("failure");

    const std::optional<int> none;
    // Each row has a single thing wrong, so the expected text names the check that refused it. The
    // part before the dashes is the general error and the rest is the particular reason.
    QTest::newRow("unreachable controller")
        << "front" << false << true << none
        << "Resource is not available --- The controller \"Main\" (M2-00A1) does not answer.";
    QTest::newRow("door without controller")
        << "loose" << true << true << none << "Invalid operation --- The door \"Loose\" has no controller.";
    QTest::newRow("unknown door") << "gone" << true << true << none
                                  << "Resource is not available --- The door does not exist.";
    // The door is connected and the session is live, so only the value 2 is left to refuse; 1 and
    // -1 are the accepted directions.
    QTest::newRow("no such direction") << "front" << true << true << std::optional<int>(2)
                                       << "Argument or data is invalid --- The direction must be 1 or -1.";
    QTest::newRow("no live session") << "front" << true << false << none << "Authentication required";
}

void tst_BackendRemoteDoors::refusalsStoreNothing()
{
    QFETCH(QString, door);
    QFETCH(bool, reachable);
    QFETCH(bool, session);
    QFETCH(std::optional<int>, direction);
    QFETCH(QString, failure);

    // A silent controller's doors are told offline with it, before any command.
    simulator().setReachable(Serial, reachable);
    // Counted after the controller's reachability is set, because its silence may store statuses
    // by itself. The refusal is then measured against that number and not against zero.
    const int statuses = all<db::DoorStatus>(store()).size();
    auto context = fixture->operatorContext();
    if (!session)
        context.token = QStringLiteral("not a session");
    // 9999 stands for a door that was never stored. Any text other than "front" and "loose" ends
    // up here.
    const int id = door == QLatin1String("front") ? front : door == QLatin1String("loose") ? loose : 9999;
    QSignalSpy announced(monitor().getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);

    QCOMPARE(failureOf(monitor().remoteOpen(id, context, direction)), failure);
    // A refusal must come before anything is sent. A command that reached the controller and then
    // failed would leave an entry in this list.
    QVERIFY(simulator().receivedCommands().isEmpty());
    QCOMPARE(all<db::DoorStatus>(store()).size(), statuses);
    QVERIFY(all<db::Event>(store()).isEmpty());
    QCOMPARE(announced.size(), 0);

    // Reachable again, the same controller takes the command.
    if (door == QLatin1String("front") && session && !direction) {
        // Of the data rows only the unreachable controller gets this far; the other rows for the
        // front door have a direction or no session.
        simulator().setReachable(Serial, true);
        QCOMPARE(failureOf(monitor().remoteOpen(id, context, direction)), QString());
        // One command and not two: the refused one was not kept back and delivered once the
        // controller answered again.
        QCOMPARE(simulator().receivedCommands().size(), 1);
    }
}

void tst_BackendRemoteDoors::resetLocationForgetsOnlyTheCurrentPlace()
{
    // Stores a user with a current place and a last arrival and returns the ids of the user and
    // the current place. Both places hang on the same relation type and differ only in their own
    // entity type.
    const auto located = [&](const QString& name) {
        auto user = make<db::User>();
        user->setDisplayName(name);
        auto place = make<db::UserLastLocation>();
        place->setEffectiveLocation(db::UserLastLocationEffectiveLocation::Inside);
        auto arrived = make<db::UserLastArrivedLocation>();
        persist(
            {user, place, arrived},
            {common::RelationWithKeys(std::make_shared<db::UserLastLocationRelation>(), place->getId(), user->getId()),
             common::RelationWithKeys(std::make_shared<db::UserLastLocationRelation>(), arrived->getId(),
                                      user->getId())});
        return QPair<int, int>(user->getId(), place->getId());
    };
    const auto ann = located(QStringLiteral("Ann"));
    const auto bob = located(QStringLiteral("Bob"));
    const auto places = [&] {
        QList<int> ids;
        // Asking for current places also returns the arrivals, which share their table. Two users
        // with two places each give the four ids checked below.
        for (const auto& entity : store().getAll(db::EntityType::UserLastLocation, common::EntityQueryMethod::All))
            ids << entity->getId();
        // Sorted so that the lists can be compared whatever order the store returns them in.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const QList<int> before = places();
    QCOMPARE(before.size(), 4);

    QCOMPARE(failureOf(monitor().resetLocation({ann.first}, fixture->operatorContext())), QString());
    QList<int> expected = before;
    // Only the id of Ann's current place is taken out. Her arrival has to stay in the list, as do
    // both of Bob's entries.
    expected.removeOne(ann.second);
    QCOMPARE(places(), expected);
    QVERIFY(before.contains(bob.second) && places().contains(bob.second));

    auto stranger = fixture->operatorContext();
    stranger.token = QStringLiteral("not a session");
    QCOMPARE(failureOf(monitor().resetLocation({bob.first}, stranger)), QStringLiteral("Authentication required"));
    // The refused reset must leave Bob's places as they were, so the list is the same as after
    // Ann's reset.
    QCOMPARE(places(), expected);
}

// The simulated controllers need an event loop but no windows, so a core application is enough.
QTEST_GUILESS_MAIN(tst_BackendRemoteDoors)
#include "tst_BackendRemoteDoors.moc"
