// Controllers decide cards at their readers from the configuration they
// received alone: what the store asks of them, uploaded; each decision is
// an event the backend stores and announces; what they hold survives a
// restart of the program.
#include "CardDecisionFixture.h"

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/DoorRuleStates.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelationDirection.h"
#include "sarvik/db/AntiPassbackConfigMode.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogStatus.h"
#include "sarvik/db/User.h"

#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using namespace carddecisions;
using backend::AccessDecider;
using backend::ControllerConfiguration;
using db::HandleType;
using Outcome = AccessDecider::Outcome;
using Operation = db::DoorTimelineOperation;

// The tests climb from the bare decision to the whole loop: first AccessDecider on a configuration
// built by hand, then the reader that derives one from the store, then simulated controllers that
// receive it directly, and at last the upload service with its pending changes. Two tests near the
// end go back to hand-built configurations, for anti-passback memory and for schedules. Expected
// times rest on the fixture's clock, which stands still until a test advances it.
class tst_BackendCardDecisions : public QObject, public CardDecisionFixture
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each data row as well, so no row sees what another one
    // stored, and without a database each row is skipped.
    void init() { begin(); }
    void cleanup() { end(); }
    void decisions_data();
    void decisions();
    void theReaderReadsWhatTheControllerIsAsked();
    void decisionsAreStoredAndAnnounced();
    void remoteCommandsHoldDoorsOverTheirProfiles();
    void aRestartKeepsWhatWasReceived();
    void managersAndDirectionsWaitForTheController();
    void uploadsAndDecisionsFormOneLoop();
    void aVisitorsPublishedCardIsHeldActive();
    void anAreaNoLongerHeldForgetsWhoWasInside();
    void schedulesReadTheSameDayAndMinuteInEveryTimeSpec_data();
    void schedulesReadTheSameDayAndMinuteInEveryTimeSpec();
};

// Day 0 is a Monday, so at(5, ...) is a Saturday, at(6, ...) a Sunday and at(7, ...) the next
// Monday. Rows that could be refused for two reasons pin which check comes first.
void tst_BackendCardDecisions::decisions_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("reader");
    QTest::addColumn<quint64>("card");
    QTest::addColumn<bool>("managerArrived");
    QTest::addColumn<Outcome>("outcome");

    // The values must be streamed in the order and with the exact types of the columns above, or
    // QtTest aborts. A row names managerArrived and held only where they differ from the usual
    // false and true.
    const auto row = [](const char* name, QDateTime time, int reader, quint64 card, Outcome outcome,
                        bool managerArrived = false, bool held = true) {
        QTest::newRow(name) << held << time << reader << card << managerArrived << outcome;
    };
    row("in time at A", at(0, 9), A, 1002, Outcome::Granted);
    // An interval's end names a whole minute: with 16:59 as the end, 16:59:59 is still inside and
    // 17:00:00 is the first moment outside.
    row("last second of the last minute", at(0, 16, 59, 59), A, 1002, Outcome::Granted);
    row("17:00 at A", at(0, 17), A, 1002, Outcome::OutsideTimeProfile);
    row("18:00 at A", at(0, 18), A, 1002, Outcome::OutsideTimeProfile);
    row("unknown card", at(0, 9), A, 4242, Outcome::UnknownCard);
    // Without a configuration the decider gets a null pointer and answers as for a card it does
    // not know.
    row("nothing held", at(0, 9), A, 1002, Outcome::UnknownCard, false, false);
    row("no right at C", at(0, 9), C, 1002, Outcome::NoRight);
    // These two rows show both fallbacks: B grants at 20:00 although office hours are over, while
    // D refuses at 09:00, in the middle of them.
    row("condition falls back to allow", at(0, 20), B, 1002, Outcome::Granted);
    row("condition falls back to deny", at(0, 9), D, 1002, Outcome::OutsideTimeProfile);
    // Card 1002 has no right at C, yet the answer is DoorClosed: the door's mode is judged before
    // the rights.
    row("Sunday at Back closed", at(6, 10), C, 1002, Outcome::DoorClosed);
    // On Saturday morning Back lets people in only, so exit reader D is refused for its direction.
    // Entry reader C gets past the mode and then fails for the missing right.
    row("enter only at the exit reader", at(5, 9), D, 1002, Outcome::EnterOnly);
    row("enter only at the entry reader", at(5, 9), C, 1002, Outcome::NoRight);
    row("exit only at the entry reader", at(5, 13), C, 1002, Outcome::ExitOnly);
    // Reader E has no direction, so it does not count as an exit and is refused in exit only mode
    // just as an entry reader is.
    row("exit only at a reader without a direction", at(5, 13), E, 1002, Outcome::ExitOnly);
    // On Sundays a manager passes alone and the door stays shut to others. On Saturday afternoons
    // the manager's arrival opens it to them, which is why the same card 1002 at 13:00 gives
    // ManagersOnly or Granted depending on managerArrived.
    row("managers only without a manager", at(6, 10), B, 1002, Outcome::ManagersOnly);
    row("managers only, the manager", at(6, 10), B, 1001, Outcome::Granted);
    row("manager mode before the manager", at(5, 13), B, 1002, Outcome::ManagersOnly);
    row("manager mode, the manager comes", at(5, 13), B, 1001, Outcome::Granted);
    row("manager mode after the manager", at(5, 13), B, 1002, Outcome::Granted, true);
    // Saturday 09:00 lies outside office hours, but an open door lets the card pass and says so
    // with an outcome of its own. The next row shows that an open door still refuses a card that
    // is not valid.
    row("Open mode outside the time profile", at(5, 9), A, 1002, Outcome::GrantedDoorOpen);
    row("Open mode, lost card", at(5, 9), A, 1005, Outcome::CardNotValid);
    row("lost card", at(0, 9), A, 1005, Outcome::CardNotValid);
    row("card not yet valid", at(0, 9), A, 1006, Outcome::CardNotValid);
    row("card valid from its start", at(7, 9), A, 1006, Outcome::Granted);
    // A validity until 09:00:00 covers that whole second: 09:00:00.999 passes and 09:00:01 does
    // not.
    row("card in the last second of its validity", at(0, 9).addMSecs(999), A, 1007, Outcome::Granted);
    row("card past its validity", at(0, 9, 0, 1), A, 1007, Outcome::CardNotValid);
    row("inactive user", at(0, 9), A, 1003, Outcome::UserNotValid);
    row("user past his validity", at(0, 9), A, 1004, Outcome::UserNotValid);
}

