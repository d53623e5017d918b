// Simulated live traffic: a scenario's script and random traffic on the
// simulator, stored through the event sink; controllers that do not answer
// keep their events until collected; the demo database.

#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/monitoring/private/EventFeedWatcher.h"
#include "sarvik/backend/simulator/LiveTraffic.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardQuery.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::SimScenario;

namespace {

// Two doors on one controller, an AUX input, and a script.
const char* Installation = R"({
    "seed": 7,
    "controllers": [{"serial": "LT-1", "name": "Hall", "hardware": "2.0", "auxInputs": [1],
                     "doors": [{"name": "Front", "readers": [1, 2]}, {"name": "Back", "readers": [3]}]}],
    "events": [
        {"at": 1000, "kind": "card", "controller": "LT-1", "reader": 1, "card": 4711},
        {"at": 2000, "kind": "forcedOpen", "controller": "LT-1", "door": "Front"},
        {"at": 6000, "kind": "doorClosed", "controller": "LT-1", "door": "Front"},
        {"at": 7000, "kind": "heldOpen", "controller": "LT-1", "door": "Back"},
        {"at": 8000, "kind": "tamper", "controller": "LT-1"},
        {"at": 9000, "kind": "auxActivated", "controller": "LT-1", "input": 1}
    ]})";

// Qt reports a syntax error only through an optional argument, which is not passed here. Malformed
// text therefore gives an empty object, and a typo in a test's raw string reaches
// SimScenario::parse as a scenario with nothing in it.
QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// A flat copy of what the tests compare of a db::Event. events() fills it, so that expectations
// can be written as plain numbers.
struct StoredEvent
{
    int code = 0;
    bool alert = false;
    // 0 when the event names no door, the same value doorId() gives for a name it does not find.
    int door = 0;
    qint64 atMs = 0; // after the fixture's start
};

} // namespace

// QtTest runs init() and cleanup() around each test function and each data row, so the tests share
// no database or simulator. Time is the fixture's simulated clock: scripted events and collections
// happen inside fixture->advance(), and advance(0) runs what is due at the current instant.
class tst_BackendLiveTraffic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theScriptHappensAtItsTimes();
    void doorsForcedAndHeldOpenGiveAlertsAndStatuses();
    // A slot ending in _data is not a test of its own: QtTest calls it to get the rows for the
    // slot of the same name.
    void badScenarioEntriesAreRefusedByName_data();
    void badScenarioEntriesAreRefusedByName();
    void keptEventsArriveOnceAfterTheControllerReturns();
    void collectionProgressNeedsTheMonitoringOrCardList_data();
    void collectionProgressNeedsTheMonitoringOrCardList();
    void anOrdinaryDatabaseGetsNoTraffic();
    void otherWorkstationsEventsAreAnnouncedOnce();
    void aNamedScenarioPlaysOnANewDatabase();
    void theDemoIsFilledOnceAndMarked();
    void scenarioReadersAreStoredAsDiscoveryStoresThem();
    void scenarioControllersCarryTheDoorModeOfTheirDoors_data();
    void scenarioControllersCarryTheDoorModeOfTheirDoors();
    void scenarioControllersAreSavedAsInstalled_data();
    void scenarioControllersAreSavedAsInstalled();
    void theDemoGrantsItsUsersCardsFromItsFirstStart();
    void theDocumentedExampleScenarioPlaysAsDescribed();
    void doorsStartAsTheirControllerAndReportTheirProfile();

private:
    // Goes through the fixture on each call, so the helpers also work on a fixture that a test has
    // put in place of the one from init().
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }
    // Installs and starts the scenario on the fixture's runtime.
    void play(const QByteArray& scenario);
    // Ordered by event time. Reads the store anew on each call, so a test that needs several
    // fields of one state keeps the returned list.
    QList<StoredEvent> events();
    int doorId(const QString& name);
    // Current readers by their derived names.
    QHash<QString, std::shared_ptr<db::Reader>> readersByName();
    // Null while the door has no current status, which is a valid state for a door that has not
    // reported yet.
    std::shared_ptr<db::DoorStatus> statusOf(int door);

    // Declared before the runner, so that it is destroyed after it: the runner is built on this
    // fixture's simulator and clock.
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<backend::ScenarioRunner> runner;
    // Zero point of StoredEvent::atMs. A test that replaces or restarts the fixture sets it again
    // before it compares times.
    QDateTime start;
};

void tst_BackendLiveTraffic::init()
{
    // The tests play their scenarios themselves; those that need what only a
    // new database gets make their own.
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // Taken before a scenario is played, so that a script entry "at": 1000 shows up as atMs 1000.
    start = fixture->now();
}

void tst_BackendLiveTraffic::cleanup()
{
    // The runner goes first, while the simulator and clock it was given still exist.
    runner.reset();
    fixture.reset();
}

// Takes a scenario through the steps a test needs: parse, store the installation, put its
// controllers on the simulated network, start the script. Nothing of the script happens until the
// test advances the clock.
void tst_BackendLiveTraffic::play(const QByteArray& text)
{
    // Parsing comes before the first change: a bad entry throws std::invalid_argument here, and
    // badScenarioEntriesAreRefusedByName checks that store and simulator are then still empty.
    const SimScenario scenario = SimScenario::parse(json(text));
    // Doors and readers have to be stored before events can refer to them by id, so this precedes
    // the simulator and the runner.
    backend::ScenarioInstallation::install(store(), scenario);
    for (const SimScenario::Controller& controller : scenario.controllers)
        simulator().addController(controller.network);
    // Kept in a member because the script plays during later advance() calls, long after this
    // method has returned. A second play() would replace the running script.
    runner = std::make_unique<backend::ScenarioRunner>(simulator(), fixture->clock(), scenario);
    runner->start(store());
}

QList<StoredEvent> tst_BackendLiveTraffic::events()
{
    QList<StoredEvent> stored;
    for (const auto& entity : store().getAll(db::EntityType::Event, common::EntityQueryMethod::All)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        // getDoorId() is optional, and a missing door becomes 0. The time is turned into
        // milliseconds since start, which makes expectations independent of the clock's starting
        // date.
        stored << StoredEvent{int(event->getCode()), event->getIsAlert(), event->getDoorId().value_or(0),
                              start.msecsTo(event->getTime())};
    }
    // std::sort is not stable, so events of the same millisecond come in no fixed order. Tests
    // that compare whole lists of codes need scripts with distinct times;
    // keptEventsArriveOnceAfterTheControllerReturns stores pairs at one instant and therefore
    // compares counts and times only.
    std::sort(stored.begin(), stored.end(), [](const StoredEvent& a, const StoredEvent& b) { return a.atMs < b.atMs; });
    return stored;
}

// Returns the first current door of that name, so a scenario should not use a name twice where a
// test looks it up.
int tst_BackendLiveTraffic::doorId(const QString& name)
{
    for (const auto& entity : store().getAll(db::EntityType::Door, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::Door>(entity)->getName() == name)
            return entity->getId();
    }
    return 0;
}

