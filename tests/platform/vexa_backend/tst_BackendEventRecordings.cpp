// Recordings of events: the simulated cameras of doors that a recording rule
// names take a snapshot and record a clip of each event at the door, their
// failures and the recordings server's deletions are injected, and the
// snapshot call hands a picture only to operators who may view its camera.

#include "BackendFixture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/DeviceSimulator.h"
#include "sarvik/backend/monitoring/EventListQuery.h"
#include "sarvik/backend/monitoring/private/EventRecordingStore.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/devices/private/ScenarioInstallation.h"
#include "sarvik/backend/devices/private/ScenarioRunner.h"
#include "sarvik/backend/devices/private/SimScenario.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingCameras.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingsServer.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/LocalRecordingsServer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/EventRecordingsState.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/RecordingInfo.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/RecordingRule.h"
#include "sarvik/db/RecordingRuleDoorsRelation.h"

#include <QImage>
#include <QTcpSocket>
#include <QJsonDocument>
#include <QtTest>

using namespace sarvik;
using backend::SimScenario;
using backend::SimulatedRecordingCameras;
using backend::SimulatedRecordingsServer;
using State = db::EventRecordingsState;

namespace {

// Two doors on one controller, a camera outside each; cards at both doors
// after a second, at the front again after half a minute.
const char* Installation = R"({
    "controllers": [{"serial": "RC-1", "name": "Hall",
                     "doors": [{"name": "Front", "readers": [1, 2]}, {"name": "Back", "readers": [3]}]}],
    "cameras": [{"id": "gate", "name": "Gate", "door": "Front"}, {"id": "yard", "name": "Yard", "door": "Back"}],
    "events": [
        {"at": 1000, "kind": "card", "controller": "RC-1", "reader": 1, "card": 4711},
        {"at": 1000, "kind": "card", "controller": "RC-1", "reader": 3, "card": 4712},
        {"at": 30000, "kind": "card", "controller": "RC-1", "reader": 2, "card": 4713}
    ]})";

using Levels = QMap<QString, int>;
// The password of each operator that the tests log in through the fixture.
const QString Password = QStringLiteral("Secret-123");

// The key under which a test's Levels map grants the event list page. It is taken from the page
// type itself, so the rows below and the privilege check use the same string.
QString eventList()
{
    return common::Privilege::of<common::IEventListPage>().getKey();
}

// Joins states into the bit mask that an event stores: one state for its snapshots and one for its
// clips can be set at the same time. An event without recordings compares with plain 0, which is
// also what an empty list gives.
int bits(std::initializer_list<State> states)
{
    int out = 0;
    for (State state : states)
        out |= int(state);
    return out;
}

} // namespace

// Each test moves the fixture's clock and then reads back what the backend stored. The script's
// card reads become door events, the rule's cameras add recordings to them, and the tests look at
// the recordings, at the event's state mask or at the answers of the service.
class tst_BackendEventRecordings : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these slots by name. It runs init() and cleanup() around every test and around
    // every row of a data-driven one, so rules, events and injected failures of one row do not
    // reach the next.
    void init();
    void cleanup();
    // The _data suffix ties this slot to the test of the same name; QtTest runs it first to fill
    // the table of rows.
    void ruledDoorsCamerasRecordTheirEvents_data();
    void ruledDoorsCamerasRecordTheirEvents();
    void failuresAndServerDeletionsAreInjected();
    void theRecordingsServerHandsOutReadyClipsOnly();
    void snapshotsGoOnlyToWhoMayViewTheirCamera_data();
    void snapshotsGoOnlyToWhoMayViewTheirCamera();
    void oldPassagesTakeTheirRecordingsAlong();
    void aTerminalsSnapshotsAreListedAndServedApart();