// Runs one row through the decider with no backend involved in the answer, then checks that the
// other fields of the decision agree with its outcome.
void tst_BackendCardDecisions::decisions()
{
    QFETCH(bool, held);
    QFETCH(QDateTime, time);
    QFETCH(int, reader);
    QFETCH(quint64, card);
    QFETCH(bool, managerArrived);
    QFETCH(Outcome, outcome);

    const ControllerConfiguration config = heldFixture();
    const int door = config.doorOf(reader);
    // The door's mode is taken from the schedule at the row's time instead of being written in the
    // row, so a wrong schedule shows up here as a wrong outcome.
    const AccessDecider::DoorState state{AccessDecider::scheduledOperation(config, door, time), managerArrived};
    const auto decision = AccessDecider::decide(held ? &config : nullptr, state, reader, card, time);
    QCOMPARE(decision.outcome, outcome);
    // With nothing held the reader cannot be traced to a door, and the decision carries door 0.
    QCOMPARE(decision.doorId, held ? door : 0);
    // A refused card still names its user as long as the card itself is known; just an unknown
    // card, or no configuration, leaves the user empty.
    const bool known = held && outcome != Outcome::UnknownCard;
    QCOMPARE(decision.userId.has_value(), known);
    if (known)
        QCOMPARE(*decision.userId, config.cards.value(card).userId);
    // The client tells grants by their codes.
    QCOMPARE(common::EventTypeInfo(int(decision.code())).isValidRead(), decision.granted());
    // Both grants count as granted, the ordinary one and the one through an open door.
    QCOMPARE(decision.granted(), outcome == Outcome::Granted || outcome == Outcome::GrantedDoorOpen);
    // Of all rows one expects the door to open for others: the manager coming in manager mode, not
    // the manager passing a managers only door. The row is found by its tag, so renaming it in the
    // data breaks this check.
    QCOMPARE(decision.opensForOthers, QByteArray(QTest::currentDataTag()) == "manager mode, the manager comes");
}