// Derived names join the door and the direction, as in "Front-[In]". Two readers with the same
// name would collapse into one entry, which a check of the hash's size reveals.
QHash<QString, std::shared_ptr<db::Reader>> tst_BackendLiveTraffic::readersByName()
{
    QHash<QString, std::shared_ptr<db::Reader>> readers;
    for (const auto& entity : store().getAll(db::EntityType::Reader, common::EntityQueryMethod::Current)) {
        const auto reader = std::static_pointer_cast<db::Reader>(entity);
        readers.insert(reader->getDerivedName(), reader);
    }
    return readers;
}

std::shared_ptr<db::DoorStatus> tst_BackendLiveTraffic::statusOf(int door)
{
    // The answer is keyed by the id asked for; a door without a status is simply absent, and
    // value() then gives an empty list.
    const auto found = store().getRelationsOf(db::HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, {door},
                                              common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    const auto pairs = found.value(door);
    // In a pair the first part is the related entity, here the status, and the second the relation
    // itself.
    return pairs.isEmpty() ? nullptr : std::dynamic_pointer_cast<db::DoorStatus>(pairs.first().first);
}

void tst_BackendLiveTraffic::theScriptHappensAtItsTimes()
{
    play(Installation);
    // One millisecond short of the first entry at 1000. Together with the single millisecond that
    // follows, this pins the event to its exact time, neither early nor late.
    fixture->advance(999);
    QVERIFY(events().isEmpty());
    fixture->advance(1);
    QCOMPARE(events().size(), 1);
    // No user in the script holds card 4711, so the controller cannot know it.
    QCOMPARE(events().first().code, int(db::EventCode::UnknownCard));
    QCOMPARE(events().first().atMs, 1000);
    QCOMPARE(events().first().door, doorId("Front"));
    // Brings the clock to 10000, past the last entry at 9000, so the remaining five entries play
    // in one go.
    fixture->advance(9000);
    QList<int> codes;
    QList<qint64> times;
    for (const StoredEvent& event : events()) {
        codes << event.code;
        times << event.atMs;
    }
    // In script order: the card 370, Front forced open 300, Front closed 433, Back held open 301,
    // the tamper alarm 310 and the AUX input 1910.
    QCOMPARE(codes, (QList<int>{370, 300, 433, 301, 310, 1910}));
    // The stored times equal the script's "at" values although one long advance played them:
    // events carry the time they were due, not the time the advance ended.
    QCOMPARE(times, (QList<qint64>{1000, 2000, 6000, 7000, 8000, 9000}));
    // Tampering is also a lasting state of the controller, not just an event.
    QVERIFY(simulator().controllerStatus(QStringLiteral("LT-1")).tamper);
}

void tst_BackendLiveTraffic::doorsForcedAndHeldOpenGiveAlertsAndStatuses()
{
    play(Installation);
    auto* monitor = fixture->runtime().get<common::IMonitorAPIService>()->getMeta();
    // The spy is attached after play() and before the first advance, so it counts the
    // announcements from the first scripted event on.
    QSignalSpy announced(monitor, &common::details::IMonitorAPIServiceMeta::eventsReceived);
    const int front = doorId("Front");
    const int back = doorId("Back");
    // A status exists straight after installation, before any door event. The null check comes
    // first because the second half dereferences it.
    QVERIFY(statusOf(front) && !statusOf(front)->getSensorStatus());
    fixture->advance(2000);
    QVERIFY(statusOf(front)->getSensorStatus());
    QCOMPARE(events().last().alert, true);
    QCOMPARE(events().last().door, front);
    // The clock goes from 2000 to 7000, which covers Front closing at 6000 and Back being held
    // open at 7000 but not the tampering at 8000. That is why four events are expected below.
    fixture->advance(5000);
    QVERIFY(!statusOf(front)->getSensorStatus());
    QVERIFY(statusOf(back)->getSensorStatus());
    QCOMPARE(int(statusOf(back)->getCommunicationStatus()), int(db::DoorStatusCommunicationStatus::Reliable));
    // Read once and indexed: 0 is the card, 1 the forced door, 2 its closing and 3 the door held
    // open.
    const QList<StoredEvent> stored = events();
    QCOMPARE(stored.at(2).alert, false); // the door closing
    QCOMPARE(stored.at(3).alert, true);
    QCOMPARE(stored.at(3).door, back);
    // Each live event is announced once, with its own id.
    QCOMPARE(announced.size(), 4);
}

// Each row breaks one rule of the scenario format and gives the path of the entry that the refusal
// has to name, such as events[0].kind. Indexes count from 0.
void tst_BackendLiveTraffic::badScenarioEntriesAreRefusedByName_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<QString>("named");
    // One valid controller shared by most rows. It has a single door D with reader input 1 and no
    // AUX input, so other doors, inputs or serials are wrong by design.
    const QByteArray controller = R"("controllers": [{"serial": "B-1", "doors": [{"name": "D", "readers": [1]}]}])";
    const auto with = [&](const QByteArray& events) -> QByteArray {
        return "{" + controller + R"(, "events": [)" + events + "]}";
    };
    QTest::newRow("unknown kind") << with(R"({"at": 1, "kind": "explode", "controller": "B-1"})") << "events[0].kind";
    QTest::newRow("no time") << with(R"({"kind": "tamper", "controller": "B-1"})") << "events[0].at";
    QTest::newRow("negative time") << with(R"({"at": -5, "kind": "tamper", "controller": "B-1"})") << "events[0].at";
    QTest::newRow("unknown controller") << with(R"({"at": 1, "kind": "tamper", "controller": "X"})")
                                        << "events[0].controller";
    QTest::newRow("unknown door") << with(R"({"at": 1, "kind": "forcedOpen", "controller": "B-1", "door": "Z"})")
                                  << "events[0].door";
    // The first event is valid and the second is wrong, which shows that the refusal counts the
    // entry's position instead of always naming the first.
    QTest::newRow("card at no reader") << with(
        R"({"at": 1, "kind": "tamper", "controller": "B-1"}, {"at": 2, "kind": "card", "controller": "B-1", "reader": 3, "card": 5})")
                                       << "events[1].reader";
    QTest::newRow("AUX input not wired") << with(
        R"({"at": 1, "kind": "auxActivated", "controller": "B-1", "input": 2})")
                                         << "events[0].input";
    // Reader input 1 is taken by door D, so the fault is reported at the second door, which claims
    // it again.
    QTest::newRow("reader input twice") << QByteArray(
        R"({"controllers": [{"serial": "B-1", "doors": [{"name": "D", "readers": [1]}, {"name": "E", "readers": [1]}]}]})")
                                        << "controllers[0].doors[1].readers";
    QTest::newRow("bad upload failure") << QByteArray(
        R"({"controllers": [{"serial": "B-1"}, {"serial": "B-2", "uploadFailsAtPercent": 101}]})")
                                        << "controllers[1].uploadFailsAtPercent";
    QTest::newRow("three channel statuses")
        << QByteArray(R"({"controllers": [{"serial": "B-1", "powerSupply": {"channelStatuses": [1, 1, 1]}}]})")
        << "controllers[0].powerSupply.channelStatuses";
    QTest::newRow("battery status out of range")
        << QByteArray(R"({"controllers": [{"serial": "B-1", "powerSupply": {"batteryStatus": 8}}]})")
        << "controllers[0].powerSupply.batteryStatus";
    QTest::newRow("camera at no door") << QByteArray(QByteArray("{") + controller
                                                     + R"(, "cameras": [{"id": "c", "name": "C", "door": "Q"}]})")
                                       << "cameras[0].door";
    // Builds a scenario around the valid controller with the given plate readers; without an
    // events argument the script is empty.
    const auto plates = [&](const QByteArray& readers, const QByteArray& events = "[]") -> QByteArray {
        return "{" + controller + R"(, "plateReaders": )" + readers + R"(, "events": )" + events + "}";
    };
    // A complete plate reader with host and both ports. Rows that use it can only fail by their
    // event.
    const QByteArray camera = R"([{"name": "P", "host": "10.1.1.1", "controlPort": 1, "dataPort": 2}])";
    QTest::newRow("plate reader without its ports")
        << plates(R"([{"name": "P", "host": "10.1.1.1", "dataPort": 2}])") << "plateReaders[0].controlPort";
    // A name alone is enough for a plate reader, as the refusal names the second entry: the
    // repeated name is the error, not the missing host.
    QTest::newRow("plate reader twice") << plates(R"([{"name": "P"}, {"name": "P"}])") << "plateReaders[1].name";
    QTest::newRow("channel at no door") << plates(
        R"([{"name": "P", "channels": [{"door": "D", "reader": 1}, {"door": "Q"}]}])")
                                        << "plateReaders[0].channels[1].door";
    // Door D exists but has reader input 1 only, so input 2 is refused at the reader and not at
    // the door.
    QTest::newRow("channel at no reader of the door")
        << plates(R"([{"name": "P", "channels": [{"door": "D", "reader": 2}]}])")
        << "plateReaders[0].channels[0].reader";
    QTest::newRow("plate at no plate reader")
        << plates(camera, R"([{"at": 1, "kind": "plate", "plateReader": "Q", "plate": "A-1"}])")
        << "events[0].plateReader";
    // The plate reader itself is accepted without a host; it is the event that cannot happen
    // there, so the path points into events.
    QTest::newRow("plate at a plate reader without host")
        << plates(R"([{"name": "P"}])", R"([{"at": 1, "kind": "plate", "plateReader": "P", "plate": "A-1"}])")
        << "events[0].plateReader";
    QTest::newRow("plate without plate") << plates(camera, R"([{"at": 1, "kind": "plate", "plateReader": "P"}])")
                                         << "events[0].plate";
    QTest::newRow("socket of neither kind")
        << plates(camera, R"([{"at": 1, "kind": "plateSocketLost", "plateReader": "P", "socket": "both"}])")
        << "events[0].socket";
    QTest::newRow("traffic without cards")
        << QByteArray(QByteArray("{") + controller + R"(, "traffic": {"everyMs": 1000}})") << "traffic.cards";
    // The defaults, a group G for door D and a department Sales, are valid. A row therefore passes
    // only the part that it breaks.
    const auto people = [&](const QByteArray& users, const QByteArray& groups = R"([{"name": "G", "doors": ["D"]}])",
                            const QByteArray& departments = R"(["Sales"])") -> QByteArray {
        return "{" + controller + R"(, "departments": )" + departments + R"(, "accessGroups": )" + groups
            + R"(, "users": )" + users + "}";
    };
    QTest::newRow("department twice") << people("[]", "[]", R"(["Sales", "Sales"])") << "departments[1]";
    QTest::newRow("group at no door") << people("[]", R"([{"name": "G", "doors": ["D", "Q"]}])")
                                      << "accessGroups[0].doors";
    QTest::newRow("user in no department")
        << people(R"([{"lastName": "L", "department": "Sales"}, {"lastName": "M", "department": "Q"}])")
        << "users[1].department";
    QTest::newRow("user in no group") << people(R"([{"lastName": "L", "accessGroup": "Q"}])") << "users[0].accessGroup";
    QTest::newRow("user without name") << people(R"([{"firstName": "F"}])") << "users[0].lastName";
    // Card 8 is free and card 7 belongs to the first user, so the second user's card list is
    // refused.
    QTest::newRow("another user's card") << people(
        R"([{"lastName": "L", "cards": [7]}, {"lastName": "M", "cards": [8, 7]}])")
                                         << "users[1].cards";
}