private:
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    // The runtime hands out the service by its interface; the cast reaches the concrete class,
    // whose recording store and simulated cameras the tests need. The result is dereferenced
    // unchecked, so the runtime has to be started and has to serve this very class.
    backend::MonitorCoreService& monitor()
    {
        return *std::dynamic_pointer_cast<backend::MonitorCoreService>(
            fixture->runtime().get<common::IMonitorAPIService>());
    }
    int idOf(db::EntityType type, const QString& name);
    void addRule(const QString& door, db::RecordingRuleCameraSide side);
    // The ids of the door's events, oldest first.
    QList<int> eventsAt(const QString& door);
    // The event list's answer for every event.
    backend::EventListQuery::Response listed();
    QList<std::shared_ptr<db::Recording>> recordingsOf(int eventId);
    int stateOf(int eventId);

    // The runner is built on the fixture's simulator and clock. It is declared after the fixture
    // so that it is also destroyed before it when a test object goes away without cleanup().
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<backend::ScenarioRunner> runner;
};

void tst_BackendEventRecordings::init()
{
    // The order matters: the store exists only once the fixture has started, the installation
    // writes doors and cameras into it, and the simulator has to know the controllers before the
    // runner lets cards be read at them.
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    const SimScenario scenario = SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    backend::ScenarioInstallation::install(store(), scenario);
    for (const SimScenario::Controller& controller : scenario.controllers)
        fixture->runtime().simulator()->addController(controller.network);
    // The script's times count from the start of the runner on the fixture's clock, so nothing
    // happens until a test calls advance().
    runner = std::make_unique<backend::ScenarioRunner>(*fixture->runtime().simulator(), fixture->clock(), scenario);
    runner->start(store());
}

void tst_BackendEventRecordings::cleanup()
{
    // The runner goes first, as it refers to the simulator and clock that the fixture owns.
    runner.reset();
    fixture.reset();
}

// Looks a door or a camera up by its name. Entities of other types never match, as both casts give
// null for them, and 0 stands for "not found". Names have to be unique within a type, since the
// first match wins.
int tst_BackendEventRecordings::idOf(db::EntityType type, const QString& name)
{
    for (const auto& entity : store().getAll(type, common::EntityQueryMethod::Current)) {
        const auto door = std::dynamic_pointer_cast<db::Door>(entity);
        const auto camera = std::dynamic_pointer_cast<db::Camera>(entity);
        if ((door && door->getName() == name) || (camera && camera->getName() == name))
            return entity->getId();
    }
    return 0;
}

// Stores a rule that names one door. The rule and its relation to the door go into one data set,
// so they are persisted together. This works because create() already gives the rule the id that
// the relation needs. Call it before the clock reaches the event that is to be recorded.
void tst_BackendEventRecordings::addRule(const QString& door, db::RecordingRuleCameraSide side)
{
    auto set = std::make_shared<common::DataSet>();
    auto rule = std::static_pointer_cast<db::RecordingRule>(store().create(db::EntityType::RecordingRule));
    rule->setName(QStringLiteral("Record ") + door);
    rule->setCameraSide(side);
    // The tag of created entities carries their type name, while the tag of created relations
    // below is used bare.
    set->addEntities({rule}, common::DataSet::createdTag + rule->getTypeName());
    set->addRelations({common::RelationWithKeys(std::make_shared<db::RecordingRuleDoorsRelation>(), rule->getId(),
                                                idOf(db::EntityType::Door, door))},
                      common::DataSet::createdTag);
    store().persistDataSet(set);
}

QList<int> tst_BackendEventRecordings::eventsAt(const QString& door)
{
    const int doorId = idOf(db::EntityType::Door, door);
    QList<int> ids;
    for (const auto& entity : store().getAll(db::EntityType::Event, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::Event>(entity)->getDoorId() == doorId)
            ids << entity->getId();
    }
    // The ids stand in for time here: a later event has a higher id, so first() is the oldest
    // event and last() the newest.
    std::sort(ids.begin(), ids.end());
    return ids;
}

backend::EventListQuery::Response tst_BackendEventRecordings::listed()
{
    // The query runs as the fixture's own operator and with empty filters, so the events of both
    // doors come back in one answer.
    return BackendFixture::result(monitor().getDataForEventListPage({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                                    fixture->operatorContext(), true, true, true,
                                                                    QPair<int, int>(100, 0), {}, false));
}

QList<std::shared_ptr<db::Recording>> tst_BackendEventRecordings::recordingsOf(int eventId)
{
    // An event without recordings gives an empty list, not an error. Where a camera recorded, the
    // tests rely on the order: the snapshot at index 0 and the clip at index 1.
    return monitor().recordingStore()->ofEvents({eventId}).value(eventId);
}

int tst_BackendEventRecordings::stateOf(int eventId)
{
    // The event is loaded again on each call, so the mask includes what the cameras have reported
    // since the last advance(). The id has to exist, as the result is not checked for null.
    const auto event = store().getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current);
    return int(std::static_pointer_cast<db::Event>(event)->getRecordingsState());
}