// Builds by hand the configuration that Main should receive and compares it with what the reader
// derives from the stored installation, then checks the round trip through JSON and the refusal of
// controllers that do not exist.
void tst_BackendCardDecisions::theReaderReadsWhatTheControllerIsAsked()
{
    using Config = ControllerConfiguration;
    const backend::ControllerConfigurationReader reader(fixture->runtime().store());
    const Config got = reader.read(id(QStringLiteral("Main")));

    const int ann = id(QStringLiteral("Ann")), bob = id(QStringLiteral("Bob")), carl = id(QStringLiteral("Carl"));
    const int a = id(QStringLiteral("reader A")), b = id(QStringLiteral("reader B"));
    const int c = id(QStringLiteral("reader C")), d = id(QStringLiteral("reader D"));
    const int office = id(QStringLiteral("Office hours")), sundays = id(QStringLiteral("Closed on Sundays"));
    Config want;
    want.users = {{ann, {}}, {bob, {}}, {carl, {}}};
    // Card numbers are derived from the ids, which works as long as Ann, Bob and Carl were stored
    // one after another: ann gives 1001, ann + 1 gives 1002, ann + 2 gives 1003.
    for (const int user : {ann, bob, carl})
        want.cards.insert(quint64(1001 + user - ann), {user, db::CardStatusState::Active, {}, {}});
    // Rights are held per reader. Ann and Bob get A through their group, while Carl's right to the
    // zone "Yard" is spread over both readers of Back, C and D.
    want.rights = {{ann, {{a, office}}}, {bob, {{a, office}}}, {carl, {{c, office}, {d, office}}}};
    want.timeProfiles = {{office, {{{Weekdays, QTime(8, 0), QTime(16, 59)}, 0, 0}}}};
    want.doorProfiles = {{sundays, {{always(Sunday), Operation::Closed}}}};
    // Each door lists its readers with 1 for in and -1 for out, then its door profiles, then its
    // managers. Front has a manager and no profile, Back the reverse.
    want.doors = {{id(QStringLiteral("Front")), {{{a, 1}, {b, -1}}, {}, {ann}}},
                  {id(QStringLiteral("Back")), {{{c, 1}, {d, -1}}, {{sundays, {}, {}}}, {}}}};
    for (Config::Door& door : want.doors)
        door.threatcodeAlert = false; // stored with no alert of their own
    // Carl's two rights may come in either order, so both sides are sorted by reader before they
    // are compared. The sorting is done on a copy, which leaves the configuration as read for the
    // JSON round trip below.
    std::sort(want.rights[carl].begin(), want.rights[carl].end(),
              [](const Config::Right& x, const Config::Right& y) { return x.reader < y.reader; });
    Config sorted = got;
    std::sort(sorted.rights[carl].begin(), sorted.rights[carl].end(),
              [](const Config::Right& x, const Config::Right& y) { return x.reader < y.reader; });
    // Compared part by part, so that a failure names the part that differs.
    QVERIFY(sorted.users == want.users);
    QVERIFY(sorted.cards == want.cards);
    QVERIFY(sorted.rights == want.rights);
    QVERIFY(sorted.timeProfiles == want.timeProfiles);
    QVERIFY(sorted.doorProfiles == want.doorProfiles);
    QVERIFY(sorted.doors == want.doors);
    // The controller's memory as the server keeps it.
    QVERIFY(Config::fromJson(got.toJson()) == got);

    // Unknown and deleted controllers.
    auto gone = stored<db::ACU>([](db::ACU& acu) { acu.setSerial(QStringLiteral("S-900")); });
    // Stored and then removed, so its id was in use once. The loop below expects the same refusal
    // for it as for an id without a controller and for a negative one.
    store->remove(db::EntityType::ACU, gone);
    const QString invalid = QString::number(common::APIException::InvalidData.first);
    for (const int unknown : {gone->getId(), 987654, -1}) {
        // The refusal is compared as text, the error code first and then the message with the id
        // that was asked for.
        QCOMPARE(BackendFixture::codedRefusal([&] { reader.read(unknown); }),
                 QStringLiteral("%1: Unknown controller: %2.").arg(invalid).arg(unknown));
    }
}

