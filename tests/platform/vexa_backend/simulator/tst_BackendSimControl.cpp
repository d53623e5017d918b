// porvane_sim's socket: the stored devices listed by id and name, and what
// the person asks of them taking the path of a device's own report; refusals
// by name, another user's peer refused, and the real command once.

#include "BackendFixture.h"
#include "SimControlPeer.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/SimControlServer.h"
#include "sarvik/backend/devices/PlateReaderStore.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/User.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::SimControlServer;

namespace {

// Four readers hang on three doors. The reader numbers are input numbers counted per controller,
// so input 1 exists both on Hall and on Annex. Tests lean on details here: the listing expects
// four reader lines, AUX input 1 of Hall is in use while input 2 is not, and Back door holds input
// 3 alone. A change to this text has to be carried into those tests.
const char* Installation = R"({
    "controllers": [{"serial": "SC-1", "name": "Hall", "auxInputs": [1],
                     "doors": [{"name": "Front door", "readers": [1, 2], "sensor": true},
                               {"name": "Back door", "readers": [3]}]},
                    {"serial": "SC-2", "name": "Annex", "doors": [{"name": "Gate", "readers": [1]}]}]})";

using Reply = SimControlPeer::Reply;

// A flat copy of the event columns these tests compare. References that an event lacks become 0,
// and a missing card becomes an empty string, so a test can check for "no user" with a plain
// comparison against 0.
struct StoredEvent
{
    // An int and not db::EventCode, because tests compare it with literal numbers such as 432 and
    // with data columns in which 0 stands for "no event".
    int code = 0;
    int controller = 0;
    int door = 0;
    int reader = 0;
    int user = 0;
    // The card number as text in decimal, whatever form the request used: a card presented as
    // 0xbeef is stored as "48879".
    QString card;
    bool alert = false;

    // Leaves the card out on purpose. It is used to show that a card sent through the socket and a
    // different card read by the simulator itself give the same report, and those two differ in
    // their number.
    bool sameReport(const StoredEvent& o) const
    {
        return code == o.code && controller == o.controller && door == o.door && reader == o.reader && user == o.user
            && alert == o.alert;
    }
};

} // namespace

// The tests drive a real backend through its control socket: ask() sends one request line, the
// reply is checked, and then the store or the simulator is read directly to see what the request
// really did. Both halves matter, since a reply can be ok while access was refused or while the
// event is still held back. Device IDs are looked up at run time and are not written into the
// tests.
class tst_BackendSimControl : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and also around each data row,
    // so a row starts with a fresh backend and no events. That is why tests can compare the total
    // number of stored events.
    void init();
    void cleanup();
    void theSocketIsTheOwnersWhileTheDevicesRun();
    void listShowsTheStoredDevicesByIdAndName();
    void aCardTakesTheDevicesOwnPath();
    void aUserIdAndPinTakeTheDevicesOwnPath_data();
    void aUserIdAndPinTakeTheDevicesOwnPath();
    void aCardsPinAndTheCodesTakeTheDevicesOwnPath_data();
    void aCardsPinAndTheCodesTakeTheDevicesOwnPath();
    void aDoorSensorOpensAndCloses();
    void anAuxInputIsReportedAndKept();
    void aSilentControllerKeepsItsEventsUntilItAnswers();
    void aPlateAndARecognizersSocketTakeTheDevicesOwnPath();
    void aCardAtATerminalIsAPassageWithItsPicture();
    void badRequestsAreRefusedByName_data();
    void badRequestsAreRefusedByName();
    void anotherUsersPeerIsRefused();
    void porvaneSimAsksTheRunningProgram();
    void aFingerIsScannedAtTheDeskReader();
    void aRequestIsAnsweredWhileTheServersMakerIsBusy();

private:
    // These three ask the runtime anew on each call and dereference the pointer unchecked. They
    // can be used between a successful init() and cleanup(), while the fixture exists.
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }
    SimControlServer& server() { return *fixture->runtime().simControl(); }
    Reply ask(const QString& request);
    // Gives the first current entity with that name, or null when there is none. Most callers use
    // the result at once without a check, so the name has to be one that the installation or the
    // test has stored.
    template <typename T>
    std::shared_ptr<T> named(db::EntityType type, const QString& name);
    // The reader on the door at that input.
    int readerOf(const QString& door, int input);
    // An empty list can mean two things: no event is stored, or the fixture could not confirm that
    // the devices' writes were done.
    QList<StoredEvent> events();
    bool sensorOpen(int door);

    // Owns the whole backend under test. References obtained from store(), simulator() and
    // server() end with it.
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendSimControl::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    // The scenario goes to two places. The store gets what the program knows of its devices; the
    // loop below then puts the controllers on the simulated network, where they can answer. A
    // controller that is only stored is listed but refuses requests as not on the simulated
    // network, which the "Shed" row further down relies on.
    backend::ScenarioInstallation::install(store(), scenario);
    for (const auto& controller : scenario.controllers)
        simulator().addController(controller.network);
    // The readers as the program names them.
    for (const auto& entity : store().getAll(db::EntityType::Reader, common::EntityQueryMethod::Current)) {
        // The name is set on a clone, which is then persisted, so the object handed out by
        // getAll() is not altered behind the store's back.
        auto reader = std::static_pointer_cast<db::Reader>(entity->clone());
        // The name repeats the reader's own ID: reader 2 becomes "Reader 2". The listing test
        // builds its expected line from the ID alone and depends on this.
        reader->setDerivedName(QStringLiteral("Reader %1").arg(reader->getId()));
        store().persist(db::EntityType::Reader, reader);
    }
    // The backend talks to the devices: the socket follows, on this thread.
    QTRY_VERIFY(!server().path().isEmpty());
}

void tst_BackendSimControl::cleanup()
{
    fixture.reset();
}

Reply tst_BackendSimControl::ask(const QString& request)
{
    // The path is read at the time of the call, so requests also work after the backend was
    // stopped and started again. It is empty while no socket is open, which is why init() waits
    // for it before a test may ask.
    return SimControlPeer::ask(server().path(), request);
}

template <typename T>
std::shared_ptr<T> tst_BackendSimControl::named(db::EntityType type, const QString& name)
{
    for (const auto& entity : store().getAll(type, common::EntityQueryMethod::Current)) {
        // The cast is not checked at run time. The entity type passed in and the template argument
        // have to belong together, as db::EntityType::Door does with db::Door.
        const auto typed = std::static_pointer_cast<T>(entity);
        if (typed->getName() == name)
            return typed;
    }
    return nullptr;
}