void tst_BackendEventRecordings::ruledDoorsCamerasRecordTheirEvents_data()
{
    // The side travels as a plain int and is cast back in the test, which spares registering the
    // enum with Qt's meta types.
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("records");
    QTest::newRow("both sides") << int(db::RecordingRuleCameraSide::Both) << true;
    QTest::newRow("outside, where the camera is") << int(db::RecordingRuleCameraSide::Outside) << true;
    // Both cameras of the installation hang outside, so a rule for the inside finds no camera at
    // its door and nothing is recorded.
    QTest::newRow("inside, where no camera is") << int(db::RecordingRuleCameraSide::Inside) << false;
}

void tst_BackendEventRecordings::ruledDoorsCamerasRecordTheirEvents()
{
    QFETCH(int, side);
    QFETCH(bool, records);
    addRule(QStringLiteral("Front"), db::RecordingRuleCameraSide(side));
    // Reaches the two card reads at 1000 and stops well before the third at 30000, so each door
    // has exactly one event.
    fixture->advance(1000);
    QCOMPARE(eventsAt(QStringLiteral("Front")).size(), 1);
    QCOMPARE(eventsAt(QStringLiteral("Back")).size(), 1);
    const int atFront = eventsAt(QStringLiteral("Front")).first();
    const int atBack = eventsAt(QStringLiteral("Back")).first();
    QVERIFY(recordingsOf(atBack).isEmpty()); // no rule names the back door
    QCOMPARE(stateOf(atBack), 0);
    const auto made = recordingsOf(atFront);
    // One camera makes two recordings of an event, a snapshot and a clip. Without a matching
    // camera there are none, and the row ends here.
    QCOMPARE(made.size(), records ? 2 : 0);
    if (!records)
        return;

    const auto snapshot = made.at(0);
    const auto clip = made.at(1);
    const int gate = idOf(db::EntityType::Camera, QStringLiteral("Gate"));
    QVERIFY(!snapshot->getIsVideo() && clip->getIsVideo());
    QCOMPARE(snapshot->getCameraId(), std::optional<int>(gate));
    QCOMPARE(clip->getCameraId(), std::optional<int>(gate));
    // The snapshot is complete at the moment of the event, while the clip has only begun.
    QCOMPARE(int(snapshot->getState()), int(db::RecordingState::Available));
    QCOMPARE(int(clip->getState()), int(db::RecordingState::InProgress));
    QVERIFY(snapshot->getFileName().startsWith(QLatin1String("Gate_")) && snapshot->getFileName().endsWith(".jpg"));
    // The event's mask sums up both recordings: one bit for the finished snapshot, one for the
    // running clip.
    QCOMPARE(stateOf(atFront), bits({State::SnapshotAvailable, State::VideoInProgress}));
    // The picture is the camera's frame, stored with the recording.
    const auto picture = monitor().recordingStore()->snapshot(snapshot->getId(), {gate});
    QCOMPARE(picture.first, snapshot->getFileName());
    // Decoding the bytes shows that they are a real picture: QImage gives a null image with an
    // empty size for data it cannot read.
    QCOMPARE(QImage::fromData(picture.second).size(), QSize(640, 360));
    QCOMPARE(snapshot->getSize(), std::optional<int>(picture.second.size()));

    // The clip is ready once its length has passed.
    fixture->advance(SimulatedRecordingCameras::ClipSeconds * 1000 - 1);
    // One millisecond before its end the clip still counts as running; the single millisecond that
    // follows completes it. The two steps pin the boundary exactly.
    QCOMPARE(int(recordingsOf(atFront).at(1)->getState()), int(db::RecordingState::InProgress));
    fixture->advance(1);
    // Finishing the clip updates its recording and adds no third one.
    QCOMPARE(recordingsOf(atFront).size(), 2);
    const auto ready = recordingsOf(atFront).at(1);
    QCOMPARE(int(ready->getState()), int(db::RecordingState::Available));
    QCOMPARE(ready->getLength(), std::optional<int>(SimulatedRecordingCameras::ClipSeconds));
    // The size follows from the length at a fixed rate of bytes per second, so it is known without
    // a real video file.
    QCOMPARE(
        ready->getSize(),
        std::optional<int>(SimulatedRecordingCameras::ClipSeconds * SimulatedRecordingCameras::ClipBytesPerSecond));
    // The running bit has been replaced by the available one; the two are not set together.
    QCOMPARE(stateOf(atFront), bits({State::SnapshotAvailable, State::VideoAvailable}));

    // The event list's row carries both, named after the camera.
    const auto response = listed();
    const auto row = std::find_if(response.rows_.begin(), response.rows_.end(),
                                  [atFront](const auto& each) { return each.eventId == atFront; });
    // The row can lack recordings altogether, so that is checked before they are dereferenced
    // below.
    QVERIFY(row != response.rows_.end() && row->recordings);
    const QList<db::RecordingInfo> shown = row->recordings->getRecordings().toList();
    // The list keeps the order of the store: the snapshot first, the clip second.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).getId(), ready->getId());
    QCOMPARE(shown.at(1).getIsVideo(), true);
    QCOMPARE(shown.at(1).getState(), int(db::RecordingState::Available));
    QCOMPARE(shown.at(1).getCameraName(), std::optional<QString>(QStringLiteral("Gate")));
    QCOMPARE(shown.at(1).getLength(), ready->getLength());
    QCOMPARE(shown.at(0).getFileName(), snapshot->getFileName());
}