void tst_BackendLiveTraffic::badScenarioEntriesAreRefusedByName()
{
    QFETCH(QByteArray, scenario);
    QFETCH(QString, named);
    // Stays empty if nothing is thrown, and the check below then fails. An exception of another
    // type is not caught and fails the test as well.
    QString refusal;
    try {
        play(scenario);
    } catch (const std::invalid_argument& error) {
        refusal = QString::fromUtf8(error.what());
    }
    // The space after the path makes the match end there: a refusal naming accessGroups[0].doors
    // would otherwise also satisfy an expected accessGroups[0].door.
    QVERIFY2(refusal.contains(named + QLatin1Char(' ')), qPrintable(refusal));
    // Nothing was stored, added or scheduled.
    QVERIFY(store().getAll(db::EntityType::ACU, common::EntityQueryMethod::All).isEmpty());
    QVERIFY(!simulator().networkController(QStringLiteral("B-1")));
    // The events in the rows are due within the first two milliseconds, so a script that had been
    // scheduled in spite of the refusal would have shown itself by now.
    fixture->advance(10000);
    QVERIFY(events().isEmpty());
}

// Numbers to follow: 120 events are kept and collected in batches of 50. Events 1 to 50 are stored
// and forgotten by the controller, 51 to 100 are stored but not forgotten, as the connection
// breaks, and 101 to 120 are still to come. The second connection must add just those last 20.
void tst_BackendLiveTraffic::keptEventsArriveOnceAfterTheControllerReturns()
{
    LogCapture log;
    // The connection breaks once 60 events were handed over: the second
    // batch is stored but the controller never forgets it.
    play(R"({"controllers": [{"serial": "LT-2", "dropsAfterCollecting": 60,
                              "doors": [{"name": "Gate", "readers": [1]}]}],
             "events": [{"at": 0, "kind": "unreachable", "controller": "LT-2"}]})");
    // Plays the entry at 0, so the controller is already out of reach when the loop raises its
    // events.
    fixture->advance(0);
    // Each round raises a door event and a card read at the same instant, then moves on 100 ms.
    // That gives 120 events at 60 distinct times.
    for (int i = 0; i < 60; ++i) {
        simulator().raiseLiveEvent({QStringLiteral("LT-2"), backend::DeviceGateway::LiveEventKind::DoorOpened,
                                    doorId("Gate"), 0, fixture->now()});
        simulator().presentCard(QStringLiteral("LT-2"), 0, quint64(1000 + i));
        fixture->advance(100);
    }
    // While the controller is out of reach its events count as uncollected in its status and none
    // is in the store.
    QVERIFY(events().isEmpty());
    QCOMPARE(simulator().networkController(QStringLiteral("LT-2"))->status.uncollectedEvents, 120);

    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // Attached before the controller returns, because the whole collection runs within the next
    // advance(0).
    QSignalSpy progress(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::collectingEventsChanged);
    simulator().setReachable(QStringLiteral("LT-2"), true);
    fixture->advance(0);
    QCOMPARE(events().size(), 100);
    QList<QPair<int, int>> reports;
    for (const auto& each : progress)
        reports << qMakePair(each.at(0).toInt(), each.at(1).toInt());
    // Each pair is the total and the number already collected. The total stays 120 while batches
    // come in, and the closing pair of zeros ends the display, also when the connection broke
    // halfway.
    QCOMPARE(reports, (QList<QPair<int, int>>{{120, 0}, {120, 50}, {120, 100}, {0, 0}}));
    // The break leaves the controller out of reach again, so the test has to bring it back itself
    // for the second round.
    QVERIFY(!simulator().testCommunication(QStringLiteral("LT-2")).reachable);

    // Drops the first round's reports, so that first() and last() below speak of the second round.
    progress.clear();
    simulator().setReachable(QStringLiteral("LT-2"), true);
    fixture->advance(0);
    QCOMPARE(events().size(), 120);
    // The announced total counts what is new to the store, not what the controller hands over.
    QCOMPARE(progress.first().at(0).toInt(), 20); // of the 70 kept, 50 were stored already
    QCOMPARE(log.containing(QStringLiteral("The controller LT-2 handed over 50 events that the store holds already "
                                           "(numbers 51 to 100): they are not stored twice."))
                 .size(),
             1);
    QCOMPARE(progress.last().at(0).toInt(), 0);
    QCOMPARE(BackendFixture::result(monitor->getCollectingEvents()), qMakePair(0, 0));
    QCOMPARE(simulator().networkController(QStringLiteral("LT-2"))->status.uncollectedEvents, 0);
    // Every card once, and in the controller's time.
    QSet<qint64> times;
    for (const StoredEvent& event : events())
        times << event.atMs;
    // Two events share each instant, so 120 stored events at 60 times means that the original
    // times survived: events stamped on collection would all fall on the moment of return.
    QCOMPARE(times.size(), 60);

    // A third return has nothing left.
    simulator().setReachable(QStringLiteral("LT-2"), false);
    simulator().setReachable(QStringLiteral("LT-2"), true);
    fixture->advance(0);
    QCOMPARE(events().size(), 120);
}