// Finds the reader by parsing the program's own listing, not the store. With door 1 and input 2,
// the line "reader 2 "Reader 2" controller 1 input 2 door 1 "Front door"" matches and gives 2.
// Without a matching line the result is 0, which the requests then treat as an unknown reader.
int tst_BackendSimControl::readerOf(const QString& door, int input)
{
    const int doorId = named<db::Door>(db::EntityType::Door, door)->getId();
    for (const QString& line : ask(QStringLiteral("list")).lines) {
        // The leading anchor keeps out the "desk reader" line. The space after the door ID matters
        // too: without it, a search for door 1 would also accept door 12.
        const QRegularExpression reader(QStringLiteral("^reader (\\d+) .* input %1 door %2 ").arg(input).arg(doorId));
        const auto match = reader.match(line);
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

QList<StoredEvent> tst_BackendSimControl::events()
{
    QList<StoredEvent> stored;
    // The store is read only after the fixture reports the devices' writes as done. Reading
    // earlier could miss an event that the reply has already announced.
    if (!fixture->devicesWritten())
        return stored;
    // Queries All, not just Current. Callers take last() as the newest event, so they depend on
    // the store returning events in the order they were written.
    for (const auto& entity : store().getAll(db::EntityType::Event, common::EntityQueryMethod::All)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        stored << StoredEvent{int(event->getCode()),
                              event->getAcuId().value_or(0),
                              event->getDoorId().value_or(0),
                              event->getReaderId().value_or(0),
                              event->getUserId().value_or(0),
                              event->getCardNumber().value_or(QString()),
                              event->getIsAlert()};
    }
    return stored;
}

bool tst_BackendSimControl::sensorOpen(int door)
{
    // False means closed, but also that the writes were not confirmed or that the door has no
    // status yet. A test that expects a closed door therefore gains from first seeing it open.
    if (!fixture->devicesWritten())
        return false;
    // The relations come back keyed by door ID, and value(door) yields an empty list for a door
    // without a status. In the pair that is found, the first member is the related status entity.
    const auto found = store()
                           .getRelationsOf(db::HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, {door},
                                           common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                           .value(door);
    return !found.isEmpty() && std::static_pointer_cast<db::DoorStatus>(found.first().first)->getSensorStatus();
}

void tst_BackendSimControl::theSocketIsTheOwnersWhileTheDevicesRun()
{
    // Kept in a local variable because server().path() turns empty when the backend stops, and the
    // old path is still needed to check that the file is gone and that the restart brings the same
    // one back.
    const QString path = server().path();
    const auto data = fixture->runtime().databaseControl()->connectionData();
    QVERIFY(data);
    // The path follows from the socket folder and the database the backend is connected to. The
    // same database therefore gives the same path after a restart, and another target gives
    // another path.
    QCOMPARE(path,
             SimControlServer::socketPath(SimControlServer::folder(), backend::LifecycleCoreService::targetOf(*data)));
    // Counted and not just searched for, so that a socket listed twice fails as well.
    QCOMPARE(SimControlServer::running(SimControlServer::folder()).count(path), 1);
    const QFileInfo socket(path);
    QVERIFY(socket.exists());
    // Qt also reports separate flags for the current user's own access. The mask drops those and
    // leaves the nine owner, group and other bits, which have to come down to read and write for
    // the owner.
    const QFileDevice::Permissions modes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(socket.permissions() & modes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Another site has a socket of its own.
    QVERIFY(SimControlServer::socketPath(SimControlServer::folder(), QStringLiteral("0|/elsewhere.db3|0||")) != path);

    // Stopping and starting take effect on the server after a delay, hence the QTRY checks. The
    // file is looked for only once the path is empty, since before that it may still rightly
    // exist.
    BackendFixture::run(fixture->runtime().lifecycle()->deinitialize());
    QTRY_VERIFY(server().path().isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    BackendFixture::run(fixture->runtime().lifecycle()->initialize());
    QTRY_COMPARE(server().path(), path);
}

void tst_BackendSimControl::listShowsTheStoredDevicesByIdAndName()
{
    const Reply reply = ask(QStringLiteral("list"));
    QVERIFY(reply.ok);
    const int hall = named<db::ACU>(db::EntityType::ACU, QStringLiteral("Hall"))->getId();
    const int annex = named<db::ACU>(db::EntityType::ACU, QStringLiteral("Annex"))->getId();
    const int front = named<db::Door>(db::EntityType::Door, QStringLiteral("Front door"))->getId();
    const int gate = named<db::Door>(db::EntityType::Door, QStringLiteral("Gate"))->getId();
    // The lines are compared whole, so the wording and the order of the fields in the listing are
    // fixed by this test. readerOf() depends on the same format.
    QVERIFY2(reply.lines.contains(QStringLiteral("controller %1 \"Hall\" serial SC-1 answering").arg(hall)),
             qPrintable(reply.lines.join('\n')));
    QVERIFY(reply.lines.contains(QStringLiteral("controller %1 \"Annex\" serial SC-2 answering").arg(annex)));
    QVERIFY(reply.lines.contains(
        QStringLiteral("door %1 \"Front door\" controller %2 sensor closed").arg(front).arg(hall)));
    QVERIFY(reply.lines.contains(QStringLiteral("door %1 \"Gate\" controller %2 sensor closed").arg(gate).arg(annex)));
    const int reader = readerOf(QStringLiteral("Front door"), 2);
    QVERIFY(reader);
    // QString::arg() fills each occurrence of the lowest marker, so one call puts the reader ID in
    // both %1 places: for ID 2, "reader 2 "Reader 2"". The name matches because init() set it.
    QVERIFY(reply.lines.contains(QStringLiteral("reader %1 \"Reader %1\" controller %2 input 2 door %3 \"Front door\"")
                                     .arg(reader)
                                     .arg(hall)
                                     .arg(front)));
    // Two readers at the Front door, one at the Back door and one at the Gate. The anchor leaves
    // the desk reader out of the count.
    QCOMPARE(reply.lines.filter(QRegularExpression(QStringLiteral("^reader "))).size(), 4);
    QVERIFY(reply.lines.contains(QStringLiteral("desk reader 1 \"Desk reader\"")));
}

void tst_BackendSimControl::aCardTakesTheDevicesOwnPath()
{
    const int reader = readerOf(QStringLiteral("Front door"), 1);
    const int front = named<db::Door>(db::EntityType::Door, QStringLiteral("Front door"))->getId();
    // The reply is ok although the card is refused: ok says that the request was carried out, and
    // the line tells what the controller decided. A request that cannot be carried out is the case
    // where ok is false.
    Reply reply = ask(QStringLiteral("present %1 4711").arg(reader));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines,
             QStringList(QStringLiteral("Card 4711 at reader %1: refused: unknown card (event %2).")
                             .arg(reader)
                             .arg(int(db::EventCode::UnknownCard))));
    // The same as the controller's own read of another unknown card.
    QVERIFY(simulator().presentCard(QStringLiteral("SC-1"), reader, 4712));
    QList<StoredEvent> stored = events();
    QCOMPARE(stored.size(), 2);
    QVERIFY(stored.at(0).sameReport(stored.at(1)));
    QCOMPARE(stored.at(0).code, int(db::EventCode::UnknownCard));
    QCOMPARE(stored.at(0).reader, reader);
    QCOMPARE(stored.at(0).door, front);
    QCOMPARE(stored.at(0).card, QStringLiteral("4711"));

    // A card the controller holds with a right at the reader opens.
    auto user = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    store().persist(db::EntityType::User, user);
    // A configuration is handed straight to the simulated controller here, without going through
    // the store's tables. No reader kind or mode is given, and the card alone is enough to open.
    backend::ControllerConfiguration held;
    held.users.insert(user->getId(), {});
    held.cards.insert(0xBEEF, {user->getId(), db::CardStatusState::Active, {}, {}});
    // The right links the reader to time profile 7, and the next line has to define a profile
    // under that same key. The profile runs from 00:00 to 23:59, so the test does not depend on
    // the time of day at which it runs.
    held.rights.insert(user->getId(), {{reader, 7}});
    held.timeProfiles.insert(7, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    held.doors.insert(front, {{{reader, 1}}, {}, {}});
    simulator().restoreConfiguration(QStringLiteral("SC-1"), held);
    // The card is asked for in hexadecimal and held as 0xBEEF; the stored event must carry it in
    // decimal, 48879. This shows that the request's number is parsed and not passed on as text.
    reply = ask(QStringLiteral("present %1 0xbeef").arg(reader));
    QVERIFY2(reply.ok && reply.lines.value(0).contains(QLatin1String(": granted (event")),
             qPrintable(reply.lines.join('\n')));
    stored = events();
    // The two events of the unknown cards are still there, so the granted card makes the third.
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.last().user, user->getId());
    QCOMPARE(stored.last().card, QString::number(0xBEEF));
    QVERIFY(stored.last().code != int(db::EventCode::UnknownCard));
}

// Ann, user ID 17, PIN 4321, may pass the front door's readers; its first
// takes a user ID and PIN, its second cards only; the back door's reader
// has no keyboard.
void tst_BackendSimControl::aUserIdAndPinTakeTheDevicesOwnPath_data()
{
    // Qt Test fills the table before init() has run for a row, so no device ID is known here. The
    // rows name an input number and write {reader} where the ID belongs, and the test puts it in
    // later.
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("ok");
    // Looked for as a part of the reply's first line, so a row may give just the piece that
    // matters to it.
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("code"); // 0: no event
    QTest::addColumn<QString>("who"); // the user on the event

    const int granted = int(db::EventCode::AccessGranted), invalid = int(db::EventCode::InvalidPin);
    QTest::newRow("granted") << 1 << "--user-id 17 --pin 4321" << true
                             << "User ID 17 and PIN at reader {reader}: " << granted << "Ann";
    QTest::newRow("options the other way round")
        << 1 << "--pin 4321 --user-id 17" << true << ": granted" << granted << "Ann";
    QTest::newRow("wrong PIN") << 1 << "--user-id 17 --pin 4322" << true << ": refused: invalid PIN" << invalid
                               << "Ann";
    // The reply is the same as for a wrong PIN and does not tell that the user ID is unknown. The
    // difference shows in the event, which names no user here and Ann in the row above.
    QTest::newRow("unknown user ID") << 1 << "--user-id 18 --pin 4321" << true << ": refused: invalid PIN" << invalid
                                     << "";
    // The PIN is right for Ann but the user ID is Bob's. The user ID decides whose PIN is checked,
    // so the attempt is refused and the event names Bob.
    QTest::newRow("Ann's PIN for another user ID")
        << 1 << "--user-id 19 --pin 4321" << true << ": refused: invalid PIN" << invalid << "Bob";
    // Ann has a right at this reader and it has a keyboard, so the mode alone stands in the way.
    // The request is refused before the controller sees a read, hence code 0.
    QTest::newRow("card-only reader") << 2 << "--user-id 17 --pin 4321" << false
                                      << "Reader {reader} takes no user ID and PIN: controller " << 0 << "";
    // Here the mode would take a user ID and PIN, but the reader's kind has no keyboard. Together
    // with the row above it shows that both conditions are checked.
    QTest::newRow("reader without keyboard")
        << 3 << "--user-id 17 --pin 4321" << false << "takes no user ID and PIN" << 0 << "";
    QTest::newRow("PIN not a number") << 1 << "--user-id 17 --pin 43a1" << false << "The PIN is not a number" << 0
                                      << "";
    // The option is there but its value is missing, which is an error of form and gets the usage
    // line, unlike the row above, where a value is present but unfit.
    QTest::newRow("PIN empty") << 1 << "--user-id 17 --pin" << false << "Usage: present" << 0 << "";
    QTest::newRow("user ID not a number")
        << 1 << "--user-id ann --pin 4321" << false << "The user ID \"ann\" is not a positive number" << 0 << "";
    QTest::newRow("user ID without PIN") << 1 << "--user-id 17" << false << "Usage: present" << 0 << "";
}

void tst_BackendSimControl::aUserIdAndPinTakeTheDevicesOwnPath()
{
    QFETCH(int, input);
    QFETCH(QString, keys);
    QFETCH(bool, ok);
    QFETCH(QString, said);
    QFETCH(int, code);
    QFETCH(QString, who);

    const int front = named<db::Door>(db::EntityType::Door, QStringLiteral("Front door"))->getId();
    const int back = named<db::Door>(db::EntityType::Door, QStringLiteral("Back door"))->getId();
    const int pinReader = readerOf(QStringLiteral("Front door"), 1);
    const int cardReader = readerOf(QStringLiteral("Front door"), 2);
    const int bareReader = readerOf(QStringLiteral("Back door"), 3);
    auto ann = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    ann->setDisplayName(QStringLiteral("Ann"));
    store().persist(db::EntityType::User, ann);
    // Bob, user ID 19, has a PIN of his own.
    auto bob = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    store().persist(db::EntityType::User, bob);
    using Config = backend::ControllerConfiguration;
    Config held;
    // Has to be set before the users are added, because their PIN digests below are made with this
    // salt. With another salt on either side, a right PIN would be refused.
    held.pinSalt = Config::pinSaltOf(1, QStringLiteral("SC-1"));
    // Two different numbers are at work: 17 is what Ann types as her user ID, while the digest is
    // made from the salt, her ID in the store and the PIN.
    held.users.insert(ann->getId(),
                      {{}, {}, true, 17, Config::pinDigest(held.pinSalt, ann->getId(), QStringLiteral("4321"))});
    held.users.insert(bob->getId(),
                      {{}, {}, true, 19, Config::pinDigest(held.pinSalt, bob->getId(), QStringLiteral("9999"))});
    // Both users may pass at all three readers, so a refusal in this test comes from the mode, the
    // missing keyboard or the PIN and cannot come from a missing right.
    for (const int user : {ann->getId(), bob->getId()})
        held.rights.insert(user, {{pinReader, 7}, {cardReader, 7}, {bareReader, 7}});
    held.timeProfiles.insert(7, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    held.doors.insert(front, {{{pinReader, 1}, {cardReader, -1}}, {}, {}});
    held.doors.insert(back, {{{bareReader, 1}}, {}, {}});
    const int keyboard = int(db::ReaderKind::CardReaderKeyboard);
    // Each reader isolates one cause: the first has a keyboard and a fitting mode, the second has
    // the keyboard but takes cards only, the third has a fitting mode but no keyboard.
    held.readers = {{pinReader, {keyboard, int(db::ReaderMode::UserIdPinOrCard)}},
                    {cardReader, {keyboard, int(db::ReaderMode::Card)}},
                    {bareReader, {int(db::ReaderKind::CardReader), int(db::ReaderMode::CardOrUserIdPin)}}};
    simulator().restoreConfiguration(QStringLiteral("SC-1"), held);

    // Inputs 1 and 2 are on the Front door and 3 is on the Back door, so the input number of the
    // row also settles the door.
    const int reader = readerOf(input == 3 ? QStringLiteral("Back door") : QStringLiteral("Front door"), input);
    const Reply reply = ask(QStringLiteral("present %1 %2").arg(reader).arg(keys));
    QCOMPARE(reply.ok, ok);
    said.replace(QLatin1String("{reader}"), QString::number(reader));
    QVERIFY2(reply.lines.value(0).contains(said), qPrintable(reply.lines.join('\n')));
    // The PIN is told to nobody.
    QVERIFY(!reply.lines.join('\n').contains(QLatin1String("4321")));
    const QList<StoredEvent> stored = events();
    // Rows without an event end here. The checks below read stored.first(), which needs a
    // non-empty list.
    if (!code) {
        QVERIFY(stored.isEmpty());
        return;
    }
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().code, code);
    // The number told in the reply has to be the code that was stored, so the two cannot drift
    // apart unnoticed.
    QVERIFY2(reply.lines.value(0).endsWith(QStringLiteral("(event %1).").arg(code)), qPrintable(reply.lines.value(0)));
    // Turns the row's name into the ID made in this run. An empty name gives 0, the value that
    // events() uses for an event without a user.
    QCOMPARE(stored.first().user,
             who == QLatin1String("Ann")       ? ann->getId()
                 : who == QLatin1String("Bob") ? bob->getId()
                                               : 0);
    QCOMPARE(stored.first().reader, reader);
    QCOMPARE(stored.first().door, front);
    // No card was presented, so the event must not carry one, even though the user is known.
    QVERIFY(stored.first().card.isEmpty());
}

void tst_BackendSimControl::aCardsPinAndTheCodesTakeTheDevicesOwnPath_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("ok");
    // One entry per expected reply line, in order. A card followed by digits gives two lines, one
    // for the card and one for the digits, but still a single event.
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("code"); // 0: no event
    // True where a known card was presented. The same digits typed without a card leave the user
    // and the card empty, even when the door opens.
    QTest::addColumn<bool>("ann"); // the event names her and her card
    QTest::addColumn<bool>("alert");

    const int granted = int(db::EventCode::AccessGranted), invalid = int(db::EventCode::InvalidPin);
    // Builds the expected lines from plain literals, so the rows stay readable and the column gets
    // the exact QStringList type that QFETCH later asks for.
    const auto lines = [](std::initializer_list<const char*> texts) {
        QStringList all;
        for (const char* text : texts)
            all << QString::fromLatin1(text);
        return all;
    };
    // The texts hold the event number as a literal while the code column uses the enum. A row
    // therefore also fails if the value of an enum entry changes: AccessGranted has to be 40 here.
    QTest::newRow("card, then its PIN") << 2 << "5001 --pin 4321" << true
                                        << lines({"Card 5001 at reader {reader}: waiting for the PIN",
                                                  "The PIN at reader {reader}: granted (event 40)."})
                                        << granted << true << false;
    QTest::newRow("card, then a wrong PIN")
        << 2 << "5001 --pin 4322" << true << lines({"waiting for the PIN", ": refused: invalid PIN (event 360)."})
        << invalid << true << false;
    // Made to open: the alert names the holder and the card.
    QTest::newRow("card, then the threatcode")
        << 2 << "5001 --pin 13572468" << true
        << lines({"waiting for the PIN", "The PIN at reader {reader}: threatcode: the door opens (event 380)."})
        << int(db::EventCode::AlertEvent380) << true << true;
    // A wait stores no event, and the line names none.
    QTest::newRow("the card alone waits")
        << 2 << "5001" << true << lines({"Card 5001 at reader {reader}: waiting for the PIN."}) << 0 << false << false;
    // The unknown card is refused at once and the digits that follow are not used, so there is one
    // line and one event. The event still keeps the card number, though it names no user.
    QTest::newRow("an unknown card asks no PIN")
        << 2 << "4242 --pin 4321" << true << lines({"Card 4242 at reader {reader}: refused: unknown card (event 370)."})
        << int(db::EventCode::UnknownCard) << false << false;
    QTest::newRow("the threatcode") << 2 << "--pin 13572468" << true
                                    << lines({"Digits at reader {reader}: threatcode: the door opens (event 380)."})
                                    << int(db::EventCode::AlertEvent380) << false << true;
    QTest::newRow("the supercode") << 2 << "--pin 24681357" << true << lines({"supercode: the door opens (event 52)."})
                                   << int(db::EventCode::Event52) << false << false;
    // The PIN is Ann's, but without a card or user ID there is nobody to check it against. The
    // digits are compared with the two codes only, and the event names no user.
    QTest::newRow("the PIN alone is no code")
        << 2 << "--pin 4321" << true << lines({"refused: invalid PIN (event 360)."}) << invalid << false << false;
    // Input 1 takes a card without a PIN, so the card is granted straight away. The digits have no
    // wait to end and add neither a line nor an event.
    QTest::newRow("a card alone where no PIN is asked")
        << 1 << "5001 --pin 4321" << true << lines({"Card 5001 at reader {reader}: granted (event 40)."}) << granted
        << true << false;
    QTest::newRow("digits at a reader without keyboard")
        << 3 << "--pin 13572468" << false << lines({"Reader {reader} has no keypad: controller "}) << 0 << false
        << false;
}

// Front's second reader asks a PIN after a card; its keypad takes both codes.
void tst_BackendSimControl::aCardsPinAndTheCodesTakeTheDevicesOwnPath()
{
    QFETCH(int, input);
    QFETCH(QString, keys);
    QFETCH(bool, ok);
    QFETCH(QStringList, said);
    QFETCH(int, code);
    QFETCH(bool, ann);
    QFETCH(bool, alert);

    const int front = named<db::Door>(db::EntityType::Door, QStringLiteral("Front door"))->getId();
    const int back = named<db::Door>(db::EntityType::Door, QStringLiteral("Back door"))->getId();
    const int idReader = readerOf(QStringLiteral("Front door"), 1);
    const int pinReader = readerOf(QStringLiteral("Front door"), 2);
    const int bareReader = readerOf(QStringLiteral("Back door"), 3);
    auto user = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    store().persist(db::EntityType::User, user);
    using Config = backend::ControllerConfiguration;
    Config held;
    held.pinSalt = Config::pinSaltOf(1, QStringLiteral("SC-1"));
    // The two codes are digested from the salt and the digits alone. They belong to the controller
    // and not to a person, so no user ID goes in as it does for a PIN.
    held.threatcode = Config::codeDigest(held.pinSalt, QStringLiteral("13572468"));
    held.supercode = Config::codeDigest(held.pinSalt, QStringLiteral("24681357"));
    held.users.insert(user->getId(),
                      {{}, {}, true, 17, Config::pinDigest(held.pinSalt, user->getId(), QStringLiteral("4321"))});
    // The card is held without a status this time, where the earlier card test gave it Active. It
    // is accepted all the same.
    held.cards.insert(5001, {user->getId(), std::nullopt, {}, {}});
    held.rights.insert(user->getId(), {{idReader, 7}, {pinReader, 7}});
    held.timeProfiles.insert(7, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    held.doors.insert(front, {{{idReader, 1}, {pinReader, -1}}, {}, {}});
    held.doors.insert(back, {{{bareReader, 1}}, {}, {}});
    const int keyboard = int(db::ReaderKind::CardReaderKeyboard);
    // The Back door's reader gets the same mode and flags as the second reader, so its kind, which
    // has no keyboard, is the one difference that can cause the refusal.
    held.readers = {{idReader, {keyboard, int(db::ReaderMode::UserIdPinOrCard)}},
                    {pinReader, {keyboard, int(db::ReaderMode::CardPin), true, true}},
                    {bareReader, {int(db::ReaderKind::CardReader), int(db::ReaderMode::CardPin), true, true}}};
    simulator().restoreConfiguration(QStringLiteral("SC-1"), held);

    const int reader = readerOf(input == 3 ? QStringLiteral("Back door") : QStringLiteral("Front door"), input);
    const Reply reply = ask(QStringLiteral("present %1 %2").arg(reader).arg(keys));
    QCOMPARE(reply.ok, ok);
    // The sizes are compared first because the loop reads both lists by the same index. An extra
    // line in the reply fails here too, where the loop alone would miss it.
    QCOMPARE(reply.lines.size(), said.size());
    for (int i = 0; i < said.size(); ++i) {
        QString line = said.at(i);
        line.replace(QLatin1String("{reader}"), QString::number(reader));
        QVERIFY2(reply.lines.at(i).contains(line), qPrintable(reply.lines.join('\n')));
    }
    // Checked for each row and for all three values, so a reply may not repeat digits that were
    // typed, whether they were accepted or not.
    for (const char* secret : {"4321", "13572468", "24681357"})
        QVERIFY(!reply.lines.join('\n').contains(QLatin1String(secret)));
    const QList<StoredEvent> stored = events();
    QCOMPARE(stored.size(), code ? 1 : 0);
    if (!code)
        return;
    QCOMPARE(stored.first().code, code);
    QCOMPARE(stored.first().user, ann ? user->getId() : 0);
    // Three cases: a known card is stored as 5001, the unknown card with its own number 4242, and
    // digits alone leave the field empty.
    QCOMPARE(stored.first().card,
             ann                                          ? QStringLiteral("5001")
                 : keys.startsWith(QLatin1String("4242")) ? QStringLiteral("4242")
                                                          : QString());
    QCOMPARE(stored.first().alert, alert);
    // Holds for each row that stores an event, because those rows use input 1 or 2 and both are on
    // the Front door.
    QCOMPARE(stored.first().door, front);
}

void tst_BackendSimControl::aDoorSensorOpensAndCloses()
{
    const int front = named<db::Door>(db::EntityType::Door, QStringLiteral("Front door"))->getId();
    // The starting point has to be closed. Otherwise the check after the request could pass
    // without the request having done anything.
    QVERIFY(!sensorOpen(front));
    Reply reply = ask(QStringLiteral("door %1 open").arg(front));
    QVERIFY(reply.ok);
    QVERIFY(sensorOpen(front));
    // An ordinary opening is stored as 432 and a closing as 433. The forced opening below is 300
    // and is the one marked as an alert.
    QCOMPARE(events().last().code, 432);
    QCOMPARE(events().last().door, front);
    // The filter also catches the Front door's reader lines, since these contain "door" and the
    // same ID. Taking the first match relies on the door's own line coming before its readers in
    // the listing.
    QVERIFY(ask(QStringLiteral("list"))
                .lines.filter(QStringLiteral("door %1 ").arg(front))
                .value(0)
                .endsWith(QLatin1String("sensor open")));
    reply = ask(QStringLiteral("door %1 close").arg(front));
    QVERIFY(reply.ok);
    QVERIFY(!sensorOpen(front));
    QCOMPARE(events().last().code, 433);
    QVERIFY(!events().last().alert);

    // Opened without a grant: the alert, as the controller reports one.
    reply = ask(QStringLiteral("door %1 forced").arg(front));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines,
             QStringList{QStringLiteral("The sensor of door %1 \"Front door\" reports it forced open.").arg(front)});
    QVERIFY(sensorOpen(front));
    QCOMPARE(events().last().code, 300);
    QCOMPARE(events().last().door, front);
    QVERIFY(events().last().alert);
}

void tst_BackendSimControl::anAuxInputIsReportedAndKept()
{
    const int hall = named<db::ACU>(db::EntityType::ACU, QStringLiteral("Hall"))->getId();
    // Input 1 is the one that the installation puts in use on Hall. Another number would be
    // refused and store nothing.
    const Reply on = ask(QStringLiteral("aux %1 1 on").arg(hall));
    QVERIFY(on.ok);
    QCOMPARE(on.lines, QStringList{QStringLiteral("AUX input 1 of controller %1 is on.").arg(hall)});
    QCOMPARE(events().last().code, 1910);
    // Besides the event, 1910 for on and 1911 for off, the simulated controller has to keep the
    // new state, so that a later status query gives the same answer as the last report.
    QVERIFY(simulator().controllerStatus(QStringLiteral("SC-1")).aux.input1);
    QVERIFY(ask(QStringLiteral("aux %1 1 off").arg(hall)).ok);
    QCOMPARE(events().last().code, 1911);
    QVERIFY(!simulator().controllerStatus(QStringLiteral("SC-1")).aux.input1);
}

void tst_BackendSimControl::aSilentControllerKeepsItsEventsUntilItAnswers()
{
    const int hall = named<db::ACU>(db::EntityType::ACU, QStringLiteral("Hall"))->getId();
    const int reader = readerOf(QStringLiteral("Back door"), 3);
    const Reply silent = ask(QStringLiteral("controller %1 silent").arg(hall));
    QVERIFY(silent.ok);
    QCOMPARE(silent.lines, QStringList{QStringLiteral("Controller %1 is silent.").arg(hall)});
    // The first check looks at the simulated device itself, the second at what a communication
    // test finds. Both have to agree with the listing that the controller is silent.
    QVERIFY(!simulator().networkController(QStringLiteral("SC-1"))->reachable);
    QVERIFY(!simulator().testCommunication(QStringLiteral("SC-1")).reachable);
    QVERIFY(ask(QStringLiteral("list"))
                .lines.contains(QStringLiteral("controller %1 \"Hall\" serial SC-1 silent").arg(hall)));
    // A silent controller still decides about the card, so the request is ok. Just the delivery of
    // the event is held back, and the reply has to say so.
    const Reply kept = ask(QStringLiteral("present %1 99").arg(reader));
    QVERIFY(kept.ok);
    QVERIFY(kept.lines.value(0).contains(QLatin1String("keeps the event until it answers again")));
    // The same step is run before and after the controller answers. Here it must leave the store
    // empty; below it has to bring the kept event in.
    fixture->advance(0);
    QVERIFY(events().isEmpty());

    const Reply answers = ask(QStringLiteral("controller %1 answer").arg(hall));
    QVERIFY(answers.ok);
    QCOMPARE(answers.lines, QStringList{QStringLiteral("Controller %1 answers again.").arg(hall)});
    QVERIFY(simulator().testCommunication(QStringLiteral("SC-1")).reachable);
    fixture->advance(0);
    // Exactly one: the kept event arrives once, and neither falling silent nor answering again
    // stores an event of its own.
    QCOMPARE(events().size(), 1);
    QCOMPARE(events().first().reader, reader);
}

// A recognizer at the Gate's reader, from a scenario as the program gets it.
void tst_BackendSimControl::aPlateAndARecognizersSocketTakeTheDevicesOwnPath()
{
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(R"({
        "controllers": [{"serial": "SC-3", "doors": [{"name": "Ramp", "readers": [1]}]}],
        "plateReaders": [{"name": "Ramp camera", "host": "10.5.5.5", "controlPort": 7001, "dataPort": 7000,
                          "channels": [{"door": "Ramp", "reader": 1}]},
                         {"name": "Nowhere camera", "host": "10.9.9.9", "type": 2}]})")
                                                          .object());
    // Both recognizers are stored, so both appear in the listing. Which of them has a device
    // behind it is settled separately below.
    backend::ScenarioInstallation::install(store(), scenario);
    auto& plates = *fixture->runtime().plateReaders();
    // The second recognizer's device is not on the network.
    backend::SimScenario onTheNetwork = scenario;
    // Drops the last entry, which is "Nowhere camera". The order of the plate readers in the
    // scenario text matters for this line.
    onTheNetwork.plateReaders.removeLast();
    backend::ScenarioRunner::addPlateDevices(plates, onTheNetwork);
    // The connections are set up from the stored recognizers after the device has been added. The
    // listing that follows expects both sockets of the Ramp camera to be connected already.
    plates.configure(backend::PlateReaderStore(fixture->runtime().store()).recognizers());
    const int ramp = named<db::Truck_LPR>(db::EntityType::Truck_LPR, QStringLiteral("Ramp camera"))->getId();
    const int nowhere = named<db::Truck_LPR>(db::EntityType::Truck_LPR, QStringLiteral("Nowhere camera"))->getId();
    // Asks afresh on each call, so the later checks see the state at that moment and not the first
    // answer.
    const auto listed = [&] { return ask(QStringLiteral("list")).lines.filter(QStringLiteral("recognizer ")); };
    QCOMPARE(
        listed(),
        (QStringList{
            QStringLiteral("recognizer %1 \"Ramp camera\" host \"10.5.5.5\" control connected data "
                           "connected")
                .arg(ramp),
            QStringLiteral("recognizer %1 \"Nowhere camera\" host \"10.9.9.9\" no simulated device").arg(nowhere)}));

    Reply reply = ask(QStringLiteral("plate %1 1 ABC-123").arg(ramp));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines,
             QStringList{QStringLiteral("Recognizer %1 \"Ramp camera\" reads ABC-123 on channel 1.").arg(ramp)});
    // An event without a plate adds an empty string, so the exact comparison below also fails if
    // the recognizer causes some other event.
    const auto plateEvents = [&] {
        QStringList read;
        if (!fixture->devicesWritten())
            return read;
        for (const auto& entity : store().getAll(db::EntityType::Event, common::EntityQueryMethod::All))
            read << std::static_pointer_cast<db::Event>(entity)->getRecognizedPlate().value_or(QString());
        return read;
    };
    QCOMPARE(plateEvents(), QStringList{QStringLiteral("ABC-123")});

    reply = ask(QStringLiteral("recognizer %1 data silent").arg(ramp));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines, QStringList{QStringLiteral("Recognizer %1 is silent on its data socket.").arg(ramp)});
    // Just the data socket is cut. The control socket has to stay connected, which shows that the
    // two are handled separately.
    QVERIFY2(listed().first().endsWith(QLatin1String("control connected data lost")), qPrintable(listed().first()));
    // The device does read the plate, so the request is ok, but the reading is lost. Unlike a
    // silent controller, the recognizer does not deliver it later: the list of plates below still
    // holds the first one alone.
    reply = ask(QStringLiteral("plate %1 1 XYZ-9").arg(ramp));
    QVERIFY(reply.ok);
    QVERIFY2(reply.lines.value(0).contains(QLatin1String("the server does not hear it")),
             qPrintable(reply.lines.value(0)));
    // Answering again, the socket stays lost until the server reconnects.
    reply = ask(QStringLiteral("recognizer %1 data answer").arg(ramp));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines,
             QStringList{QStringLiteral("Recognizer %1 answers on its data socket again; the server "
                                        "reconnects with \"Reconnect all LPRs\".")
                             .arg(ramp)});
    QVERIFY(listed().first().endsWith(QLatin1String("data lost")));
    QCOMPARE(plateEvents(), QStringList{QStringLiteral("ABC-123")});

    struct Refusal
    {
        QString request;
        QString named;
    };
    // Kept in the test and not in a data table because the texts need the two recognizers' IDs.
    // The rows cover an unknown recognizer, one without a device, a bad channel, a bad plate and
    // two requests of the wrong form.
    const QList<Refusal> refusals{
        {QStringLiteral("plate 99999 1 A-1"), QStringLiteral("Unknown recognizer \"99999\"")},
        {QStringLiteral("plate %1 1 A-1").arg(nowhere),
         QStringLiteral("No simulated device answers for recognizer %1 at \"10.9.9.9\".").arg(nowhere)},
        {QStringLiteral("plate %1 0 A-1").arg(ramp), QStringLiteral("Channel \"0\" is not a positive number")},
        {QStringLiteral("plate %1 1 A_1!").arg(ramp), QStringLiteral("The plate \"A_1!\" is not")},
        {QStringLiteral("plate %1 1").arg(ramp), QStringLiteral("Usage: plate")},
        {QStringLiteral("recognizer %1 video silent").arg(ramp), QStringLiteral("Usage: recognizer")},
    };
    for (const Refusal& refusal : refusals) {
        reply = ask(refusal.request);
        QVERIFY2(!reply.ok && reply.lines.value(0).contains(refusal.named), qPrintable(refusal.request));
    }
}