void tst_BackendEventRecordings::failuresAndServerDeletionsAreInjected()
{
    addRule(QStringLiteral("Front"), db::RecordingRuleCameraSide::Both);
    addRule(QStringLiteral("Back"), db::RecordingRuleCameraSide::Both);
    const int gate = idOf(db::EntityType::Camera, QStringLiteral("Gate"));
    // Makes both the snapshot and the clip of this camera fail. It has to be set before the event,
    // and it leaves the camera at the back door alone.
    monitor().recordingCameras()->setFailures(gate, {true, true});
    fixture->advance(1000);
    const int failing = eventsAt(QStringLiteral("Front")).first();
    const int working = eventsAt(QStringLiteral("Back")).first();
    // The snapshot fails at once, but a failing clip still starts as running and turns into a
    // failure only when its length has passed.
    QCOMPARE(stateOf(failing), bits({State::SnapshotFailed, State::VideoInProgress}));
    fixture->advance(SimulatedRecordingCameras::ClipSeconds * 1000);
    QCOMPARE(stateOf(failing), bits({State::SnapshotFailed, State::VideoFailed}));
    QCOMPARE(stateOf(working), bits({State::SnapshotAvailable, State::VideoAvailable}));
    // A failed snapshot has no picture to hand out.
    const auto failed = recordingsOf(failing);
    QVERIFY(!failed.at(0)->getContent().has_value());
    // refusal() returns the reason a call was refused, or an empty string if it went through. The
    // gate camera is among the viewable ones here, so it is the missing picture that refuses the
    // call.
    QVERIFY(!BackendFixture::refusal([&] {
                 monitor().recordingStore()->snapshot(failed.at(0)->getId(), {gate});
             }).isEmpty());

    // The server loses the working clip: reported deleted, the snapshot stays.
    const auto kept = recordingsOf(working);
    // Nothing was deleted yet, so the set is empty even though a finished clip is present.
    QVERIFY(backend::EventRecordingStore::deletedClips({{working, kept}}).isEmpty());
    monitor().recordingCameras()->deleteClipOnServer(kept.at(1)->getId());
    monitor().recordingCameras()->deleteClipOnServer(kept.at(0)->getId()); // a snapshot is no clip
    // Both events are asked for, so the check below also shows that a failed clip is not mistaken
    // for a deleted one.
    const auto after = monitor().recordingStore()->ofEvents({working, failing});
    QCOMPARE(backend::EventRecordingStore::deletedClips(after), (QSet<int>{kept.at(1)->getId()}));
    // The event list reports the same deletion by itself, as it is built from the same recordings.
    QCOMPARE(listed().deletedVideoIds_, (QSet<int>{kept.at(1)->getId()}));

    // After recovery the camera records well again.
    monitor().recordingCameras()->setFailures(gate, {});
    // The clock stands at 1000 plus the clip's length, so this advances to exactly 30000, when the
    // third card is read at the front door. The clip length has to stay below 30 seconds, or the
    // difference would be negative.
    fixture->advance(30000 - 1000 - SimulatedRecordingCameras::ClipSeconds * 1000);
    QCOMPARE(eventsAt(QStringLiteral("Front")).size(), 2);
    const int recovered = eventsAt(QStringLiteral("Front")).last();
    // The clip of this event has only just started, hence running and not available.
    QCOMPARE(stateOf(recovered), bits({State::SnapshotAvailable, State::VideoInProgress}));
}