void tst_BackendLiveTraffic::collectionProgressNeedsTheMonitoringOrCardList_data()
{
    QTest::addColumn<QString>("privilege");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("nothing") << QString() << 0 << false;
    // A higher level on an unrelated page does not help, while level 1 on either of the two right
    // pages is enough.
    QTest::newRow("another page") << "IEventListPage" << 2 << false;
    QTest::newRow("monitoring") << "IMonitoringPageVexa" << 1 << true;
    QTest::newRow("card list") << "ICardListPage" << 1 << true;
}

void tst_BackendLiveTraffic::collectionProgressNeedsTheMonitoringOrCardList()
{
    QFETCH(QString, privilege);
    QFETCH(int, level);
    QFETCH(bool, allowed);
    QMap<QString, int> levels;
    // The row without a privilege leaves the map empty: the operator is logged in but holds no
    // rights.
    if (!privilege.isEmpty())
        levels.insert(privilege, level);
    const auto clerk = fixture->loggedInOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), levels);
    const auto authorizator = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    // The authorizator can refuse by returning false or by throwing AccessDeniedException. Both
    // count as not allowed; other exceptions fail the test.
    bool verdict = false;
    try {
        verdict = authorizator->getCollectingEvents(clerk);
    } catch (const common::AccessDeniedException&) {
        verdict = false;
    }
    QCOMPARE(verdict, allowed);
}

// A second store on the database stands for another workstation.
void tst_BackendLiveTraffic::otherWorkstationsEventsAreAnnouncedOnce()
{
    const auto other = backend::StoreEntityService::create();
    other->setConnection(fixture->database().data());
    // The events differ by id only. The store is a parameter so that the same event can come from
    // the other workstation or from this process.
    const auto storeEvent = [this](backend::StoreEntityService& into) {
        auto event = std::static_pointer_cast<db::Event>(into.create(db::EntityType::Event));
        event->setCode(db::EventCode::ErrorEvent101);
        event->setTime(start);
        into.persist(db::EntityType::Event, event);
        return event->getId();
    };
    const int before = storeEvent(*other);
    std::mutex lock;
    QList<QList<int>> announced;
    // Copies the list under the lock, so a comparison works on a state that the watcher's callback
    // cannot change meanwhile.
    const auto heard = [&] {
        const std::lock_guard<std::mutex> guard(lock);
        return announced;
    };
    QVERIFY(store().changeFeed().waitUntilCaughtUp(5000)); // what was there before is no news
    // Declared after the lock and the list its callback refers to, so it is destroyed before them.
    backend::EventFeedWatcher watcher(store().changeFeed(), [&](const QList<int>& ids) {
        const std::lock_guard<std::mutex> guard(lock);
        announced << ids;
    });
    const int first = storeEvent(*other);
    const int second = storeEvent(*other);
    const int here = storeEvent(store());
    // claim() hands back the ids that this process may announce itself. A claimed id is then left
    // out by the feed, which is why here is missing from the list compared next.
    QCOMPARE(watcher.claim({here}), QList<int>{here});
    QVERIFY(store().changeFeed().waitUntilCaughtUp(5000));
    QCOMPARE(heard(), (QList<QList<int>>{{first}, {second}}));
    // What the feed announced first is not announced again by this process.
    QCOMPARE(watcher.claim({second, here}), QList<int>());
    // The event stored before the watcher existed has the lower id and is not in the compared
    // list, so the watcher starts at its own creation and not at the beginning of the table.
    QVERIFY(before < first);

    // More than the feed reads at once arrives in order, each id once.
    QList<int> burst;
    // Five rows more than one read takes, so the feed needs at least two reads, and an event lost
    // or repeated at the seam would show.
    for (int i = 0; i < backend::ChangeFeed::ChunkRows + 5; ++i)
        burst << storeEvent(*other);
    QVERIFY(store().changeFeed().waitUntilCaughtUp(10000));
    QList<int> all;
    // Skips the two announcements checked above. The rest is flattened because only the order of
    // ids matters, not how they are grouped into calls.
    for (const auto& ids : heard().mid(2))
        all << ids;
    QCOMPARE(all, burst);
}