void tst_BackendSimControl::aCardAtATerminalIsAPassageWithItsPicture()
{
    // The scenario text has no terminals, so this one is made directly in the store. It is listed
    // and takes cards without any further set-up on the simulated network.
    auto terminal = std::static_pointer_cast<db::WorktimeTerminal>(store().create(db::EntityType::WorktimeTerminal));
    terminal->setName(QStringLiteral("Reception"));
    store().persist(db::EntityType::WorktimeTerminal, terminal);
    const int id = terminal->getId();
    QVERIFY(ask(QStringLiteral("list")).lines.contains(QStringLiteral("terminal %1 \"Reception\"").arg(id)));
    const Reply reply = ask(QStringLiteral("terminal %1 4711").arg(id));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines,
             QStringList{QStringLiteral("Card 4711 at terminal %1 \"Reception\": refused: unknown card "
                                        "(event 370); it took a picture.")
                             .arg(id)});
    // The events are read here directly and not through events(), because StoredEvent carries no
    // terminal. The wait for the devices' writes therefore has to be done by hand.
    QVERIFY(fixture->devicesWritten());
    const auto stored = store().getAll(db::EntityType::Event, common::EntityQueryMethod::All);
    QCOMPARE(stored.size(), 1);
    const auto event = std::static_pointer_cast<db::Event>(stored.first());
    // Compared as an optional, so a missing terminal fails as such and is not mistaken for ID 0.
    QCOMPARE(event->getTerminalId(), std::optional<int>(id));
    const auto pictures = store().getAll(db::EntityType::Recording, common::EntityQueryMethod::All);
    QCOMPARE(pictures.size(), 1);
    const auto picture = std::static_pointer_cast<db::Recording>(pictures.first());
    // The picture is tied to the event of the refused card, so a refusal is recorded like any
    // other passage at the terminal.
    QCOMPARE(picture->getEventId(), event->getId());
    QCOMPARE(picture->getTerminalId(), std::optional<int>(id));
    QVERIFY(!picture->getIsVideo());
    QVERIFY(picture->getFileName().startsWith(QLatin1String("Reception_")));
    // One wrong part per request: a terminal that does not exist, a card that is no number, and no
    // card at all.
    for (const QString& request : {QStringLiteral("terminal 99999 4711"), QStringLiteral("terminal %1 x1").arg(id),
                                   QStringLiteral("terminal %1").arg(id)})
        QVERIFY2(!ask(request).ok, qPrintable(request));
}