// Presents cards to a controller before and after it holds a configuration and follows each
// decision into the stored event and the announcement to clients.
void tst_BackendCardDecisions::decisionsAreStoredAndAnnounced()
{
    const QString serial = QStringLiteral("S-100");
    // Nothing held yet: every card is unknown.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    // A controller that holds nothing still decides, and refuses; a serial that no controller has
    // gives no decision at all, as the S-404 line below checks.
    const auto nothing = simulator().presentCard(serial, id(QStringLiteral("reader A")), 1001);
    QVERIFY(nothing);
    QCOMPARE(nothing->outcome, Outcome::UnknownCard);
    QVERIFY(!simulator().presentCard(QStringLiteral("S-404"), 1, 1001));
    uploadTo(serial,
             backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main"))));

    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // The spy starts after the upload, so the count below can be compared with the cases alone.
    QSignalSpy announced(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);
    struct Case
    {
        QString reader;
        quint64 card;
        db::EventCode code;
        QString user; // empty: none
    };
    // One case for each shape of event: a grant with a user, an unknown card without one, and a
    // refusal that still names the user.
    const QList<Case> cases{{QStringLiteral("reader A"), 1001, db::EventCode::AccessGranted, QStringLiteral("Ann")},
                            {QStringLiteral("reader A"), 9999, db::EventCode::UnknownCard, {}},
                            {QStringLiteral("reader C"), 1002, db::EventCode::RefusedNoRight, QStringLiteral("Bob")}};
    for (const Case& c : cases) {
        const auto decision = simulator().presentCard(serial, id(c.reader), c.card);
        QVERIFY(decision);
        QCOMPARE(int(decision->code()), int(c.code));
    }
    // The announcements are counted and the events read back only after this has succeeded.
    QVERIFY(fixture->devicesWritten());
    QCOMPARE(announced.size(), cases.size());
    // Announcement i must belong to case i: one signal for each decision, in the order in which
    // the cards were presented, with the event's id first in its list.
    for (int i = 0; i < cases.size(); ++i) {
        const int eventId = announced.at(i).at(0).value<QList<int>>().value(0);
        const auto event = std::dynamic_pointer_cast<db::Event>(
            store->getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current));
        QVERIFY(event);
        const Case& c = cases.at(i);
        QCOMPARE(int(event->getCode()), int(c.code));
        QCOMPARE(event->getAcuId(), std::optional<int>(id(QStringLiteral("Main"))));
        QCOMPARE(event->getReaderId(), std::optional<int>(id(c.reader)));
        // The door is told from the reader's name by comparing strings: "reader A" and "reader B"
        // sort before "reader C" and belong to Front, the others to Back.
        QCOMPARE(event->getDoorId(),
                 std::optional<int>(
                     id(c.reader < QStringLiteral("reader C") ? QStringLiteral("Front") : QStringLiteral("Back"))));
        QCOMPARE(event->getCardNumber(), std::optional<QString>(QString::number(c.card)));
        // An unknown card leaves the user empty, not 0, while the event keeps the number that was
        // presented.
        QCOMPARE(event->getUserId(), c.user.isEmpty() ? std::optional<int>() : std::optional<int>(id(c.user)));
        QCOMPARE(event->getTime(), fixture->now());
    }

    // A controller that does not answer keeps what it decided.
    simulator().setReachable(serial, false);
    QCOMPARE(simulator().presentCard(serial, id(QStringLiteral("reader A")), 1001)->outcome, Outcome::Granted);
    // Still three announcements: the fourth decision was made and granted, but it waits on the
    // controller as one uncollected event.
    QCOMPARE(announced.size(), cases.size());
    QCOMPARE(simulator().networkController(serial)->status.uncollectedEvents, 1);
}

// Lets a remote command and a door profile disagree about Back and tells from Carl's card which of
// them rules. His right covers weekdays only, so on a Sunday a grant can come from the door's mode
// alone.
void tst_BackendCardDecisions::remoteCommandsHoldDoorsOverTheirProfiles()
{
    const QString serial = QStringLiteral("S-100");
    const int back = id(QStringLiteral("Back")), c = id(QStringLiteral("reader C"));
    const int carl = id(QStringLiteral("Carl"));
    uploadTo(serial,
             backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main"))));
    // Back is set up with reader C and a controlled mode, yet the profile it received closes it on
    // Sundays, as the first card shows.
    simulator().configureController({serial, {{back, {{c}, Operation::Controlled}}}});
    // Carl's office hours do not hold on Sundays: the door's state tells.
    fixture->advance(6 * 24 * 3600 * 1000LL); // Sunday 08:00
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::DoorClosed);
    using Command = backend::DeviceGateway::DoorCommand;
    QCOMPARE(int(simulator().sendDoorCommand({serial, back, Command::OpenPermanently, {}}).operation),
             int(Operation::Open));
    // The open door grants although the profile says closed and Carl's hours do not hold. The
    // decision still names him.
    const auto open = simulator().presentCard(serial, c, 1003);
    QCOMPARE(open->outcome, Outcome::GrantedDoorOpen);
    QCOMPARE(open->userId, std::optional<int>(carl));
    // Giving the door back to its profile ends the held state at once: the command itself answers
    // Closed, which is the Sunday mode.
    QCOMPARE(int(simulator().sendDoorCommand({serial, back, Command::UseDoorProfile, {}}).operation),
             int(Operation::Closed));
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::DoorClosed);
    // A remote close of a door its profile closes holds nothing: the door still runs the profile it was sent.
    // Days went by: a session of today.
    const auto today =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    BackendFixture::run(fixture->runtime().get<common::IMonitorAPIService>()->remoteClose(back, today));
    const auto closed = std::static_pointer_cast<db::Door>(
        store->getById(db::EntityType::Door, back, common::EntityQueryMethod::Current));
    QVERIFY(closed->getCurrentStatus());
    // The stored status shows the closed mode and still names the profile last set for the door,
    // so the close did not take the profile's place.
    QCOMPARE(closed->getCurrentStatus()->getCurrentMode(), int(Operation::Closed));
    QCOMPARE(closed->getCurrentStatus()->getCurrentProfile(), closed->getLastSetDoorProfile());
    // It is now Monday 08:00, the first minute of office hours. Had the remote close been held,
    // Carl would be refused here.
    fixture->advance(24 * 3600 * 1000LL); // Monday: the profile lets it be controlled
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::Granted);
}