// The simulated recordings server over the loopback, as a download asks it:
// the status line and the body of each request.
void tst_BackendEventRecordings::theRecordingsServerHandsOutReadyClipsOnly()
{
    const QUrl served = fixture->runtime().recordingsServer()->address();
    QVERIFY(served.isValid());
    // The running server's address is also what the common code sees, so a download finds the
    // simulated server without being told.
    QCOMPARE(common::LocalRecordingsServer::address(), served);
    // Sends raw bytes over a connection of its own, so that malformed requests can be tried as
    // well. Trouble with the connection comes back as text that does not start with "HTTP/1.1",
    // which makes the caller's check fail with a readable cause.
    const auto ask = [&](const QByteArray& request) -> QByteArray {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(served.port()));
        // This wait blocks the thread that the server lives on, yet it succeeds: the operating
        // system completes the connection for a listening socket before the server accepts it.
        if (!socket.waitForConnected(5000))
            return QByteArray("no connection");
        socket.write(request);
        QByteArray answer;
        // The server lives on this thread: events flow while waiting.
        const bool closed = QTest::qWaitFor(
            [&] {
                // The answer is collected piece by piece until the server closes the connection;
                // the closing marks its end, and Content-Length is not consulted.
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            10000);
        // Picks up bytes that arrived between the last poll and the end of the wait.
        answer += socket.readAll();
        return closed ? answer : QByteArray("still open: ") + answer;
    };
    const auto get = [&](int id) { return ask("GET /recordings/" + QByteArray::number(id) + " HTTP/1.1\r\n\r\n"); };
    addRule(QStringLiteral("Front"), db::RecordingRuleCameraSide::Both);
    fixture->advance(1000);
    const QList<std::shared_ptr<db::Recording>> made = recordingsOf(eventsAt(QStringLiteral("Front")).first());
    QCOMPARE(made.size(), 2);
    const int snapshot = made.at(0)->getId(), clip = made.at(1)->getId();
    QVERIFY(get(clip).startsWith("HTTP/1.1 404 ")); // still recording
    fixture->advance(SimulatedRecordingCameras::ClipSeconds * 1000);
    const QByteArray whole = get(clip);
    // On a failure only the first 60 bytes are printed, enough for the status line and without the
    // clip's content.
    QVERIFY2(whole.startsWith("HTTP/1.1 200 OK\r\n"), whole.left(60).constData());
    // The body starts behind the blank line; the 4 is the length of the "\r\n\r\n" that ends the
    // headers.
    const QByteArray body = whole.mid(whole.indexOf("\r\n\r\n") + 4);
    const int size = SimulatedRecordingCameras::ClipSeconds * SimulatedRecordingCameras::ClipBytesPerSecond;
    QVERIFY(whole.contains("Content-Length: " + QByteArray::number(size) + "\r\n"));
    // The expected bytes are computed again from the clip's id and size, so the test needs no
    // video file.
    QVERIFY(body == SimulatedRecordingCameras::clipContent(clip, size));

    // A raw request and the status code it has to get.
    struct Refused
    {
        QByteArray request;
        QByteArray status;
    };
    // The clip was served in full just before, so these requests are refused for their path,
    // method or form and not because the clip is unready. The last one has no line end and is
    // longer than the limit: the server has to answer it without waiting for the rest.
    const QList<Refused> refused{
        {"GET /recordings/" + QByteArray::number(snapshot) + " HTTP/1.1\r\n\r\n", "404"}, // a snapshot is no clip
        {"GET /recordings/99999 HTTP/1.1\r\n\r\n", "404"},
        {"GET /recordings/../" + QByteArray::number(clip) + " HTTP/1.1\r\n\r\n", "404"},
        {"GET /recordings/" + QByteArray::number(clip) + "?x=1 HTTP/1.1\r\n\r\n", "404"},
        {"DELETE /recordings/" + QByteArray::number(clip) + " HTTP/1.1\r\n\r\n", "405"},
        {"nonsense\r\n\r\n", "400"},
        {"GET /" + QByteArray(SimulatedRecordingsServer::MaxRequestBytes, 'a'), "431"},
    };
    for (const Refused& each : refused)
        QVERIFY2(ask(each.request).startsWith("HTTP/1.1 " + each.status + ' '), each.request.left(40).constData());
    // A clip the server lost is gone from it as well.
    monitor().recordingCameras()->deleteClipOnServer(clip);
    QVERIFY(get(clip).startsWith("HTTP/1.1 404 "));
}