void tst_BackendSimControl::badRequestsAreRefusedByName_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("named");
    // Refused for its form, which porvane_sim tells by its exit code.
    QTest::addColumn<bool>("wrongCall");
    // The last column draws a line that runs through the whole table: true when the words do not
    // form a known request, false when the form is right but a value names nothing, cannot be read
    // as a number or does not fit the device.
    QTest::newRow("unknown request") << "explode 1"
                                     << "Unknown request \"explode\"" << true;
    QTest::newRow("empty request") << ""
                                   << "Unknown request \"\"" << true;
    QTest::newRow("list with words") << "list all"
                                     << "Usage: list" << true;
    QTest::newRow("unknown reader") << "present 99999 5"
                                    << "Unknown reader \"99999\"" << false;
    QTest::newRow("reader no number") << "present front 5"
                                      << "Unknown reader \"front\"" << false;
    QTest::newRow("card no number") << "present {reader} 12x"
                                    << "The card number \"12x\" is not a number" << false;
    QTest::newRow("negative card") << "present {reader} -5"
                                   << "The card number \"-5\" is not a number" << false;
    QTest::newRow("present without card") << "present {reader}"
                                          << "Usage: present" << true;
    // No configuration was given to the Gate's controller, so nothing says that its reader has a
    // keyboard. Such a reader counts as one without a keypad.
    QTest::newRow("digits where nothing is held") << "present {reader} --pin 1234"
                                                  << "has no keypad" << false;
    QTest::newRow("PIN twice") << "present {reader} --pin 1234 --pin 1234"
                               << "Usage: present" << true;
    QTest::newRow("card and user ID") << "present {reader} 5 --user-id 3 --pin 1234"
                                      << "Usage: present" << true;
    QTest::newRow("card and a PIN not a number") << "present {reader} 5 --pin 12a4"
                                                 << "The PIN is not a number" << false;
    QTest::newRow("unknown door") << "door 99999 open"
                                  << "Unknown door \"99999\"" << false;
    QTest::newRow("door ajar") << "door {door} ajar"
                               << "Usage: door" << true;
    // Compare with the next row: input 3 does not fit the request's form at all, while input 2
    // does and is merely not in use on this controller.
    QTest::newRow("aux input 3") << "aux {controller} 3 on"
                                 << "Usage: aux" << true;
    QTest::newRow("aux input not in use") << "aux {controller} 2 on"
                                          << "AUX input 2 of controller {controller} is not in use." << false;
    QTest::newRow("reader wired to no controller") << "present {loose reader} 5"
                                                   << "Reader {loose reader} is wired to no controller." << false;
    // Its name holds a line "ok": flattened into the reply's line, no peer reads it as the reply's end.
    QTest::newRow("controller off the simulated network")
        << "present {shed reader} 5"
        << "Controller {shed} \"Shed ok \" (SC-9) is not on the simulated network." << false;
    QTest::newRow("unknown controller") << "controller 99999 silent"
                                        << "Unknown controller 99999" << false;
    QTest::newRow("controller asleep") << "controller {controller} asleep"
                                       << "Usage: controller" << true;
    QTest::newRow("finger at an unknown desk reader") << "finger 7 thumb"
                                                      << "Unknown desk reader \"7\"" << false;
    QTest::newRow("finger without a name") << "finger 1"
                                           << "Usage: finger" << true;
}