// Uploads once, restarts the backend and expects the same configuration and a working decision
// without another upload.
void tst_BackendCardDecisions::aRestartKeepsWhatWasReceived()
{
    const QString serial = QStringLiteral("S-100");
    const ControllerConfiguration held =
        backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main")));
    uploadTo(serial, held);
    fixture->restart();
    // After each restart the simulator is fetched from the runtime again. An empty configuration
    // would compare unequal to the held one and fail here.
    QVERIFY(fixture->runtime().simulator()->configuration(serial) == held);
    QCOMPARE(fixture->runtime().simulator()->presentCard(serial, id(QStringLiteral("reader A")), 1001)->outcome,
             Outcome::Granted);

    // A reset wipes it, also for the next start.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    // The controller is added again before the reset, and the second restart shows that the wipe
    // outlasts the running program.
    fixture->runtime().simulator()->addController(device);
    fixture->runtime().simulator()->resetController(serial, true);
    fixture->restart();
    QVERIFY(!fixture->runtime().simulator()->configuration(serial));
}

// Changes to a door's managers and to a reader's direction must show up as pending for the
// controller. Each half first marks everything as received, so what waits afterwards comes from
// its own change.
void tst_BackendCardDecisions::managersAndDirectionsWaitForTheController()
{
    // The pending change store is reached through the backend's own class, not through the service
    // interface, hence the cast. A null result fails the check below.
    auto upload =
        std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    QVERIFY(upload);
    backend::PendingChangeStore& pending = *upload->pendingChangeStore();
    const int main = id(QStringLiteral("Main"));
    pending.markReceived(pending.pendingItems({main}));
    QVERIFY(pending.pendingItems({main}).value(main).isEmpty());
    link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, record(QStringLiteral("Back")),
         record(QStringLiteral("Carl")));
    using Item = backend::PendingChangeStore::Item;
    // A new manager of Back makes the user wait, not the door, and nothing else with him.
    const QList<Item> carl{{db::PendingChangeDataRelatedEntityType::User, id(QStringLiteral("Carl"))}};
    QVERIFY(pending.pendingItems({main}).value(main) == carl);
    // The hub marks the cache stale on its own thread, after the commit.
    QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000));
    QVERIFY(pending.hasPendingChanges());

    // Reader D turned to an entry reader: the controller's doors wait.
    pending.markReceived(pending.pendingItems({main}));
    // The direction belongs to the relation between door and reader, not to the reader. Turning D
    // round therefore means removing the relation and linking the two again with direction In.
    const auto back = record(QStringLiteral("Back")), d = record(QStringLiteral("reader D"));
    store->unlinkRelation(HandleType::DoorReaderRelation_ReadersHandle, back, d, nullptr, false, true, fixture->now());
    auto inwards = std::make_shared<db::DoorReaderRelation>();
    inwards->setDirection(db::DoorReaderRelationDirection::In);
    link(HandleType::DoorReaderRelation_ReadersHandle, back, d, inwards);
    // A changed reader direction is held as one item for the controller itself, without separate
    // items for the door or the reader.
    const QList<Item> doors{{db::PendingChangeDataRelatedEntityType::Controller, main}};
    QVERIFY(pending.pendingItems({main}).value(main) == doors);
}