void tst_BackendEventRecordings::snapshotsGoOnlyToWhoMayViewTheirCamera_data()
{
    // Two checks guard a picture and each has its column: the authorizator's rule for the call,
    // and the service's own check of the camera. An operator gets a picture only where both are
    // true, as with the event list together with the cameras page.
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<bool>("ruleAllows");
    QTest::addColumn<bool>("gets"); // the picture, given the rule let the call through
    QTest::newRow("no privilege") << Levels() << false << false;
    // The rule turns this operator away although the service itself would hand out the picture;
    // the next row is the reverse case.
    QTest::newRow("the cameras page alone") << Levels{{"ICamerasPage", 2}} << false << true;
    QTest::newRow("the event list alone") << Levels{{eventList(), 1}} << true << false;
    QTest::newRow("the event list and the cameras page")
        << Levels{{eventList(), 1}, {"ICamerasPage", 1}} << true << true;
    // A level of 1 for any camera lets the call through but is not enough for the picture.
    QTest::newRow("the event list, any camera restricted")
        << Levels{{eventList(), 1}, {"ViewAnyCameras", 1}} << true << false;
}

void tst_BackendEventRecordings::snapshotsGoOnlyToWhoMayViewTheirCamera()
{
    QFETCH(Levels, levels);
    QFETCH(bool, ruleAllows);
    QFETCH(bool, gets);
    addRule(QStringLiteral("Front"), db::RecordingRuleCameraSide::Both);
    fixture->advance(1000);
    const auto made = recordingsOf(eventsAt(QStringLiteral("Front")).first());
    QCOMPARE(made.size(), 2);
    const int snapshot = made.at(0)->getId();
    const int clip = made.at(1)->getId();
    const auto caller = fixture->loggedInOperator(QStringLiteral("viewer"), Password, levels);

    // The authorizator may refuse by returning false or by throwing; both count as not passed.
    bool passed = false;
    try {
        passed = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>()->getCapturedSnapshotForRecording(
            caller, snapshot);
    } catch (const common::AccessDeniedException&) {
        passed = false;
    }
    QCOMPARE(passed, ruleAllows);
    // The service is called directly, without the authorizator. That is how its own check can be
    // seen in rows where the rule would already have stopped the call.
    const auto service = fixture->runtime().get<common::IMonitorAPIService>();
    const auto fetch = [&](int id) {
        return BackendFixture::refusal(
            [&] { BackendFixture::run(service->getCapturedSnapshotForRecording(id, caller)); });
    };
    QCOMPARE(fetch(snapshot).isEmpty(), gets);
    // A clip, an unknown id and a call without a session get nothing, whoever asks.
    QVERIFY(!fetch(clip).isEmpty());
    QVERIFY(!fetch(999999).isEmpty());
    // The same snapshot with an empty caller context: in the rows where the operator gets the
    // picture, only the missing session can be the cause of the refusal.
    QVERIFY(!BackendFixture::refusal([&] {
                 BackendFixture::run(service->getCapturedSnapshotForRecording(snapshot, {}));
             }).isEmpty());
}