void tst_BackendSimControl::badRequestsAreRefusedByName()
{
    QFETCH(QString, request);
    // This local variable hides the member function of the same name, which is why the lookups
    // below are written with this->.
    QFETCH(QString, named);
    // Makes a reader that is stored but linked to nothing. The loose one stays that way; the other
    // is linked to the Shed controller further down.
    const auto storedReader = [this] {
        auto reader = std::static_pointer_cast<db::Reader>(store().create(db::EntityType::Reader));
        store().persist(db::EntityType::Reader, reader);
        return reader;
    };
    const auto loose = storedReader(), shedReader = storedReader();
    auto shed = std::static_pointer_cast<db::ACU>(store().create(db::EntityType::ACU));
    // A reply ends with a line that holds just "ok". If this name were sent unchanged, its second
    // line would look like that end. The expected text has a space in place of each line break:
    // "Shed ok ".
    shed->setName(QStringLiteral("Shed\nok\n"));
    shed->setSerial(QStringLiteral("SC-9"));
    store().persist(db::EntityType::ACU, shed);
    // The Shed controller is stored and has a reader, but it was not added to the simulator, so a
    // request that reaches it is refused as off the simulated network.
    store().linkRelation(db::HandleType::ReaderACURelation_ReadersHandle, shed, shedReader, nullptr);
    const QMap<QString, int> ids{
        {QStringLiteral("{reader}"), readerOf(QStringLiteral("Gate"), 1)},
        {QStringLiteral("{door}"), this->named<db::Door>(db::EntityType::Door, QStringLiteral("Gate"))->getId()},
        {QStringLiteral("{controller}"), this->named<db::ACU>(db::EntityType::ACU, QStringLiteral("Hall"))->getId()},
        {QStringLiteral("{loose reader}"), loose->getId()},
        {QStringLiteral("{shed}"), shed->getId()},
        {QStringLiteral("{shed reader}"), shedReader->getId()}};
    // The IDs go into both the request and the expected text. The opening brace is part of each
    // key, so {reader} does not match inside {loose reader}, and the order of replacement does not
    // matter.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        request.replace(it.key(), QString::number(it.value()));
        named.replace(it.key(), QString::number(it.value()));
    }
    const Reply reply = ask(request);
    QVERIFY(!reply.ok);
    QVERIFY2(reply.lines.value(0).contains(named), qPrintable(reply.lines.join('\n')));
    QTEST(reply.wrongCall, "wrongCall");
    // A refused request must have no effect: no event is stored and the Hall controller can still
    // be reached.
    QVERIFY(events().isEmpty());
    QVERIFY(simulator().networkController(QStringLiteral("SC-1"))->reachable);
}