// Goes round the whole loop: what is stored waits, is uploaded, decides cards and comes back as
// events. Then a single right is revoked and the loop is run once more.
void tst_BackendCardDecisions::uploadsAndDecisionsFormOneLoop()
{
    const QString serial = QStringLiteral("S-100");
    // The controller is added without a configuration, so whatever it holds later can have come
    // only through the upload service.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    auto& upload = *fixture->runtime().get<common::IUploadAPIService>();
    // The result is keyed by controller entities, so Main is found by name. When it is not listed
    // an empty set of changes is returned, and isEmpty below covers both a missing entry and an
    // empty one.
    const auto pendingOfMain = [&] {
        const auto map = BackendFixture::result(upload.getPendingChangeData());
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.key()->getName() == QLatin1String("Main"))
                return it.value();
        }
        return backend::PendingChangeStore::ControllerChanges();
    };
    // What waits, by the labels the page shows.
    const auto waiting = pendingOfMain();
    // Users wait under their display names, cards under their numbers and profiles under their
    // names.
    QCOMPARE(waiting.value(db::EntityType::User).keys(),
             (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Carl")}));
    QCOMPARE(waiting.value(db::EntityType::Card).keys(),
             (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    QCOMPARE(waiting.value(db::EntityType::TimeProfile).keys(), QStringList{QStringLiteral("Office hours")});
    QCOMPARE(waiting.value(db::EntityType::DoorProfile).keys(), QStringList{QStringLiteral("Closed on Sundays")});

    QStringList names;
    uploadMain(&names);
    // A single successful upload gives these five signals, each once and in this order. A retry or
    // a second progress step would fail the comparison.
    QCOMPARE(names,
             (QStringList{QStringLiteral("queued"), QStringLiteral("started"), QStringLiteral("progress"),
                          QStringLiteral("success"), QStringLiteral("finished")}));
    const auto logs =
        store->getMany(db::EntityType::UploadLog, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    QCOMPARE(logs.size(), 1);
    QCOMPARE(int(std::static_pointer_cast<db::UploadLog>(logs.first())->getStatus()),
             int(db::UploadLogStatus::Successful));
    QVERIFY(pendingOfMain().isEmpty());

    // Monday 09:00, 18:00, then Sunday and the Monday after.
    const auto advanceTo = [&](const QDateTime& time) { fixture->advance(fixture->now().msecsTo(time)); };
    struct Case
    {
        QDateTime time;
        QString reader;
        quint64 card;
        Outcome outcome;
    };
    // All but the last two fall on the first Monday. Carl's card 1003 meets a closed door on
    // Sunday and passes the same reader on the Monday after, with no upload in between.
    const QList<Case> cases{{at(0, 9), QStringLiteral("reader A"), 1001, Outcome::Granted},
                            {at(0, 9), QStringLiteral("reader A"), 4242, Outcome::UnknownCard},
                            {at(0, 9), QStringLiteral("reader C"), 1002, Outcome::NoRight},
                            {at(0, 18), QStringLiteral("reader A"), 1001, Outcome::OutsideTimeProfile},
                            {at(6, 10), QStringLiteral("reader C"), 1003, Outcome::DoorClosed},
                            {at(7, 9), QStringLiteral("reader C"), 1003, Outcome::Granted}};
    for (const Case& c : cases) {
        advanceTo(c.time);
        const auto decision = simulator().presentCard(serial, id(c.reader), c.card);
        QVERIFY(decision);
        // The message names the moment and the reader, since a failure inside the loop would
        // otherwise not tell which case it was.
        QVERIFY2(decision->outcome == c.outcome, qPrintable(c.time.toString() + QLatin1Char(' ') + c.reader));
    }

    // A revocation holds only once uploaded.
    store->unlinkRelation(HandleType::AccessGroupUserRelation_UsersHandle, record(QStringLiteral("Staff")),
                          record(QStringLiteral("Bob")), nullptr, false, true, fixture->now());
    const int a = id(QStringLiteral("reader A"));
    // Bob has left the group in the store, but the controller still decides from what it received.
    // The clock stands at Monday 09:00, inside office hours, so his old right grants.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);
    QVERIFY(!pendingOfMain().isEmpty());
    uploadMain();
    QVERIFY(pendingOfMain().isEmpty());
    // After the upload the answer is UnknownCard, not NoRight: with his last right gone, Bob's
    // card is no longer held by the controller at all.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::UnknownCard);

    // The events carry reader, card number and user.
    QVERIFY(fixture->devicesWritten());
    const auto events =
        store->getMany(db::EntityType::Event, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    // Six cases and Bob's card twice make eight events. All of them are stored, refusals as well
    // as grants.
    QCOMPARE(events.size(), cases.size() + 2);
    // Each event becomes one string of code, reader, card number and user, with 0 for no user. A
    // set is enough, because the order in which the store returns them is not checked.
    QSet<QString> seen;
    for (const auto& entity : events) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(int(event->getCode()))
                    .arg(event->getReaderId().value_or(0))
                    .arg(event->getCardNumber().value_or(QString()))
                    .arg(event->getUserId().value_or(0));
    }
    const int bob = id(QStringLiteral("Bob"));
    // Bob's card at A appears twice: granted with his id before the second upload, and unknown
    // with user 0 after it, under the same card number.
    QVERIFY(seen.contains(QStringLiteral("%1 %2 1002 %3").arg(int(db::EventCode::AccessGranted)).arg(a).arg(bob)));
    QVERIFY(seen.contains(QStringLiteral("%1 %2 1002 0").arg(int(db::EventCode::UnknownCard)).arg(a)));
    QVERIFY(seen.contains(QStringLiteral("%1 %2 1003 %3")
                              .arg(int(db::EventCode::RefusedDoorClosed))
                              .arg(id(QStringLiteral("reader C")))
                              .arg(id(QStringLiteral("Carl")))));
}

// A visitor's card as the publish card dialog saves it reaches the door with
// its status, active, and opens where the visitor may pass.
void tst_BackendCardDecisions::aVisitorsPublishedCardIsHeldActive()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    auto set = std::make_shared<common::DataSet>();
    // Creates an entity and files it in the set under the created tag followed by its type name,
    // which is how the save below is told that it is new.
    const auto created = [&](db::EntityType type, const QString& name) {
        auto entity = store->create(type);
        set->addEntities({entity}, common::DataSet::createdTag + name);
        return entity;
    };
    auto vera = std::static_pointer_cast<db::User>(created(db::EntityType::User, db::User::typeName));
    vera->setDisplayName(QStringLiteral("Vera"));
    vera->setIsGuest(true);
    // No status is set on this card anywhere in the test, so the active state expected further
    // down has to come from saving and reading it.
    auto card = std::static_pointer_cast<db::Card>(created(db::EntityType::Card, db::Card::typeName));
    card->setNumber(QStringLiteral("1010"));
    auto type = std::static_pointer_cast<db::CardType>(created(db::EntityType::CardType, db::CardType::typeName));
    type->setFunction(db::CardTypeFunction::VisitorCard);
    // The two relations tie the card to its type and the visitor to the card by the ids the
    // entities have before they are saved.
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId()),
         common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), vera->getId(), card->getId())},
        common::DataSet::createdTag);
    BackendFixture::result(fixture->runtime().get<common::IUsersAPIService>()->saveDataForEditVisitorDialog(
        set, std::nullopt, true, QString(), fixture->operatorContext(), false, false, true));
    // The visitor is looked up again by display name, so the test does not depend on the id given
    // before saving.
    const auto saved =
        store->getOne(db::EntityType::User,
                      common::Predicate(common::Predicate::Equal, db::User::DisplayName, vera->getDisplayName()),
                      common::EntityQueryMethod::Current);
    QVERIFY(saved);
    // Membership in "Staff" is what gives the visitor a right, at reader A in office hours. The
    // upload has to come after it to carry both card and right.
    link(HandleType::AccessGroupUserRelation_UsersHandle, record(QStringLiteral("Staff")), saved);
    uploadMain();

    const auto held = simulator().configuration(serial);
    QVERIFY(held);
    QVERIFY(held->cards.contains(1010));
    // The state is optional, so a card held without any state would fail here as well.
    QCOMPARE(held->cards.value(1010).state, std::optional(db::CardStatusState::Active));
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    QCOMPARE(simulator().presentCard(serial, id(QStringLiteral("reader A")), 1010)->outcome, Outcome::Granted);
}