void tst_BackendLiveTraffic::anOrdinaryDatabaseGetsNoTraffic()
{
    QVERIFY(!backend::LiveTraffic::isDemo(store()));
    // An hour of simulated time, enough for random traffic to show if there were any.
    fixture->advance(3600 * 1000);
    QVERIFY(events().isEmpty());
    // A scenario with traffic is refused on it, by a fresh runtime on the same database.
    QTemporaryFile file;
    // A QTemporaryFile gets its name on opening and keeps the file after close(), until the object
    // is destroyed. That allows it to be written, closed and then read by path.
    QVERIFY(file.open());
    file.write(R"({"controllers": [{"serial": "R-1", "doors": [{"name": "D", "readers": [1]}]}],
                   "traffic": {"everyMs": 1000, "cards": [1]}})");
    file.close();
    // The environment belongs to the whole process. It is set just for this one call and cleared
    // before the first check, since a failing check leaves the function and later fixtures would
    // read the variable.
    qputenv("VEXA_SIM_SCENARIO", file.fileName().toLocal8Bit());
    // The reason for a refusal comes back as text. The call is made directly because the fixture's
    // database is already open.
    const QString refusal = fixture->runtime().liveTraffic()->databaseOpened(QString(), false);
    qunsetenv("VEXA_SIM_SCENARIO");
    QVERIFY2(refusal.contains("ordinary database never gets simulated traffic"), qPrintable(refusal));
    fixture->advance(3600 * 1000);
    QVERIFY(events().isEmpty());
    // The refusal must come before the installation: not even the scenario's controller may be
    // left in the ordinary database.
    QVERIFY(store().getAll(db::EntityType::ACU, common::EntityQueryMethod::All).isEmpty());
}

void tst_BackendLiveTraffic::aNamedScenarioPlaysOnANewDatabase()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(Installation);
    file.close();
    // Has to be set before the new fixture starts, as the scenario is taken up while its database
    // is opened.
    qputenv("VEXA_SIM_SCENARIO", file.fileName().toLocal8Bit());
    fixture = std::make_unique<BackendFixture>(StoreTestDatabase::Start::Empty);
    const QString reason = fixture->start();
    // Cleared before the skip below, because QSKIP returns from the function.
    qunsetenv("VEXA_SIM_SCENARIO");
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // The new fixture has its own clock, so the zero point from init() no longer applies.
    start = fixture->now();
    // The new database got the installation and became a demo one.
    QVERIFY(backend::LiveTraffic::isDemo(store()));
    QVERIFY(doorId("Front"));
    fixture->advance(10000);
    QCOMPARE(events().size(), 6);
    // The script's times count from the start of the new database, just as with play().
    QCOMPARE(events().first().atMs, 1000);
}