void tst_BackendEventRecordings::oldPassagesTakeTheirRecordingsAlong()
{
    addRule(QStringLiteral("Front"), db::RecordingRuleCameraSide::Both);
    addRule(QStringLiteral("Back"), db::RecordingRuleCameraSide::Both);
    fixture->advance(1000);
    // The ids are kept, because after the deletion the events can no longer be looked up by door.
    const QList<int> old{eventsAt(QStringLiteral("Front")).first(), eventsAt(QStringLiteral("Back")).first()};
    const auto before = monitor().recordingStore()->ofEvents(old);
    // Two events with a snapshot and a clip each.
    QCOMPARE(before.value(old.at(0)).size() + before.value(old.at(1)).size(), 4);
    const int gate = idOf(db::EntityType::Camera, QStringLiteral("Gate"));
    const int yard = idOf(db::EntityType::Camera, QStringLiteral("Yard"));
    const int snapshot = before.value(old.at(0)).at(0)->getId();
    // The same call is repeated after the deletion, so its success here shows that the later
    // refusal comes from the deletion.
    QVERIFY(BackendFixture::refusal([&] { monitor().recordingStore()->snapshot(snapshot, {gate, yard}); }).isEmpty());
    // Seven months on, the script again: its first card reads stay.
    fixture->advance(qint64(213) * 24 * 3600 * 1000);
    // The long jump also passed the third card read at 30000, so the front door now has two old
    // events.
    QCOMPARE(eventsAt(QStringLiteral("Front")).size(), 2);
    const SimScenario scenario = SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    // A new runner starts the script over from the present time. The doors and cameras are still
    // in the store, so nothing is installed again.
    runner = std::make_unique<backend::ScenarioRunner>(*fixture->runtime().simulator(), fixture->clock(), scenario);
    runner->start(store());
    fixture->advance(1000);
    // One second into the second run only the reads at 1000 have happened: one recent event at
    // each door.
    QCOMPARE(eventsAt(QStringLiteral("Front")).size(), 3);
    const int recent = eventsAt(QStringLiteral("Front")).last();
    QCOMPARE(recordingsOf(recent).size(), 2);

    // The deletion is asked for by an operator who holds the privilege for permanent deletion and
    // nothing else.
    const auto deleter =
        fixture->loggedInOperator(QStringLiteral("deleter"), Password,
                                  {{common::Privilege::to(common::SpecialPrivilege::PermanentDeletion).getKey(), 2}});
    BackendFixture::run(monitor().deleteOldMovementEvents(deleter));
    // Both old events of the front door are gone, including the one at 30000 that the list of old
    // ids does not name.
    QCOMPARE(eventsAt(QStringLiteral("Front")), QList<int>{recent});
    // The map itself is empty: deleted events do not even appear with an empty list.
    QVERIFY(monitor().recordingStore()->ofEvents(old).isEmpty());
    QVERIFY(!BackendFixture::refusal([&] { monitor().recordingStore()->snapshot(snapshot, {gate, yard}); }).isEmpty());
    QCOMPARE(recordingsOf(recent).size(), 2);
    // The pictures went too: only the recent snapshots' are left.
    QSqlQuery files = backend::SqlRunner::run(
        store().connections().database(), QStringLiteral("SELECT COUNT(*) FROM ") + backend::StoredFileStore::Table);
    QVERIFY(files.next());
    // Five snapshots were taken in all, three at the front and two at the back. Three belonged to
    // old events, which leaves one for each door. The clips of the recent events add no rows.
    QCOMPARE(files.value(0).toInt(), 2);
}