void tst_BackendSimControl::anotherUsersPeerIsRefused()
{
    const int hall = named<db::ACU>(db::EntityType::ACU, QStringLiteral("Hall"))->getId();
    // Replaces the look-up of the peer's user with one that answers the program's own user number
    // plus one. The connection itself still comes from this process, so the look-up alone decides.
    server().setPeerUid([](qintptr) { return std::optional<qint64>(SimControlServer::ownUid() + 1); });
    Reply reply = ask(QStringLiteral("controller %1 silent").arg(hall));
    QVERIFY(!reply.ok);
    QVERIFY2(reply.lines.value(0).contains(QLatin1String("only the user who runs the program")),
             qPrintable(reply.lines.join('\n')));
    // The refusal has to come before the request is carried out. An answer of "no" after the
    // controller had fallen silent would fail here.
    QVERIFY(simulator().networkController(QStringLiteral("SC-1"))->reachable);
    // A peer whose user cannot be told is no owner either.
    server().setPeerUid([](qintptr) { return std::nullopt; });
    QVERIFY(!ask(QStringLiteral("list")).ok);
    // The real look-up finds this process's own user.
    server().setPeerUid(&SimControlServer::peerUidOf);
    QVERIFY(ask(QStringLiteral("list")).ok);
    // A line that never ends is not kept.
    QLocalSocket socket;
    socket.connectToServer(server().path());
    // Ten bytes over the limit and no line end. The server must drop the connection and not go on
    // collecting; the check waits, because the close reaches this socket later.
    socket.write(QByteArray(SimControlServer::MaxRequestBytes + 10, 'x'));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
}