void tst_BackendLiveTraffic::theDemoIsFilledOnceAndMarked()
{
    QFile demo(QStringLiteral(":/simulator/demo.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const SimScenario scenario = SimScenario::parse(QJsonDocument::fromJson(demo.readAll()).object());
    // Counts current entities of one type. It asks for the store on each call and so also works
    // after the restarts below.
    const auto count = [&](db::EntityType type) {
        return store().getAll(type, common::EntityQueryMethod::Current).size();
    };
    if (StoreTestDatabase::postgres()) {
        // The program's demo database is SQLite; the mark works alike here.
        QVERIFY(backend::LiveTraffic::fillDemo(store(), scenario));
    } else {
        // Opened as the demo database, the way --demo has the program do it.
        backend::LiveTraffic::setDemoDatabase(fixture->database().node(QStringLiteral("demo")).path_);
        fixture->restart();
    }
    QVERIFY(backend::LiveTraffic::isDemo(store()));
    QCOMPARE(count(db::EntityType::ACU), 3);
    QCOMPARE(count(db::EntityType::Door), 8);
    QCOMPARE(count(db::EntityType::Camera), 2);
    // Each camera streams under its stored id, outside its door.
    for (const auto& entity : store().getAll(db::EntityType::Camera, common::EntityQueryMethod::Current)) {
        const auto camera = std::static_pointer_cast<db::Camera>(entity);
        // The stream's address contains the id the store gave the camera, so it can only be
        // settled once the camera is stored.
        QCOMPARE(camera->getRtspUrl(), SimScenario::streamOf(QString::number(camera->getId())));
        const auto doors =
            store().getAllRelation(db::HandleType::DoorCameraRelation_DoorsHandle, camera,
                                   common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
        QCOMPARE(doors.size(), 1);
        // The relation, the second part of the pair, carries the side of the door; the door itself
        // does not.
        const auto side = std::static_pointer_cast<db::DoorCameraRelation>(doors.first().second);
        QCOMPARE(int(side->getDirection()), int(db::DoorCameraRelationDirection::Outside));
    }
    QCOMPARE(count(db::EntityType::Truck_LPR), 1);
    QCOMPARE(count(db::EntityType::WorktimeTerminal), 1);
    // Its cards' history names their kind and function, as the card list does.
    const auto users = fixture->runtime().get<common::IUsersAPIService>();
    for (const auto& card : store().getAll(db::EntityType::Card, common::EntityQueryMethod::Current)) {
        const auto history = BackendFixture::result(
            users->getDataForCardHistoryDialog(card->getId(), std::nullopt, fixture->operatorContext()));
        // Rows without a card type are allowed in the history. The first row that has one is
        // checked, and at least one must exist.
        const auto typed = std::find_if(history.rows_.cbegin(), history.rows_.cend(),
                                        [](const auto& row) { return row.cardTypeKind.has_value(); });
        QVERIFY(typed != history.rows_.cend());
        QCOMPARE(typed->cardTypeKind, std::optional<int>(int(db::CardTypeKind::Card)));
        QCOMPARE(typed->cardTypeFunction, std::optional<int>(int(db::CardTypeFunction::UserCard)));
    }
    // Its doors are wired as their controllers' door modes have them.
    for (const SimScenario::Controller& each : scenario.controllers) {
        // One entry per reader input, holding the door's position counted from 1, or 0 for an
        // unused input. With doors on inputs [1, 4] and [2], entries 0 and 3 hold 1, entry 1 holds
        // 2 and the others stay 0. The layout decoded from the stored door mode has to be equal.
        common::ACUHelper::ReaderInputLayout wired{};
        for (int position = 0; position < each.doors.size(); ++position) {
            for (const int input : each.doors.at(position).readers)
                wired.at(std::size_t(input - 1)) = position + 1;
        }
        for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
            const auto acu = std::static_pointer_cast<db::ACU>(entity);
            // Stored controllers come in no order the test relies on, so they are matched to the
            // scenario by serial.
            if (acu->getSerial() == each.network.status.info.serial)
                QCOMPARE(common::ACUHelper::readerInputLayout(int(acu->getDoorMode())), wired);
        }
    }

    // Reopened: marked, not filled again, and its traffic runs.
    fixture->restart();
    // Cleared after the restart has used it: the setting outlives the fixture, and the following
    // tests must open their databases as ordinary ones.
    backend::LiveTraffic::setDemoDatabase(QString());
    QVERIFY(backend::LiveTraffic::isDemo(store()));
    // On a marked database fillDemo() does nothing and returns false. The unchanged number of
    // controllers confirms it.
    QVERIFY(!backend::LiveTraffic::fillDemo(store(), scenario));
    QCOMPARE(count(db::EntityType::ACU), 3);
    // Its plate reader answers at the yard gate.
    const auto sockets = fixture->runtime().plateReaders()->sockets();
    QCOMPARE(sockets.size(), 1);
    // A plate reader counts as connected when both its control and its data socket are up.
    QVERIFY(sockets.first().control && sockets.first().data);
    fixture->advance(3600 * 1000);
    QVERIFY(!events().isEmpty());
    QCOMPARE(count(db::EntityType::Door), 8);
}

// As discovery stores a controller's readers: the settings' reader
// defaults and a name from the door and direction, which privileges show.
void tst_BackendLiveTraffic::scenarioReadersAreStoredAsDiscoveryStoresThem()
{
    play(Installation);
    common::ACUDiscoveryResponse found;
    // A controller registered the way discovery does it provides the expected values, so the test
    // follows changed reader defaults without being edited.
    found.serial_ = QStringLiteral("M2-0F01");
    found.protocol_ = 1;
    const auto settings = fixture->runtime().get<common::ISettingsAPIService>();
    BackendFixture::result(settings->registerControllers({found}, fixture->operatorContext()));

    const auto readers = readersByName();
    // Three readers from the script, two at Front and one at Back, and four from the registered
    // controller.
    QCOMPARE(readers.size(), 7);
    const auto discovered = readers.value(QStringLiteral("M2-0F01 - Door 1-[In]"));
    QVERIFY(discovered);
    QCOMPARE(int(discovered->getKind()), 3);
    // Front has two reader inputs, which become In and Out in that order; Back has one, which
    // faces In.
    for (const QString& name :
         {QStringLiteral("Front-[In]"), QStringLiteral("Front-[Out]"), QStringLiteral("Back-[In]")}) {
        const auto reader = readers.value(name);
        QVERIFY2(reader, qPrintable(name));
        QCOMPARE(int(reader->getKind()), int(discovered->getKind()));
        QCOMPARE(int(reader->getMode()), int(discovered->getMode()));
        QCOMPARE(reader->getDefaultReaderSettings(), true);
        QCOMPARE(reader->getIsThreatcodeEnabled(), discovered->getIsThreatcodeEnabled());
        QCOMPARE(reader->getIsSupercodeEnabled(), discovered->getIsSupercodeEnabled());
        QCOMPARE(reader->getIsBruteforceProtectionEnabled(), discovered->getIsBruteforceProtectionEnabled());
    }
    // The controller as it reports itself, and answering.
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        const auto acu = std::static_pointer_cast<db::ACU>(entity);
        // Leaves out the controller registered above, which is not part of the scenario.
        if (acu->getSerial() != QLatin1String("LT-1"))
            continue;
        QCOMPARE(acu->getHardwareVersion(), QStringLiteral("2.0"));
        const auto status =
            store().getRelationsOf(db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle, {acu->getId()},
                                   common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
        // Exactly one current status: installing and then reporting must not leave two side by
        // side.
        QCOMPARE(status.value(acu->getId()).size(), 1);
        QCOMPARE(int(std::static_pointer_cast<db::ACUStatus>(status.value(acu->getId()).first().first)
                         ->getCommunicationStatus()),
                 int(db::DeviceCommunicationStatus::Reliable));
    }
}

void tst_BackendLiveTraffic::scenarioControllersCarryTheDoorModeOfTheirDoors_data()
{
    QTest::addColumn<QString>("doors");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("readers"); // in the order stored

    // Builds one door of the scenario's JSON. Rows join several with commas, and the test puts the
    // result into the controller's door list.
    const auto door = [](const char* name, const char* inputs) {
        return QStringLiteral(R"({"name": "%1", "readers": [%2]})").arg(QLatin1String(name), QLatin1String(inputs));
    };
    QTest::newRow("one one-way door") << door("A", "1") << int(db::ACUDoorMode::OneDoorOneWay) << QStringList{"A-[In]"};
    QTest::newRow("one two-way door") << door("A", "1, 4") << int(db::ACUDoorMode::OneDoorTwoWay)
                                      << QStringList{"A-[In]", "A-[Out]"};
    QTest::newRow("two one-way doors") << door("A", "1") + "," + door("B", "2") << int(db::ACUDoorMode::TwoDoorsOneWay)
                                       << QStringList{"A-[In]", "B-[In]"};
    QTest::newRow("a two-way and a one-way door")
        << door("A", "1, 4") + "," + door("B", "2") << int(db::ACUDoorMode::TwoDoorsMixed)
        << QStringList{"A-[In]", "A-[Out]", "B-[In]"};
    // Inputs 1 and 4 serve the first door and 2 and 3 the second; the lower input of the first
    // pair faces In. This pairing is what the mode stands for, so other pairs would need another
    // mode.
    QTest::newRow("two two-way doors") << door("A", "1, 4") + "," + door("B", "2, 3")
                                       << int(db::ACUDoorMode::TwoDoorsTwoWay)
                                       << QStringList{"A-[In]", "A-[Out]", "B-[In]", "B-[Out]"};
    // With inputs 1 and 4 used by the two-way door, 2 and 3 are left for one one-way door each.
    QTest::newRow("three doors, the first two-way")
        << door("A", "1, 4") + "," + door("B", "2") + "," + door("C", "3") << int(db::ACUDoorMode::ThreeDoorsMixed)
        << QStringList{"A-[In]", "A-[Out]", "B-[In]", "C-[In]"};
    QTest::newRow("four one-way doors") << door("A", "1") + "," + door("B", "2") + "," + door("C", "3") + ","
            + door("D", "4") << int(db::ACUDoorMode::FourDoorsOneWay)
                                        << QStringList{"A-[In]", "B-[In]", "C-[In]", "D-[In]"};
}

// The controller editor shows and rewires a controller's doors by its door
// mode: a scenario's controller carries the mode its doors need, and each
// reader faces the way the editor would have it.
void tst_BackendLiveTraffic::scenarioControllersCarryTheDoorModeOfTheirDoors()
{
    QFETCH(QString, doors);
    QFETCH(int, mode);
    QFETCH(QStringList, readers);
    play(QStringLiteral(R"({"controllers": [{"serial": "LT-3", "name": "Wing", "doors": [%1]}]})").arg(doors).toUtf8());

    const auto controllers = store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current);
    QCOMPARE(controllers.size(), 1);
    QCOMPARE(int(std::static_pointer_cast<db::ACU>(controllers.first())->getDoorMode()), mode);
    auto stored = store().getAll(db::EntityType::Reader, common::EntityQueryMethod::Current);
    // Ids grow in the order of storing, so sorting by id restores that order whatever order the
    // store returns. The rows expect door by door, In before Out.
    std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QStringList names;
    for (const auto& reader : stored)
        names << std::static_pointer_cast<db::Reader>(reader)->getDerivedName();
    QCOMPARE(names, readers);
}

void tst_BackendLiveTraffic::scenarioControllersAreSavedAsInstalled_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("netmask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("udpPort");
    QTest::addColumn<bool>("defaultUdpPort");
    // The fragment ends in a comma because it is inserted between the controller's name and its
    // doors. The other row inserts nothing there, and the JSON stays valid.
    QTest::newRow("the scenario's") << QStringLiteral(
        R"("ip": "10.20.0.11", "netmask": "255.255.0.0", "gateway": "10.20.0.1", "udpPort": 6000,)")
                                    << QStringLiteral("10.20.0.11") << QStringLiteral("255.255.0.0")
                                    << QStringLiteral("10.20.0.1") << 6000 << false;
    QTest::newRow("left out: as discovery registers it, without an address")
        << QString() << QStringLiteral("0.0.0.0") << QStringLiteral("255.255.255.0") << QStringLiteral("192.168.1.1")
        << 5000 << true;
}

// The controller editor saves an installed controller as the scenario
// described it: the network settings are stored, the service port as the
// settings give it, the installation and last-service dates today.
void tst_BackendLiveTraffic::scenarioControllersAreSavedAsInstalled()
{
    QFETCH(QString, network);
    const QByteArray text = QStringLiteral(R"({"controllers": [{"serial": "LT-2", "name": "Annex", %1
                                               "doors": [{"name": "Annex door", "readers": [1]}]}]})")
                                .arg(network)
                                .toUtf8();
    // Installs without play(): neither the simulator nor a runner knows this controller, so the
    // values checked come from the installation alone.
    backend::ScenarioInstallation::install(store(), SimScenario::parse(json(text)));
    const auto installed = store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current);
    QCOMPARE(installed.size(), 1);
    // Edits a copy, so that the new name reaches the store only through the settings service.
    auto acu = std::static_pointer_cast<db::ACU>(installed.first()->clone());
    const auto dotted = [](int value) { return QHostAddress(quint32(value)).toString(); };
    QTEST(dotted(acu->getIpAddress()), "address");
    QTEST(dotted(acu->getNetmask()), "netmask");
    QTEST(dotted(acu->getGateway()), "gateway");
    QTEST(acu->getUdpPort(), "udpPort");
    QTEST(acu->getDefaultUdpPort(), "defaultUdpPort");
    QCOMPARE(acu->getServicePort(), 80);
    // Installed and serviced on the backend's day, as discovery stores them.
    QCOMPARE(acu->getInstallationDate(), fixture->now().date());
    QCOMPARE(acu->getLastServiceDate(), fixture->now().date());

    acu->setName(QStringLiteral("Annex renamed"));
    auto changes = std::make_shared<common::DataSet>();
    // The tag, the updated mark followed by the type name, tells the service that these entities
    // are changes to existing ones.
    changes->addEntities({acu}, common::DataSet::updatedTag + acu->getTypeName());
    const auto settings = fixture->runtime().get<common::ISettingsAPIService>();
    BackendFixture::run(settings->saveDataForEditControllerDialog(acu->getId(), changes, fixture->operatorContext()));
    // Read back from the store and not from the edited copy, which has the new name in any case.
    const auto saved = store().getById(db::EntityType::ACU, acu->getId(), common::EntityQueryMethod::Current);
    QCOMPARE(std::static_pointer_cast<db::ACU>(saved)->getName(), QStringLiteral("Annex renamed"));
}