// A configuration without an anti-passback area forgets who was inside it,
// so that one received again under its id starts empty; the areas it still
// holds keep who is inside them.
void tst_BackendCardDecisions::anAreaNoLongerHeldForgetsWhoWasInside()
{
    // Two areas with one entry reader each: A leads into area 7 and B into area 8. The second
    // configuration is the same without area 7.
    ControllerConfiguration both = heldFixture();
    both.antiPassback = ControllerConfiguration::AntiPassback{int(db::AntiPassbackConfigMode::Block), 0, false};
    const int in = int(db::ACUAntiPassbackAreaReadersRelationDirection::In);
    both.antiPassbackAreas.insert(7, {true, {{A, in}}, false, 0, 0, false, {}});
    both.antiPassbackAreas.insert(8, {true, {{B, in}}, false, 0, 0, false, {}});
    ControllerConfiguration eightOnly = both;
    eightOnly.antiPassbackAreas.remove(7);
    backend::DoorRuleStates rules;
    int second = 0;
    // Does what a controller does with a card: decides from the configuration first, then lets the
    // anti-passback rules judge that decision. The outcome is read after judge, since judge can
    // turn a grant into a violation. Each call is one second later than the last, so no two cards
    // share a moment.
    const auto present = [&](const ControllerConfiguration& held, int reader, quint64 card) {
        const QDateTime time = at(0, 9, 0, ++second);
        const AccessDecider::DoorState door{AccessDecider::scheduledOperation(held, Front, time), false, Front};
        auto decision = AccessDecider::decide(&held, door, reader, card, time);
        rules.judge(held, decision, reader, rules.at(reader), AccessDecider::Moment(time), [](int) { return false; });
        return decision.outcome;
    };
    rules.received(both);
    // Ann enters area 7 at 09:00:01 and Bob area 8 at 09:00:02. Ann's second entry at 09:00:03 is
    // a violation because she is still inside.
    QCOMPARE(present(both, A, 1001), Outcome::Granted);
    QCOMPARE(present(both, B, 1002), Outcome::Granted);
    QCOMPARE(present(both, A, 1001), Outcome::AntiPassbackViolation);
    // Area 7 is missing from one configuration and back in the next. Ann may then enter it again,
    // while Bob is still inside area 8, which both configurations held.
    rules.received(eightOnly);
    rules.received(both);
    QCOMPARE(present(both, A, 1001), Outcome::Granted);
    QCOMPARE(present(both, B, 1002), Outcome::AntiPassbackViolation);
}