void tst_BackendSimControl::porvaneSimAsksTheRunningProgram()
{
    // The tool is expected next to the test program, so it has to be built into the same folder.
    // The check below names the path when it is not there.
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/porvane_sim");
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
    const int front = named<db::Door>(db::EntityType::Door, QStringLiteral("Front door"))->getId();
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(tool, arguments);
        // The server answers on this thread.
        (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
        // Read after the wait has ended, which takes 30 seconds at most. If the tool is still
        // running by then, the QProcess destructor ends it when the lambda returns.
        return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    };
    // The path is given explicitly, so the tool talks to this fixture's server and not to some
    // other program running for the same user.
    Run done = run({QStringLiteral("--socket"), server().path(), QStringLiteral("door"), QString::number(front),
                    QStringLiteral("open")});
    QCOMPARE(done.exitCode, 0);
    QCOMPARE(done.out.trimmed(), QStringLiteral("The sensor of door %1 \"Front door\" reports it open.").arg(front));
    QVERIFY(sensorOpen(front));
    const Run refused = run({QStringLiteral("--socket"), server().path(), QStringLiteral("present"),
                             QStringLiteral("99999"), QStringLiteral("1")});
    // The exit codes tell three outcomes apart: 0 when the request was carried out, 1 when the
    // program refused it, and 2 when the call was wrong or no program answered. Refusals go to the
    // error output.
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err.trimmed(), QStringLiteral("Unknown reader \"99999\"."));
    // A request of the wrong form is a wrong call, as --help says.
    for (const QStringList& wrong :
         {QStringList{"bogus"}, QStringList{"present", "1"}, QStringList{"door", QString::number(front), "ajar"}}) {
        const Run call = run(QStringList{QStringLiteral("--socket"), server().path()} + wrong);
        QVERIFY2(call.exitCode == 2, qPrintable(wrong.join(' ') + ": " + call.err));
        // Either text will do, because the rows fail in different ways: "bogus" is an unknown
        // request, while the other two are known requests with wrong words and get the usage line.
        QVERIFY2(call.err.contains(QLatin1String("Usage:")) || call.err.contains(QLatin1String("Unknown request")),
                 qPrintable(call.err));
    }
    // A path at which nothing listens. This counts as 2 and not 1, since no program was there to
    // refuse the request.
    const Run absent =
        run({QStringLiteral("--socket"), server().path() + QStringLiteral(".gone"), QStringLiteral("list")});
    QCOMPARE(absent.exitCode, 2);
    QVERIFY2(absent.err.contains(QLatin1String("is not running")), qPrintable(absent.err));
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(QLatin1String("present READER --user-id ID --pin PIN")));
}