// The demo's people are in the store and in its controllers from its first
// start: a user's card opens the doors of the user's group, with the user
// named; its traffic shows granted reads beside refused ones.
void tst_BackendLiveTraffic::theDemoGrantsItsUsersCardsFromItsFirstStart()
{
    QFile demo(QStringLiteral(":/simulator/demo.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QByteArray text = demo.readAll();
    // Declared outside the branch, so the file stays on disk for the rest of the test; the
    // destructor removes it.
    QTemporaryFile named;
    if (StoreTestDatabase::postgres()) {
        // Only SQLite files are opened as the demo; a new database takes it as a named scenario.
        QVERIFY(named.open());
        named.write(text);
        named.close();
        qputenv("VEXA_SIM_SCENARIO", named.fileName().toLocal8Bit());
        fixture = std::make_unique<BackendFixture>(StoreTestDatabase::Start::Empty);
        const QString reason = fixture->start();
        qunsetenv("VEXA_SIM_SCENARIO");
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
    } else {
        backend::LiveTraffic::setDemoDatabase(fixture->database().node(QStringLiteral("demo")).path_);
        fixture->restart();
        // Cleared as soon as the restart has opened the database, so no later fixture is taken for
        // the demo.
        backend::LiveTraffic::setDemoDatabase(QString());
    }
    start = fixture->now();
    const auto count = [&](db::EntityType type) {
        return store().getAll(type, common::EntityQueryMethod::Current).size();
    };
    QCOMPARE(count(db::EntityType::Department), 3);
    QCOMPARE(count(db::EntityType::User), 6);
    QCOMPARE(count(db::EntityType::Card), 6);
    QCOMPARE(count(db::EntityType::AccessGroup), 3);
    QCOMPARE(count(db::EntityType::AccessPrivilege), 18);

    // Uploaded through the upload queue, in simulated time.
    const SimScenario scenario = SimScenario::parse(QJsonDocument::fromJson(text).object());
    // True once each controller of the scenario holds at least one card. A controller has no
    // configuration at all before its first upload, hence the check of held before its cards.
    const auto holdsCards = [&] {
        for (const SimScenario::Controller& each : scenario.controllers) {
            const auto held = simulator().configuration(each.network.status.info.serial);
            if (!held || held->cards.isEmpty())
                return false;
        }
        return true;
    };
    // Two clocks are at work: qWaitFor polls for up to 20 seconds of real time and keeps the event
    // loop running, while each poll moves simulated time on by one upload step. Without the
    // advance the simulated upload would not proceed.
    QVERIFY(QTest::qWaitFor(
        [&] {
            fixture->advance(backend::DeviceSimulator::UploadStepMs);
            return holdsCards();
        },
        20000));
    // Every group passes the main entrance; Jonas has no group, so no controller knows his card.
    const QString main = QStringLiteral("DM-1001"), warehouse = QStringLiteral("DM-1002");
    // Five of the six stored cards, as one user belongs to no group.
    QCOMPARE(simulator().configuration(main)->cards.size(), 5);
    // Initialised on the devices as registered ones are, so stored and shown: no warning on the controllers page.
    QVERIFY(fixture->devicesWritten());
    const auto settings = fixture->runtime().get<common::ISettingsAPIService>();
    const auto rows = BackendFixture::result(settings->getControllersPageRows());
    QCOMPARE(rows.size(), scenario.controllers.size());
    for (const auto& row : rows)
        QVERIFY2(row.isInitialized, qPrintable(row.name));
    QCOMPARE(BackendFixture::result(settings->getControllersWithOtherPassword()), QList<int>());

    const auto readers = readersByName();
    // One card read with the expected decision and what the event list should show for it.
    struct Read
    {
        QString serial;
        QString reader;
        quint64 card;
        bool granted;
        QString user; // empty: unknown
    };
    // The first two reads are granted by the user's group. The third is a known card without a
    // right at that door, refused but still shown with its user. The fourth card is stored, yet
    // its user has no group, so the controller treats it like the fifth, which nobody holds:
    // unknown, without a user.
    const QList<Read> reads{
        {main, QStringLiteral("Main entrance-[In]"), 200001, true, QStringLiteral("Anna Berg")},
        {warehouse, QStringLiteral("Loading dock-[Out]"), 200004, true, QStringLiteral("Lukas Weber")},
        {main, QStringLiteral("Server room-[In]"), 200001, false, QStringLiteral("Anna Berg")},
        {main, QStringLiteral("Main entrance-[In]"), 200006, false, QString()},
        {main, QStringLiteral("Main entrance-[In]"), 999999, false, QString()}};
    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    for (const Read& read : reads) {
        QVERIFY2(readers.value(read.reader), qPrintable(read.reader));
        // Takes the stored reader's id, not the input number that the scenario's JSON uses.
        const auto decision = simulator().presentCard(read.serial, readers.value(read.reader)->getId(), read.card);
        QVERIFY(decision);
        QCOMPARE(decision->granted(), read.granted);
        if (read.user.isEmpty())
            QCOMPARE(int(decision->code()), int(db::EventCode::UnknownCard));
        // The event has to be written before the query below, which would otherwise still show the
        // previous read.
        QVERIFY(fixture->devicesWritten());
        // Asks for a single row, the latest event, which must be the read just made.
        const auto shown = BackendFixture::result(monitor->getLastEvents(
            std::nullopt, fixture->operatorContext(), {}, false, {}, {}, {}, {}, {}, {}, qMakePair(1, 0)));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().displayName.value_or(QString()), read.user);
        QCOMPARE(shown.first().locationName.value_or(QString()), read.reader);
    }

    // Its random traffic: known and unknown cards, granted and refused.
    fixture->advance(2 * 3600 * 1000);
    QSet<int> codes;
    for (const StoredEvent& event : events())
        codes << event.code;
    QVERIFY(codes.contains(int(db::EventCode::UnknownCard)));
    QVERIFY(
        std::any_of(codes.begin(), codes.end(), [](int code) { return common::EventTypeInfo(code).isValidRead(); }));
}

// The example the simulator's doc tells newcomers to start with: taken by a
// new database, uploaded before its script's first card, and each scripted
// event stored as the doc lists them.
void tst_BackendLiveTraffic::theDocumentedExampleScenarioPlaysAsDescribed()
{
    // The path comes from the build as a macro that must expand to a string literal.
    const QString path = QStringLiteral(EXAMPLE_SCENARIO);
    qputenv("VEXA_SIM_SCENARIO", path.toLocal8Bit());
    fixture = std::make_unique<BackendFixture>(StoreTestDatabase::Start::Empty);
    const QString reason = fixture->start();
    qunsetenv("VEXA_SIM_SCENARIO");
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    start = fixture->now();
    QVERIFY(backend::LiveTraffic::isDemo(store()));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The runtime has read the file already; the test parses it again to learn the controller's
    // serial and the script's times.
    const SimScenario scenario = SimScenario::parse(QJsonDocument::fromJson(file.readAll()).object());
    QCOMPARE(scenario.controllers.size(), 1);
    const QString serial = scenario.controllers.first().network.status.info.serial;
    QVERIFY(QTest::qWaitFor(
        [&] {
            fixture->advance(backend::DeviceSimulator::UploadStepMs);
            const auto held = simulator().configuration(serial);
            return held && !held->cards.isEmpty();
        },
        20000));
    // Guards the expectations below: if the upload took longer than the first entry's time, the
    // card would meet a controller without cards and be refused as unknown, and the list of codes
    // would differ for no obvious reason.
    QVERIFY2(start.msecsTo(fixture->now()) < scenario.events.first().at, "uploaded after the first scripted card");

    // The clock has already moved during the upload, so advancing by the last entry's full time is
    // sure to pass it. This relies on the last element being the latest event.
    fixture->advance(scenario.events.last().at);
    QList<int> codes;
    for (const StoredEvent& event : events())
        codes << event.code;
    // Granted at the front door, the door opened and closed, no right at the
    // archive, an unknown card, the archive forced open, AUX input 1 on and off.
    QCOMPARE(codes, (QList<int>{40, 432, 433, 377, 370, 300, 1910, 1911}));
}

// Until a door reports, its communication is its controller's; a door's
// first report runs the profile it was last sent, which nothing holds.
void tst_BackendLiveTraffic::doorsStartAsTheirControllerAndReportTheirProfile()
{
    // Two controllers that differ in being reachable, each with one door, to compare the doors'
    // first status.
    play(R"({"controllers": [{"serial": "LT-3", "doors": [{"name": "Near", "readers": [1]}]},
                             {"serial": "LT-4", "unreachable": true, "doors": [{"name": "Far", "readers": [1]}]}]})");
    QCOMPARE(int(statusOf(doorId("Near"))->getCommunicationStatus()), int(db::DoorStatusCommunicationStatus::Reliable));
    QCOMPARE(int(statusOf(doorId("Far"))->getCommunicationStatus()), int(db::DoorStatusCommunicationStatus::Offline));

    // Created directly in the store and not by a scenario, so it starts without the status that an
    // installed door gets.
    auto door = std::static_pointer_cast<db::Door>(store().create(db::EntityType::Door));
    door->setName(QStringLiteral("Unreported"));
    door->setLastSetDoorProfile(7);
    store().persist(db::EntityType::Door, door);
    QVERIFY(!statusOf(door->getId()));
    simulator().raiseLiveEvent(
        {QStringLiteral("LT-3"), backend::DeviceGateway::LiveEventKind::DoorOpened, door->getId(), 0, fixture->now()});
    // Delivers the event at the current instant; the door's first status is created on the way.
    fixture->advance(0);
    QVERIFY(statusOf(door->getId()));
    // The event itself carries no profile, so the 7 can only come from the door's last set
    // profile.
    QCOMPARE(statusOf(door->getId())->getCurrentProfile(), 7);
    QCOMPARE(int(statusOf(door->getId())->getCommunicationStatus()), int(db::DoorStatusCommunicationStatus::Reliable));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_BackendLiveTraffic)
#include "tst_BackendLiveTraffic.moc"