void tst_BackendEventRecordings::aTerminalsSnapshotsAreListedAndServedApart()
{
    // The rule gives the event a camera snapshot as well, so that the terminal's recordings have
    // something to be kept apart from.
    addRule(QStringLiteral("Front"), db::RecordingRuleCameraSide::Both);
    fixture->advance(1000);
    const int eventId = eventsAt(QStringLiteral("Front")).first();
    const int cameraSnapshot = recordingsOf(eventId).at(0)->getId();
    const auto terminal = store().create(db::EntityType::WorktimeTerminal);
    // The terminal is stored first, as the recordings below refer to it by id.
    store().persist(db::EntityType::WorktimeTerminal, terminal);
    // Adds a recording to the event as a terminal would and returns the id that the store gives
    // it. An empty picture stands for one that has not arrived yet.
    const auto terminalRecording = [&](db::RecordingState state, const QByteArray& picture) {
        auto recording = std::static_pointer_cast<db::Recording>(store().create(db::EntityType::Recording));
        recording->setEventId(eventId);
        // The terminal's id, with no camera set, is what makes this a terminal's recording.
        recording->setTerminalId(terminal->getId());
        recording->setState(state);
        recording->setFileName(QStringLiteral("terminal_%1.jpg").arg(int(state)));
        return monitor().recordingStore()->add(recording, picture);
    };
    const int ready = terminalRecording(db::RecordingState::Available, QByteArrayLiteral("terminal picture"));
    const int pending = terminalRecording(db::RecordingState::InProgress, {});

    // The event lists the terminal's own apart from the cameras'.
    const auto event = std::static_pointer_cast<db::Event>(
        store().getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current));
    // A missing array counts as an empty list, so an event without such recordings can be compared
    // like any other.
    const auto idsIn = [](const auto& array) {
        QList<int> ids;
        for (const auto& info : array ? array->getRecordings().toList() : QList<db::RecordingInfo>())
            ids << info.getId();
        return ids;
    };
    // Pending snapshots are listed too, in the order in which they were added.
    QCOMPARE(idsIn(event->getSecondRecordings()), (QList<int>{ready, pending}));
    QVERIFY(!idsIn(event->getRecordings()).contains(ready));
    // Without this check the one before would also pass if the event listed no recordings at all.
    QVERIFY(idsIn(event->getRecordings()).contains(cameraSnapshot));
    // Only the one bit is tested, because the pending snapshot may set another in the same mask.
    QVERIFY(int(event->getSecondRecordingsState()) & int(db::EventRecordingsState::SnapshotAvailable));

    const auto service = fixture->runtime().get<common::IMonitorAPIService>();
    // The event list alone is enough for a terminal's picture, while a camera's picture also takes
    // the right to view the camera.
    const auto reader = fixture->loggedInOperator(QStringLiteral("reader"), Password, Levels{{eventList(), 1}});
    // A refusal and an empty picture both come back as empty bytes. The first check below
    // therefore compares real content, which shows that the call can succeed.
    const auto fetch = [&](int id, const common::CallerContext& caller) {
        QPair<QString, QByteArray> got;
        const QString refused = BackendFixture::refusal(
            [&] { got = BackendFixture::result(service->getCapturedSnapshotForTerminalMetaData(id, caller)); });
        return refused.isEmpty() ? got.second : QByteArray();
    };
    QCOMPARE(fetch(ready, reader), QByteArrayLiteral("terminal picture"));
    // Not ready, a camera's, unknown, or without a session: nothing.
    QVERIFY(fetch(pending, reader).isEmpty());
    // This snapshot has a picture, but it came from a camera, and this call does not serve those.
    QVERIFY(fetch(cameraSnapshot, reader).isEmpty());
    QVERIFY(fetch(999999, reader).isEmpty());
    QVERIFY(fetch(ready, {}).isEmpty());

    // Numbers the operators, so that each call of the lambda logs in a new one (asker1, asker2)
    // and no privileges carry over from the one before.
    int askers = 0;
    const auto allowed = [&](const Levels& levels) {
        const auto caller = fixture->loggedInOperator(QStringLiteral("asker%1").arg(++askers), Password, levels);
        try {
            return fixture->authorizator<common::IMonitorAPIServiceAuthorizator>()
                ->getCapturedSnapshotForTerminalMetaData(caller, ready);
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    QVERIFY(allowed(Levels{{eventList(), 1}}));
    // The right to view cameras does not open the terminal's pictures, not even at level 2.
    QVERIFY(!allowed(Levels{{"ICamerasPage", 2}}));
}

// Supplies main(). The moc output is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_BackendEventRecordings)
#include "tst_BackendEventRecordings.moc"