// The desk reader hands the finger's template on, as it hands a card.
void tst_BackendSimControl::aFingerIsScannedAtTheDeskReader()
{
    std::mutex mutex;
    QList<backend::DeviceGateway::CardRead> reads;
    // The callback may run on another thread, so it takes the same lock as the checks at the end.
    // It refers to the local list and mutex and may not outlive them.
    auto connection = simulator().onCardRead([&](const backend::DeviceGateway::CardRead& read) {
        const std::lock_guard<std::mutex> lock(mutex);
        reads << read;
    });
    // Declared after the list and the mutex, so it runs before they are destroyed. It also covers
    // a failing QCOMPARE, which returns early and would otherwise leave a callback that refers to
    // dead variables.
    const auto stop = qScopeGuard([&connection] { connection.disconnect(); });
    const Reply reply = ask(QStringLiteral("finger 1 thumb"));
    QVERIFY(reply.ok);
    QCOMPARE(reply.lines, QStringList{QStringLiteral("The finger \"thumb\" is on desk reader 1 \"Desk reader\".")});
    // Taken only after the reply is in. Holding the lock during ask() would block the callback
    // that the request is meant to set off.
    const std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().reader, 1);
    // A finger arrives through the same signal as a card. The number 0 says that there is no card,
    // and the template is filled in instead.
    QCOMPARE(reads.first().cardNumber, quint64(0));
    QCOMPARE(reads.first().fingerprint,
             std::optional<QByteArray>(backend::DeviceSimulator::fingerTemplate(QStringLiteral("thumb"))));
}

// The thread that made the server (the window's, in the program) waits
// here without running its events: the request is answered all the same.
void tst_BackendSimControl::aRequestIsAnsweredWhileTheServersMakerIsBusy()
{
    // Uses the blocking waits of QLocalSocket instead of ask(). They do not run this thread's
    // event loop, so a reply can arrive only if the server works on a thread of its own.
    QLocalSocket socket;
    socket.connectToServer(server().path());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("list\n");
    QVERIFY(socket.waitForBytesWritten(5000));
    QByteArray text;
    // The reply may come in pieces, so they are collected until the closing "ok" line is there.
    // The line break in front of it keeps a longer line that merely ends in "ok" from counting.
    // After five seconds without data the loop gives up and the check below fails.
    while (!text.endsWith("\nok\n") && socket.waitForReadyRead(5000))
        text += socket.readAll();
    QVERIFY2(text.endsWith("\nok\n"), text.constData());
    QVERIFY2(text.contains("desk reader 1 \"Desk reader\""), text.constData());
}

// The guiless main creates a QCoreApplication, which the timers, sockets and applicationDirPath()
// need, and no window system. The .moc file has to be included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendSimControl)
#include "tst_BackendSimControl.moc"