// A door held "Open" on Mondays from 22:00 to 01:59: a range past midnight,
// read at the same wall-clock moment whatever the time's spec.
void tst_BackendCardDecisions::schedulesReadTheSameDayAndMinuteInEveryTimeSpec_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<bool>("open");
    const auto utc = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
    };
    // The same wall clock two hours east of UTC. 23:30 on Monday there is 21:30 in UTC, so a
    // schedule that converted the time first would find the door not yet open.
    const auto east = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::OffsetFromUTC, 2 * 3600);
    };
    const auto local = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
    };
    // 2024-01-01 was a Monday, 1969-12-29 too.
    QTest::newRow("utc monday evening") << utc(2024, 1, 1, 22, 0) << true;
    // Both edges are checked to the minute: 21:59 is before the range and 22:00 in it, 01:59 still
    // in it and 02:00 after it.
    QTest::newRow("utc monday afternoon") << utc(2024, 1, 1, 21, 59) << false;
    QTest::newRow("utc tuesday small hours") << utc(2024, 1, 2, 1, 59) << true;
    QTest::newRow("utc tuesday after the range") << utc(2024, 1, 2, 2, 0) << false;
    // The small hours belong to the evening before. Sunday 01:00 would need a range that began on
    // Saturday, and Wednesday 01:00 one that began on Tuesday.
    QTest::newRow("utc sunday small hours") << utc(2023, 12, 31, 1, 0) << false;
    QTest::newRow("offset monday evening") << east(2024, 1, 1, 23, 30) << true;
    QTest::newRow("offset tuesday small hours") << east(2024, 1, 2, 0, 30) << true;
    QTest::newRow("offset sunday evening") << east(2023, 12, 31, 23, 0) << false;
    // Local rows have to hold in whatever time zone the test machine is set to.
    QTest::newRow("local monday evening") << local(2024, 1, 1, 22, 30) << true;
    QTest::newRow("local wednesday small hours") << local(2024, 1, 3, 1, 0) << false;
    // Moments before 1970 are negative counts from the epoch, where a division that rounds toward
    // zero would pick the wrong day or minute.
    QTest::newRow("before 1970 monday evening") << utc(1969, 12, 29, 23, 0) << true;
    QTest::newRow("before 1970 tuesday small hours") << utc(1969, 12, 30, 0, 1) << true;
    QTest::newRow("before 1970 wednesday small hours") << utc(1969, 12, 31, 0, 1) << false;
}

void tst_BackendCardDecisions::schedulesReadTheSameDayAndMinuteInEveryTimeSpec()
{
    QFETCH(QDateTime, time);
    QFETCH(bool, open);
    ControllerConfiguration held;
    // The day mask 1 stands for Monday and names the day on which the range starts. Since its end,
    // 01:59, is earlier than its start, the range runs on into Tuesday.
    held.doorProfiles.insert(
        7, {{ControllerConfiguration::Interval{1, QTime(22, 0), QTime(1, 59)}, db::DoorTimelineOperation::Open}});
    // Indexing creates door 1 on the spot. Its profile is given two invalid dates as bounds, so it
    // applies at every time in the rows, those before 1970 included.
    held.doors[1].profiles = {{7, QDateTime(), QDateTime()}};
    // Just "open or not" is compared, so the test does not fix which mode the door has outside the
    // range.
    QCOMPARE(AccessDecider::scheduledOperation(held, 1, time) == db::DoorTimelineOperation::Open, open);
}

// Runs the tests with a core application: there is an event loop for signals and waits, but no
// display is needed.
QTEST_GUILESS_MAIN(tst_BackendCardDecisions)
#include "tst_BackendCardDecisions.moc"
