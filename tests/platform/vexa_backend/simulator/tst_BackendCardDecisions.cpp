// Controllers decide cards at their readers from the configuration they
// received alone: what the store asks of them, uploaded; each decision is
// an event the backend stores and announces; what they hold survives a
// restart of the program.
#include "BackendFixture.h"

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
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/details/IUploadAPIServiceMeta.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelationDirection.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AntiPassbackConfigMode.h"
#include "sarvik/db/AuxInputValue.h"
#include "sarvik/db/BagcheckConfigControl.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorAlertsMask.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogStatus.h"
#include "sarvik/db/User.h"

#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::AccessDecider;
using backend::ControllerConfiguration;
using db::HandleType;
using Outcome = AccessDecider::Outcome;
using Operation = db::DoorTimelineOperation;

Q_DECLARE_METATYPE(AccessDecider::Outcome)

namespace {

constexpr int Weekdays = 1 | 2 | 4 | 8 | 16, Saturday = 32, Sunday = 64, EveryDay = 127;
enum Reader { A = 1, B = 2, C = 3, D = 4, E = 5 };
enum User { Ann = 100, Bob = 101, Idle = 102, Gone = 103 };
constexpr int Front = 10, Back = 20;
constexpr int Office = 1, AtWork = 2, OffWork = 3;

// Monday 2024-01-01 and the days after it.
QDateTime at(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, 1, 1).addDays(day), QTime(hour, minute, second), Qt::UTC);
}

ControllerConfiguration::Interval always(int days)
{
    return {days, QTime(0, 0), QTime(23, 59)};
}

// Front (A in, B out) opens on Saturday mornings, lets managers only on
// Sundays and Saturday afternoons until a manager came; Ann manages it.
// Back (C in, D out, E without a direction) is closed on Sundays, enter
// only on Saturday mornings, exit only in the afternoons. Staff may pass A
// in office hours (Mon-Fri 08:00-16:59), B when at work (falls back to
// allow), D when not at work (falls back to deny), C and E not at all. Bob's
// card 1007 is valid until Monday 09:00:00.
ControllerConfiguration heldFixture()
{
    using Config = ControllerConfiguration;
    Config held;
    const QDateTime none;
    held.users = {{Ann, {}},
                  {Bob, {}},
                  {Idle, {none, none, false}},
                  {Gone, {none, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59), Qt::UTC), true}}};
    held.cards = {{1001, {Ann, db::CardStatusState::Active, {}, {}}},
                  {1002, {Bob, std::nullopt, {}, {}}},
                  {1003, {Idle, db::CardStatusState::Active, {}, {}}},
                  {1004, {Gone, db::CardStatusState::Active, {}, {}}},
                  {1005, {Bob, db::CardStatusState::Lost, {}, {}}},
                  {1006, {Bob, db::CardStatusState::Active, at(7, 0), {}}},
                  {1007, {Bob, db::CardStatusState::Active, {}, at(0, 9)}}};
    const QList<Config::Right> staff{{A, Office}, {B, AtWork}, {D, OffWork}};
    for (const int user : {Ann, Bob, Idle, Gone})
        held.rights.insert(user, staff);
    held.timeProfiles = {{Office, {{{Weekdays, QTime(8, 0), QTime(16, 59)}, 0, 0}}},
                         {AtWork, {{always(EveryDay), int(db::AccessTimelineCondition::IfAssignedToWork), 0}}},
                         {OffWork, {{always(EveryDay), int(db::AccessTimelineCondition::IfNotAssignedToWork), 1}}}};
    held.doorProfiles = {{50,
                          {{always(Sunday), Operation::ManagersOnly},
                           {{Saturday, QTime(0, 0), QTime(11, 59)}, Operation::Open},
                           {{Saturday, QTime(12, 0), QTime(23, 59)}, Operation::ManagerControlled}}},
                         {60,
                          {{always(Sunday), Operation::Closed},
                           {{Saturday, QTime(0, 0), QTime(11, 59)}, Operation::EnterOnly},
                           {{Saturday, QTime(12, 0), QTime(23, 59)}, Operation::ExitOnly}}}};
    held.doors = {{Front, {{{A, 1}, {B, -1}}, {{50, {}, {}}}, {Ann}}},
                  {Back, {{{C, 1}, {D, -1}, {E, 0}}, {{60, {}, {}}}, {}}}};
    return held;
}

} // namespace

class tst_BackendCardDecisions : public QObject
{
    Q_OBJECT

public:
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {})
    {
        auto entity = std::static_pointer_cast<T>(store->create(T::type));
        if (fill)
            fill(*entity);
        store->persist(T::type, entity);
        return entity;
    }
    void link(HandleType handle, const std::shared_ptr<db::Entity>& owner, const std::shared_ptr<db::Entity>& related,
              std::shared_ptr<db::Relation> relation = nullptr)
    {
        store->linkRelation(handle, owner, related, relation);
    }
    int id(const QString& name) const { return records.value(name)->getId(); }

    backend::StoreEntityService* store = nullptr;
    QMap<QString, std::shared_ptr<db::Entity>> records;

private slots:
    void init();
    void cleanup();
    void decisions_data();
    void decisions();
    void theReaderReadsWhatTheControllerIsAsked();
    void decisionsAreStoredAndAnnounced();
    void remoteCommandsHoldDoorsOverTheirProfiles();
    void aRestartKeepsWhatWasReceived();
    void managersAndDirectionsWaitForTheController();
    void uploadsAndDecisionsFormOneLoop();
    void aPinHoldsAsUploaded();
    void aPinAfterTheCardAndTheCodesHoldAsUploaded();
    void readersOnTheDefaultsTakeAChangedDefaultOnceUploaded();
    void theThreatcodeAloneOverrulesTheInterlock();
    void theSupercodeAtADoorKeptOpenIsAGrantAtAnOpenDoor();
    void aCodeNamingNobodyPassesABlockingBagCheck();
    void anAreaNoLongerHeldForgetsWhoWasInside();
    void onlyTheThreatcodeStandsInForThePinAfterACard_data();
    void onlyTheThreatcodeStandsInForThePinAfterACard();
    void schedulesReadTheSameDayAndMinuteInEveryTimeSpec_data();
    void schedulesReadTheSameDayAndMinuteInEveryTimeSpec();

private:
    // Main (S-100): Front with readers A (in) and B (out), Back with C (in)
    // and D (out). Ann and Bob in "Staff" with cards 1001, 1002, Ann
    // managing Front; "Staff" may pass A in "Office hours" (Mon-Fri
    // 08:00-16:59); Carl (card 1003) may pass the "Yard" zone (Back) in it;
    // Back follows "Closed on Sundays".
    void storeInstallation();
    backend::DeviceSimulator& simulator() const { return *fixture->runtime().simulator(); }
    void uploadTo(const QString& serial, const ControllerConfiguration& held);
    void uploadMain(QStringList* names = nullptr);
    // What the store asks of Main, with the supercode taken at the keypads
    // of readers A and C.
    ControllerConfiguration mainWithSupercode() const;
    // Front held open by a remote command.
    void keepFrontOpen(const QString& serial);
    // The stored events, oldest first: "code reader user card".
    QStringList storedEvents() const;

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendCardDecisions::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();
    records.clear();
    storeInstallation();
}

void tst_BackendCardDecisions::cleanup()
{
    records.clear();
    fixture.reset();
}

void tst_BackendCardDecisions::decisions_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("reader");
    QTest::addColumn<quint64>("card");
    QTest::addColumn<bool>("managerArrived");
    QTest::addColumn<Outcome>("outcome");

    const auto row = [](const char* name, QDateTime time, int reader, quint64 card, Outcome outcome,
                        bool managerArrived = false, bool held = true) {
        QTest::newRow(name) << held << time << reader << card << managerArrived << outcome;
    };
    row("in time at A", at(0, 9), A, 1002, Outcome::Granted);
    row("last second of the last minute", at(0, 16, 59, 59), A, 1002, Outcome::Granted);
    row("17:00 at A", at(0, 17), A, 1002, Outcome::OutsideTimeProfile);
    row("18:00 at A", at(0, 18), A, 1002, Outcome::OutsideTimeProfile);
    row("unknown card", at(0, 9), A, 4242, Outcome::UnknownCard);
    row("nothing held", at(0, 9), A, 1002, Outcome::UnknownCard, false, false);
    row("no right at C", at(0, 9), C, 1002, Outcome::NoRight);
    row("condition falls back to allow", at(0, 20), B, 1002, Outcome::Granted);
    row("condition falls back to deny", at(0, 9), D, 1002, Outcome::OutsideTimeProfile);
    row("Sunday at Back closed", at(6, 10), C, 1002, Outcome::DoorClosed);
    row("enter only at the exit reader", at(5, 9), D, 1002, Outcome::EnterOnly);
    row("enter only at the entry reader", at(5, 9), C, 1002, Outcome::NoRight);
    row("exit only at the entry reader", at(5, 13), C, 1002, Outcome::ExitOnly);
    row("exit only at a reader without a direction", at(5, 13), E, 1002, Outcome::ExitOnly);
    row("managers only without a manager", at(6, 10), B, 1002, Outcome::ManagersOnly);
    row("managers only, the manager", at(6, 10), B, 1001, Outcome::Granted);
    row("manager mode before the manager", at(5, 13), B, 1002, Outcome::ManagersOnly);
    row("manager mode, the manager comes", at(5, 13), B, 1001, Outcome::Granted);
    row("manager mode after the manager", at(5, 13), B, 1002, Outcome::Granted, true);
    row("Open mode outside the time profile", at(5, 9), A, 1002, Outcome::GrantedDoorOpen);
    row("Open mode, lost card", at(5, 9), A, 1005, Outcome::CardNotValid);
    row("lost card", at(0, 9), A, 1005, Outcome::CardNotValid);
    row("card not yet valid", at(0, 9), A, 1006, Outcome::CardNotValid);
    row("card valid from its start", at(7, 9), A, 1006, Outcome::Granted);
    row("card in the last second of its validity", at(0, 9).addMSecs(999), A, 1007, Outcome::Granted);
    row("card past its validity", at(0, 9, 0, 1), A, 1007, Outcome::CardNotValid);
    row("inactive user", at(0, 9), A, 1003, Outcome::UserNotValid);
    row("user past his validity", at(0, 9), A, 1004, Outcome::UserNotValid);
}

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
    const AccessDecider::DoorState state{AccessDecider::scheduledOperation(config, door, time), managerArrived};
    const auto decision = AccessDecider::decide(held ? &config : nullptr, state, reader, card, time);
    QCOMPARE(decision.outcome, outcome);
    QCOMPARE(decision.doorId, held ? door : 0);
    const bool known = held && outcome != Outcome::UnknownCard;
    QCOMPARE(decision.userId.has_value(), known);
    if (known)
        QCOMPARE(*decision.userId, config.cards.value(card).userId);
    // The client tells grants by their codes.
    QCOMPARE(common::EventTypeInfo(int(decision.code())).isValidRead(), decision.granted());
    QCOMPARE(decision.granted(), outcome == Outcome::Granted || outcome == Outcome::GrantedDoorOpen);
    QCOMPARE(decision.opensForOthers, QByteArray(QTest::currentDataTag()) == "manager mode, the manager comes");
}

void tst_BackendCardDecisions::storeInstallation()
{
    const auto named = [](const QString& name) { return [name](auto& e) { e.setName(name); }; };
    auto acu = stored<db::ACU>([](db::ACU& a) {
        a.setName(QStringLiteral("Main"));
        a.setSerial(QStringLiteral("S-100"));
    });
    auto front = stored<db::Door>(named(QStringLiteral("Front")));
    auto back = stored<db::Door>(named(QStringLiteral("Back")));
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("reader %1").arg(QChar('A' + i));
        auto reader = stored<db::Reader>([&name](db::Reader& r) { r.setDerivedName(name); });
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(i % 2 ? db::DoorReaderRelationDirection::Out : db::DoorReaderRelationDirection::In);
        link(HandleType::ReaderACURelation_ReadersHandle, acu, reader);
        link(HandleType::DoorReaderRelation_ReadersHandle, i < 2 ? front : back, reader, direction);
        records.insert(name, reader);
    }
    auto office = stored<db::TimeProfile>(named(QStringLiteral("Office hours")));
    auto weekdays = stored<db::TimelineGroup>([](db::TimelineGroup& g) { g.setWeekdays(db::WeekdayType(Weekdays)); });
    auto hours = stored<db::AccessTimeline>([](db::AccessTimeline& t) {
        t.setStartTime(QTime(8, 0));
        t.setEndTime(QTime(16, 59));
    });
    link(HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle, office, weekdays);
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, weekdays, hours);
    auto sundays = stored<db::DoorProfile>(named(QStringLiteral("Closed on Sundays")));
    auto sunday = stored<db::TimelineGroup>([](db::TimelineGroup& g) { g.setWeekdays(db::WeekdayType(Sunday)); });
    auto closed = stored<db::DoorTimeline>([](db::DoorTimeline& t) {
        t.setStartTime(QTime(0, 0));
        t.setEndTime(QTime(23, 59));
        t.setOperation(Operation::Closed);
    });
    link(HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, sundays, sunday);
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, sunday, closed);
    link(HandleType::DoorProfileDoorRelation_DoorsHandle, sundays, back);

    auto staff = stored<db::AccessGroup>(named(QStringLiteral("Staff")));
    auto privilege = stored<db::AccessPrivilege>();
    link(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, staff, privilege);
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, records.value(QStringLiteral("reader A")),
         privilege);
    link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, office, privilege);
    int number = 1001;
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Carl")}) {
        auto user = stored<db::User>([&name](db::User& u) { u.setDisplayName(name); });
        auto card = stored<db::Card>([number](db::Card& c) { c.setNumber(QString::number(number)); });
        auto status = stored<db::CardStatus>([](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, user, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, status);
        if (name != QLatin1String("Carl"))
            link(HandleType::AccessGroupUserRelation_UsersHandle, staff, user);
        records.insert(name, user);
        records.insert(QString::number(number), card);
        ++number;
    }
    link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, front, records.value(QStringLiteral("Ann")));
    auto yard = stored<db::AccessZone>(named(QStringLiteral("Yard")));
    link(HandleType::ZoneDoorRelation_DoorsHandle, yard, back);
    auto carls = stored<db::AccessPrivilege>();
    link(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, records.value(QStringLiteral("Carl")), carls);
    link(HandleType::ZonePrivilegesRelation_AccessPrivilegesHandle, yard, carls);
    link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, office, carls);
    records.insert(QStringLiteral("Main"), acu);
    records.insert(QStringLiteral("Front"), front);
    records.insert(QStringLiteral("Back"), back);
    records.insert(QStringLiteral("Staff"), staff);
    records.insert(QStringLiteral("Office hours"), office);
    records.insert(QStringLiteral("Closed on Sundays"), sundays);
}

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
    for (const int user : {ann, bob, carl})
        want.cards.insert(quint64(1001 + user - ann), {user, db::CardStatusState::Active, {}, {}});
    want.rights = {{ann, {{a, office}}}, {bob, {{a, office}}}, {carl, {{c, office}, {d, office}}}};
    want.timeProfiles = {{office, {{{Weekdays, QTime(8, 0), QTime(16, 59)}, 0, 0}}}};
    want.doorProfiles = {{sundays, {{always(Sunday), Operation::Closed}}}};
    want.doors = {{id(QStringLiteral("Front")), {{{a, 1}, {b, -1}}, {}, {ann}}},
                  {id(QStringLiteral("Back")), {{{c, 1}, {d, -1}}, {{sundays, {}, {}}}, {}}}};
    for (Config::Door& door : want.doors)
        door.threatcodeAlert = false; // stored with no alert of their own
    std::sort(want.rights[carl].begin(), want.rights[carl].end(),
              [](const Config::Right& x, const Config::Right& y) { return x.reader < y.reader; });
    Config sorted = got;
    std::sort(sorted.rights[carl].begin(), sorted.rights[carl].end(),
              [](const Config::Right& x, const Config::Right& y) { return x.reader < y.reader; });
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
    store->remove(db::EntityType::ACU, gone);
    const QString invalid = QString::number(common::APIException::InvalidData.first);
    for (const int unknown : {gone->getId(), 987654, -1}) {
        QCOMPARE(BackendFixture::codedRefusal([&] { reader.read(unknown); }),
                 QStringLiteral("%1: Unknown controller: %2.").arg(invalid).arg(unknown));
    }
}

void tst_BackendCardDecisions::uploadTo(const QString& serial, const ControllerConfiguration& held)
{
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    simulator().uploadConfiguration(serial, held, {});
    fixture->advance(60000);
    QVERIFY(simulator().configuration(serial) == held);
}

void tst_BackendCardDecisions::decisionsAreStoredAndAnnounced()
{
    const QString serial = QStringLiteral("S-100");
    // Nothing held yet: every card is unknown.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    const auto nothing = simulator().presentCard(serial, id(QStringLiteral("reader A")), 1001);
    QVERIFY(nothing);
    QCOMPARE(nothing->outcome, Outcome::UnknownCard);
    QVERIFY(!simulator().presentCard(QStringLiteral("S-404"), 1, 1001));
    uploadTo(serial,
             backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main"))));

    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    QSignalSpy announced(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);
    struct Case
    {
        QString reader;
        quint64 card;
        db::EventCode code;
        QString user; // empty: none
    };
    const QList<Case> cases{{QStringLiteral("reader A"), 1001, db::EventCode::AccessGranted, QStringLiteral("Ann")},
                            {QStringLiteral("reader A"), 9999, db::EventCode::UnknownCard, {}},
                            {QStringLiteral("reader C"), 1002, db::EventCode::RefusedNoRight, QStringLiteral("Bob")}};
    for (const Case& c : cases) {
        const auto decision = simulator().presentCard(serial, id(c.reader), c.card);
        QVERIFY(decision);
        QCOMPARE(int(decision->code()), int(c.code));
    }
    QCOMPARE(announced.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const int eventId = announced.at(i).at(0).value<QList<int>>().value(0);
        const auto event = std::dynamic_pointer_cast<db::Event>(
            store->getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current));
        QVERIFY(event);
        const Case& c = cases.at(i);
        QCOMPARE(int(event->getCode()), int(c.code));
        QCOMPARE(event->getAcuId(), std::optional<int>(id(QStringLiteral("Main"))));
        QCOMPARE(event->getReaderId(), std::optional<int>(id(c.reader)));
        QCOMPARE(event->getDoorId(),
                 std::optional<int>(
                     id(c.reader < QStringLiteral("reader C") ? QStringLiteral("Front") : QStringLiteral("Back"))));
        QCOMPARE(event->getCardNumber(), std::optional<QString>(QString::number(c.card)));
        QCOMPARE(event->getUserId(), c.user.isEmpty() ? std::optional<int>() : std::optional<int>(id(c.user)));
        QCOMPARE(event->getTime(), fixture->now());
    }

    // A controller that does not answer keeps what it decided.
    simulator().setReachable(serial, false);
    QCOMPARE(simulator().presentCard(serial, id(QStringLiteral("reader A")), 1001)->outcome, Outcome::Granted);
    QCOMPARE(announced.size(), cases.size());
    QCOMPARE(simulator().networkController(serial)->status.uncollectedEvents, 1);
}

void tst_BackendCardDecisions::remoteCommandsHoldDoorsOverTheirProfiles()
{
    const QString serial = QStringLiteral("S-100");
    const int back = id(QStringLiteral("Back")), c = id(QStringLiteral("reader C"));
    const int carl = id(QStringLiteral("Carl"));
    uploadTo(serial,
             backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main"))));
    simulator().configureController({serial, {{back, {{c}, Operation::Controlled}}}});
    // Carl's office hours do not hold on Sundays: the door's state tells.
    fixture->advance(6 * 24 * 3600 * 1000LL); // Sunday 08:00
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::DoorClosed);
    using Command = backend::DeviceGateway::DoorCommand;
    QCOMPARE(int(simulator().sendDoorCommand({serial, back, Command::OpenPermanently, {}}).operation),
             int(Operation::Open));
    const auto open = simulator().presentCard(serial, c, 1003);
    QCOMPARE(open->outcome, Outcome::GrantedDoorOpen);
    QCOMPARE(open->userId, std::optional<int>(carl));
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
    QCOMPARE(closed->getCurrentStatus()->getCurrentMode(), int(Operation::Closed));
    QCOMPARE(closed->getCurrentStatus()->getCurrentProfile(), closed->getLastSetDoorProfile());
    fixture->advance(24 * 3600 * 1000LL); // Monday: the profile lets it be controlled
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::Granted);
}

void tst_BackendCardDecisions::aRestartKeepsWhatWasReceived()
{
    const QString serial = QStringLiteral("S-100");
    const ControllerConfiguration held =
        backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main")));
    uploadTo(serial, held);
    fixture->restart();
    QVERIFY(fixture->runtime().simulator()->configuration(serial) == held);
    QCOMPARE(fixture->runtime().simulator()->presentCard(serial, id(QStringLiteral("reader A")), 1001)->outcome,
             Outcome::Granted);

    // A reset wipes it, also for the next start.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    fixture->runtime().simulator()->addController(device);
    fixture->runtime().simulator()->resetController(serial, true);
    fixture->restart();
    QVERIFY(!fixture->runtime().simulator()->configuration(serial));
}

void tst_BackendCardDecisions::managersAndDirectionsWaitForTheController()
{
    auto upload =
        std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    QVERIFY(upload);
    backend::PendingChangeStore& pending = *upload->pendingChangeStore();
    const int main = id(QStringLiteral("Main"));
    pending.markReceived(pending.pendingItems({main}));
    QVERIFY(pending.pendingItems({main}).value(main).isEmpty());
    link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, records.value(QStringLiteral("Back")),
         records.value(QStringLiteral("Carl")));
    using Item = backend::PendingChangeStore::Item;
    const QList<Item> carl{{db::PendingChangeDataRelatedEntityType::User, id(QStringLiteral("Carl"))}};
    QVERIFY(pending.pendingItems({main}).value(main) == carl);
    // The hub marks the cache stale on its own thread, after the commit.
    QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000));
    QVERIFY(pending.hasPendingChanges());

    // Reader D turned to an entry reader: the controller's doors wait.
    pending.markReceived(pending.pendingItems({main}));
    const auto back = records.value(QStringLiteral("Back")), d = records.value(QStringLiteral("reader D"));
    store->unlinkRelation(HandleType::DoorReaderRelation_ReadersHandle, back, d, nullptr, false, true, fixture->now());
    auto inwards = std::make_shared<db::DoorReaderRelation>();
    inwards->setDirection(db::DoorReaderRelationDirection::In);
    link(HandleType::DoorReaderRelation_ReadersHandle, back, d, inwards);
    const QList<Item> doors{{db::PendingChangeDataRelatedEntityType::Controller, main}};
    QVERIFY(pending.pendingItems({main}).value(main) == doors);
}

// Uploads what waits for Main through the upload service and waits for its
// end; the signals' names in their order.
void tst_BackendCardDecisions::uploadMain(QStringList* names)
{
    auto& upload = *fixture->runtime().get<common::IUploadAPIService>();
    using Meta = common::details::IUploadAPIServiceMeta;
    auto* meta = upload.getMeta();
    std::mutex mutex;
    QStringList heard;
    const auto note = [&](const char* name) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (heard.isEmpty() || heard.last() != QLatin1String(name))
            heard << QString::fromLatin1(name);
    };
    QList<QMetaObject::Connection> connections{
        QObject::connect(meta, &Meta::uploadQueued, [&] { note("queued"); }),
        QObject::connect(meta, &Meta::uploadStarted, [&] { note("started"); }),
        QObject::connect(meta, &Meta::uploadProgress, [&] { note("progress"); }),
        QObject::connect(meta, &Meta::uploadSuccess, [&] { note("success"); }),
        QObject::connect(meta, &Meta::uploadFailure, [&] { note("failure"); }),
        QObject::connect(meta, &Meta::uploadFinished, [&] { note("finished"); })};
    // Also when a check fails: the queue's thread outlives this test.
    const auto disconnect = qScopeGuard([&] {
        for (const auto& connection : connections)
            QObject::disconnect(connection);
    });
    const auto lines = [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return heard;
    };
    common::CallbackHolder holder(false);
    auto callback = common::Callback<std::optional<QUuid>>::create(&holder, [](const std::optional<QUuid>&) {});
    // Days of the manual clock may have ended the first session.
    const auto context =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    BackendFixture::run(upload.initUpload({id(QStringLiteral("Main"))}, context, callback));
    QTRY_VERIFY(lines().contains(QStringLiteral("progress")));
    QVERIFY(fixture->advanceUntil([&] { return lines().contains(QStringLiteral("finished")); },
                                  backend::DeviceSimulator::UploadStepMs));
    if (names)
        *names = lines();
}

void tst_BackendCardDecisions::uploadsAndDecisionsFormOneLoop()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    auto& upload = *fixture->runtime().get<common::IUploadAPIService>();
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
    QCOMPARE(waiting.value(db::EntityType::User).keys(),
             (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Carl")}));
    QCOMPARE(waiting.value(db::EntityType::Card).keys(),
             (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    QCOMPARE(waiting.value(db::EntityType::TimeProfile).keys(), QStringList{QStringLiteral("Office hours")});
    QCOMPARE(waiting.value(db::EntityType::DoorProfile).keys(), QStringList{QStringLiteral("Closed on Sundays")});

    QStringList names;
    uploadMain(&names);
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
        QVERIFY2(decision->outcome == c.outcome, qPrintable(c.time.toString() + QLatin1Char(' ') + c.reader));
    }

    // A revocation holds only once uploaded.
    store->unlinkRelation(HandleType::AccessGroupUserRelation_UsersHandle, records.value(QStringLiteral("Staff")),
                          records.value(QStringLiteral("Bob")), nullptr, false, true, fixture->now());
    const int a = id(QStringLiteral("reader A"));
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);
    QVERIFY(!pendingOfMain().isEmpty());
    uploadMain();
    QVERIFY(pendingOfMain().isEmpty());
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::UnknownCard);

    // The events carry reader, card number and user.
    const auto events =
        store->getMany(db::EntityType::Event, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    QCOMPARE(events.size(), cases.size() + 2);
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
    QVERIFY(seen.contains(QStringLiteral("%1 %2 1002 %3").arg(int(db::EventCode::AccessGranted)).arg(a).arg(bob)));
    QVERIFY(seen.contains(QStringLiteral("%1 %2 1002 0").arg(int(db::EventCode::UnknownCard)).arg(a)));
    QVERIFY(seen.contains(QStringLiteral("%1 %2 1003 %3")
                              .arg(int(db::EventCode::RefusedDoorClosed))
                              .arg(id(QStringLiteral("reader C")))
                              .arg(id(QStringLiteral("Carl")))));
}

// The upload carries user IDs, PINs and reader modes; the controller holds
// PINs as digests only and decides from what it received.
void tst_BackendCardDecisions::aPinHoldsAsUploaded()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    const auto edit = [&](const QString& name, const std::function<void(db::Entity&)>& change) {
        auto entity = records.value(name)->clone();
        change(*entity);
        store->persist(entity->getType(), entity);
        records.insert(name, entity);
    };
    edit(QStringLiteral("Bob"), [](db::Entity& e) {
        auto& bob = static_cast<db::User&>(e);
        bob.setUserId(42);
        bob.setPin(QStringLiteral("8086"));
    });
    edit(QStringLiteral("reader A"), [](db::Entity& e) {
        auto& a = static_cast<db::Reader&>(e);
        a.setKind(db::ReaderKind::CardReaderKeyboard);
        a.setMode(db::ReaderMode::UserIdPinOrCard);
    });
    uploadMain();
    const auto held = simulator().configuration(serial);
    QVERIFY(held);
    const QByteArray kept = QJsonDocument(held->toJson()).toJson();
    QVERIFY(!kept.contains("8086"));
    QVERIFY(!kept.contains(QByteArray("8086").toBase64()));

    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    const int a = id(QStringLiteral("reader A")), b = id(QStringLiteral("reader B"));
    const int bob = id(QStringLiteral("Bob"));
    struct Case
    {
        int reader;
        int number;
        QString pin;
        std::optional<Outcome> outcome; // none: the reader takes no PIN
        std::optional<int> user;
    };
    const QList<Case> cases{{a, 42, QStringLiteral("8086"), Outcome::Granted, bob},
                            {a, 42, QStringLiteral("8087"), Outcome::InvalidPin, bob},
                            {a, 43, QStringLiteral("8086"), Outcome::InvalidPin, std::nullopt},
                            {b, 42, QStringLiteral("8086"), std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        const auto decision = simulator().presentPin(serial, c.reader, c.number, c.pin);
        QCOMPARE(decision.has_value(), c.outcome.has_value());
        if (!decision)
            continue;
        QVERIFY2(decision->outcome == *c.outcome, qPrintable(c.pin));
        QCOMPARE(decision->userId, c.user);
    }
    // The card alone still opens in this mode.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);

    // Without his privilege, once uploaded, the controller no longer knows him.
    store->unlinkRelation(HandleType::AccessGroupUserRelation_UsersHandle, records.value(QStringLiteral("Staff")),
                          records.value(QStringLiteral("Bob")), nullptr, false, true, fixture->now());
    QCOMPARE(simulator().presentPin(serial, a, 42, QStringLiteral("8086"))->outcome, Outcome::Granted);
    uploadMain();
    const auto revoked = simulator().presentPin(serial, a, 42, QStringLiteral("8086"));
    QCOMPARE(revoked->outcome, Outcome::InvalidPin);
    QCOMPARE(revoked->userId, std::optional<int>());

    // Stored as the controller reported them, without a card number.
    QList<QString> seen;
    const auto events =
        store->getMany(db::EntityType::Event, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    for (const auto& entity : events) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        if (event->getCardNumber())
            continue;
        seen << QStringLiteral("%1 %2 %3")
                    .arg(int(event->getCode()))
                    .arg(event->getReaderId().value_or(0))
                    .arg(event->getUserId().value_or(0));
    }
    std::sort(seen.begin(), seen.end());
    const int granted = int(db::EventCode::AccessGranted), invalid = int(db::EventCode::InvalidPin);
    QList<QString> want{QStringLiteral("%1 %2 %3").arg(granted).arg(a).arg(bob),
                        QStringLiteral("%1 %2 %3").arg(granted).arg(a).arg(bob),
                        QStringLiteral("%1 %2 %3").arg(invalid).arg(a).arg(bob),
                        QStringLiteral("%1 %2 0").arg(invalid).arg(a), QStringLiteral("%1 %2 0").arg(invalid).arg(a)};
    std::sort(want.begin(), want.end());
    QCOMPARE(seen, want);
}

// Reader A (Front) asks Bob's PIN after his card and takes the threatcode as
// the settings' default says; C (Back) takes only the supercode and D only
// the threatcode, by their own choice; B has no keypad. Back raises no
// alerts. All of it only once uploaded.
void tst_BackendCardDecisions::aPinAfterTheCardAndTheCodesHoldAsUploaded()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    const QString threat = QStringLiteral("13579246"), super = QStringLiteral("24681357");
    using Key = db::SettingsDataKey;
    BackendFixture::run(fixture->runtime().get<common::ISettingsService>()->setValues(
        {{Key::Threatcode, threat},
         {Key::Supercode, super},
         {Key::ThreatcodeEnabled, true},
         {Key::SupercodeEnabled, false}},
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)),
        false));
    const auto edit = [&](const QString& name, const std::function<void(db::Entity&)>& change) {
        auto entity = records.value(name)->clone();
        change(*entity);
        store->persist(entity->getType(), entity);
        records.insert(name, entity);
    };
    edit(QStringLiteral("Bob"), [](db::Entity& e) { static_cast<db::User&>(e).setPin(QStringLiteral("8086")); });
    const auto keypad = [&](const QString& name, db::ReaderMode mode, std::optional<std::pair<bool, bool>> own) {
        edit(name, [&](db::Entity& e) {
            auto& reader = static_cast<db::Reader&>(e);
            reader.setKind(db::ReaderKind::CardReaderKeyboard);
            reader.setMode(mode);
            reader.setDefaultThreatcodeEnabled(!own);
            reader.setDefaultSupercodeEnabled(!own);
            reader.setIsThreatcodeEnabled(own && own->first);
            reader.setIsSupercodeEnabled(own && own->second);
        });
    };
    keypad(QStringLiteral("reader A"), db::ReaderMode::CardPin, std::nullopt);
    keypad(QStringLiteral("reader C"), db::ReaderMode::Card, std::pair(false, true));
    keypad(QStringLiteral("reader D"), db::ReaderMode::Card, std::pair(true, false));
    edit(QStringLiteral("Front"), [](db::Entity& e) { static_cast<db::Door&>(e).setDefaultAlerts(true); });
    edit(QStringLiteral("Back"), [](db::Entity& e) {
        auto& back = static_cast<db::Door&>(e);
        back.setDefaultAlerts(false);
        back.setAlertsMask(db::DoorAlertsMask(int(db::DoorAlertsMask::ForcedOpen)));
    });
    const int a = id(QStringLiteral("reader A")), b = id(QStringLiteral("reader B")),
              c = id(QStringLiteral("reader C")), d = id(QStringLiteral("reader D"));
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    // Nothing of it is held yet: the card opens at once, the codes nowhere.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::UnknownCard);
    uploadMain();
    const QByteArray kept = QJsonDocument(simulator().configuration(serial)->toJson()).toJson();
    for (const QString& secret : {threat, super, QStringLiteral("8086")})
        QVERIFY2(!kept.contains(secret.toLatin1()) && !kept.contains(secret.toLatin1().toBase64()), qPrintable(secret));

    const int bob = id(QStringLiteral("Bob")), ann = id(QStringLiteral("Ann"));
    struct Step
    {
        int reader;
        std::optional<quint64> card; // else the digits alone
        QString digits;
        std::optional<Outcome> outcome; // none: the reader takes no digits
        std::optional<int> user;
        bool alert = false;
        qint64 waitMs = 0; // before the digits
    };
    const QString none;
    const QList<Step> steps{
        {a, 1002, none, Outcome::WaitingForPin, bob},
        {a, std::nullopt, QStringLiteral("8087"), Outcome::InvalidPin, bob},
        {a, std::nullopt, QStringLiteral("8086"), Outcome::InvalidPin, std::nullopt}, // no card waits now
        {a, 1002, QStringLiteral("8086"), Outcome::Granted, bob},
        {a, 1001, QStringLiteral("8086"), Outcome::InvalidPin, ann}, // Ann has no PIN
        {a, 4242, none, Outcome::UnknownCard, std::nullopt},
        {a, 1002, QStringLiteral("8086"), Outcome::InvalidPin, std::nullopt, false,
         backend::DeviceSimulator::PinWaitMs + 1000},
        {a, std::nullopt, threat, Outcome::ThreatcodeOpened, std::nullopt, true},
        {a, std::nullopt, super, Outcome::InvalidPin, std::nullopt},
        {c, std::nullopt, super, Outcome::SupercodeOpened, std::nullopt},
        {c, std::nullopt, threat, Outcome::InvalidPin, std::nullopt},
        {c, 1002, none, Outcome::NoRight, bob}, // a card alone in "Card"
        {d, std::nullopt, threat, Outcome::ThreatcodeOpened, std::nullopt},
        {b, std::nullopt, threat, std::nullopt, std::nullopt},
    };
    const auto take = [&](const Step& step) {
        std::optional<AccessDecider::Decision> decision;
        if (step.card) {
            decision = simulator().presentCard(serial, step.reader, *step.card);
            QVERIFY(decision);
            if (!step.digits.isEmpty()) {
                QCOMPARE(decision->outcome, Outcome::WaitingForPin);
                fixture->advance(step.waitMs);
            }
        }
        if (!step.digits.isEmpty())
            decision = simulator().enterPin(serial, step.reader, step.digits);
        QCOMPARE(decision.has_value(), step.outcome.has_value());
        if (!decision)
            return;
        QCOMPARE(decision->outcome, *step.outcome);
        QCOMPARE(decision->userId, step.user);
        QCOMPARE(decision->alert, step.alert);
    };
    for (int i = 0; i < steps.size(); ++i) {
        take(steps.at(i));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at step %1").arg(i)));
    }
    // Sunday, Back is closed: the supercode no longer opens it, the threatcode does.
    fixture->advance(fixture->now().msecsTo(at(6, 10)));
    QCOMPARE(simulator().enterPin(serial, c, super)->outcome, Outcome::SupercodeRefused);
    QCOMPARE(simulator().enterPin(serial, d, threat)->outcome, Outcome::ThreatcodeOpened);

    // The waits stored nothing; the PIN's refusal names the card and its user.
    QStringList seen;
    for (const auto& entity :
         store->getMany(db::EntityType::Event, common::ConstantPredicate::All, common::EntityQueryMethod::Current)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        if (event->getReaderId() == std::optional<int>(b))
            QFAIL("The reader without a keypad reported digits.");
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(int(event->getCode()))
                    .arg(event->getCardNumber().value_or(QStringLiteral("-")))
                    .arg(event->getUserId().value_or(0))
                    .arg(event->getIsAlert());
    }
    const auto count = [&seen](const QString& line) { return seen.count(line); };
    const QString invalid = QString::number(int(db::EventCode::InvalidPin));
    QCOMPARE(count(invalid + QStringLiteral(" 1002 %1 0").arg(bob)), 1);
    QCOMPARE(count(invalid + QStringLiteral(" 1001 %1 0").arg(ann)), 1);
    QCOMPARE(count(invalid + QStringLiteral(" - 0 0")), 4);
    QCOMPARE(count(QStringLiteral("%1 1002 %2 0").arg(int(db::EventCode::AccessGranted)).arg(bob)), 1);
    QCOMPARE(count(QStringLiteral("%1 - 0 1").arg(int(db::EventCode::AlertEvent380))), 1);
    QCOMPARE(count(QStringLiteral("%1 - 0 0").arg(int(db::EventCode::AlertEvent380))), 2);
    QCOMPARE(count(QStringLiteral("%1 - 0 0").arg(int(db::EventCode::Event52))), 1);
    QCOMPARE(count(QStringLiteral("%1 - 0 0").arg(int(db::EventCode::Event53))), 1);
    // With the two unknown cards (one before the upload) and the refusal at C.
    QCOMPARE(seen.size(), 15);
}

// Reader A follows "Default kind and mode" with the copy it was made with
// (a keypad, "Card"); reader C has the same of its own. Setting the
// default mode to "Card + PIN" makes A ask Bob's PIN, once uploaded; C
// still opens to Carl's card alone.
void tst_BackendCardDecisions::readersOnTheDefaultsTakeAChangedDefaultOnceUploaded()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    const auto edit = [&](const QString& name, const std::function<void(db::Entity&)>& change) {
        auto entity = records.value(name)->clone();
        change(*entity);
        store->persist(entity->getType(), entity);
        records.insert(name, entity);
    };
    edit(QStringLiteral("Bob"), [](db::Entity& e) { static_cast<db::User&>(e).setPin(QStringLiteral("8086")); });
    for (const QString& name : {QStringLiteral("reader A"), QStringLiteral("reader C")}) {
        edit(name, [onDefaults = name.endsWith(QLatin1Char('A'))](db::Entity& e) {
            auto& reader = static_cast<db::Reader&>(e);
            reader.setDefaultReaderSettings(onDefaults);
            reader.setKind(db::ReaderKind::CardReaderKeyboard);
            reader.setMode(db::ReaderMode::Card);
        });
    }
    const int a = id(QStringLiteral("reader A")), c = id(QStringLiteral("reader C"));
    uploadMain();
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);

    BackendFixture::run(fixture->runtime().get<common::ISettingsService>()->setValues(
        {{db::SettingsDataKey::DefaultReaderMode, int(db::ReaderMode::CardPin)}},
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)),
        false));
    // The controller holds what it received until the upload.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);
    uploadMain();
    const auto held = simulator().configuration(serial);
    QVERIFY(held);
    QCOMPARE(held->readers.value(a).mode, int(db::ReaderMode::CardPin));
    QCOMPARE(held->readers.value(a).kind, int(db::ReaderKind::CardReaderKeyboard));
    QCOMPARE(held->readers.value(c).mode, int(db::ReaderMode::Card));

    const int bob = id(QStringLiteral("Bob"));
    const auto waiting = simulator().presentCard(serial, a, 1002);
    QCOMPARE(waiting->outcome, Outcome::WaitingForPin);
    QCOMPARE(waiting->userId, std::optional<int>(bob));
    const auto opened = simulator().enterPin(serial, a, QStringLiteral("8086"));
    QVERIFY(opened);
    QCOMPARE(opened->outcome, Outcome::Granted);
    QCOMPARE(opened->userId, std::optional<int>(bob));
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::Granted);
}

// Front and Back interlocked: the supercode waits for the other door to
// close like a card, the threatcode opens anyway.
void tst_BackendCardDecisions::theThreatcodeAloneOverrulesTheInterlock()
{
    ControllerConfiguration held = heldFixture();
    held.interlockAreas.insert(1, {true, {Front, Back}});
    held.threatcode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("1111111"));
    held.supercode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("2222222"));
    const int keyboard = int(db::ReaderKind::CardReaderKeyboard);
    held.readers = {{A, {keyboard, 0, true, true}}, {C, {keyboard, 0, true, true}}};
    backend::DoorRuleStates rules;
    rules.received(held);
    const QDateTime time = at(0, 9);
    const auto enter = [&](int reader, const QString& code, int second) {
        auto decision = *AccessDecider::decideCode(&held, {}, reader, code);
        rules.judge(held, decision, reader, time.addSecs(second), [](int) { return false; });
        return decision.outcome;
    };
    QCOMPARE(enter(A, QStringLiteral("2222222"), 0), Outcome::SupercodeOpened);
    QCOMPARE(enter(C, QStringLiteral("2222222"), 1), Outcome::InterlockDoorOpen);
    QCOMPARE(enter(C, QStringLiteral("1111111"), 1), Outcome::ThreatcodeOpened);
    QCOMPARE(enter(A, QStringLiteral("2222222"), 2), Outcome::InterlockDoorOpen);
    // Once both stood open their time, the supercode opens again.
    QCOMPARE(enter(A, QStringLiteral("2222222"), 60), Outcome::SupercodeOpened);
}

ControllerConfiguration tst_BackendCardDecisions::mainWithSupercode() const
{
    ControllerConfiguration held =
        backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main")));
    held.supercode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("2222222"));
    for (const QString& reader : {QStringLiteral("reader A"), QStringLiteral("reader C")})
        held.readers[id(reader)] = {int(db::ReaderKind::CardReaderKeyboard), int(db::ReaderMode::Card), false, true};
    return held;
}

void tst_BackendCardDecisions::keepFrontOpen(const QString& serial)
{
    const int front = id(QStringLiteral("Front"));
    simulator().configureController(
        {serial, {{front, {{id(QStringLiteral("reader A")), id(QStringLiteral("reader B"))}, Operation::Controlled}}}});
    using Command = backend::DeviceGateway::DoorCommand;
    QCOMPARE(int(simulator().sendDoorCommand({serial, front, Command::OpenPermanently, {}}).operation),
             int(Operation::Open));
}

QStringList tst_BackendCardDecisions::storedEvents() const
{
    QMap<int, QString> byId;
    for (const auto& entity : store->getAll(db::EntityType::Event, common::EntityQueryMethod::Current)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        byId.insert(event->getId(),
                    QStringLiteral("%1 %2 %3 %4")
                        .arg(int(event->getCode()))
                        .arg(event->getReaderId().value_or(0))
                        .arg(event->getUserId().value_or(0))
                        .arg(event->getCardNumber().value_or(QStringLiteral("-"))));
    }
    return byId.values();
}

// Monday 09:00: Back runs in normal operation, Front is held open. The
// supercode opens Back as the supercode; at Front it is a passage at an open
// door, as a card's there is.
void tst_BackendCardDecisions::theSupercodeAtADoorKeptOpenIsAGrantAtAnOpenDoor()
{
    const QString serial = QStringLiteral("S-100");
    uploadTo(serial, mainWithSupercode());
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    keepFrontOpen(serial);
    const int a = id(QStringLiteral("reader A")), c = id(QStringLiteral("reader C"));
    const auto atFront = simulator().enterPin(serial, a, QStringLiteral("2222222"));
    QVERIFY(atFront);
    QCOMPARE(atFront->outcome, Outcome::GrantedDoorOpen);
    QCOMPARE(atFront->doorId, id(QStringLiteral("Front")));
    QCOMPARE(simulator().enterPin(serial, c, QStringLiteral("2222222"))->outcome, Outcome::SupercodeOpened);
    QCOMPARE(storedEvents(),
             (QStringList{QStringLiteral("%1 %2 0 -").arg(int(db::EventCode::AccessGrantedDoorOpen)).arg(a),
                          QStringLiteral("%1 %2 0 -").arg(int(db::EventCode::Event52)).arg(c)}));
}

// Reader A picks every granted passage for a check that blocks it until AUX
// input 1 releases it. Bob is picked, Ann waits; the supercode names nobody
// to check, so at Front held open it still opens.
void tst_BackendCardDecisions::aCodeNamingNobodyPassesABlockingBagCheck()
{
    const QString serial = QStringLiteral("S-100");
    ControllerConfiguration held = mainWithSupercode();
    const int a = id(QStringLiteral("reader A"));
    ControllerConfiguration::BagcheckLocation location;
    location.readers = {a};
    location.control = int(db::BagcheckConfigControl::Blocking);
    location.defaultPermille = 1000;
    location.releaseInput = int(db::AuxInputValue::AuxInput1);
    held.bagchecks.insert(1, location);
    uploadTo(serial, held);
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    const int ann = id(QStringLiteral("Ann")), bob = id(QStringLiteral("Bob"));
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::GrantedBagcheck);
    keepFrontOpen(serial);
    QCOMPARE(simulator().presentCard(serial, a, 1001)->outcome, Outcome::BagcheckInProgress);
    const auto code = simulator().enterPin(serial, a, QStringLiteral("2222222"));
    QVERIFY(code);
    QCOMPARE(code->outcome, Outcome::GrantedDoorOpen);
    QCOMPARE(code->userId, std::optional<int>());
    QCOMPARE(storedEvents(),
             (QStringList{QStringLiteral("%1 %2 %3 1002").arg(int(db::EventCode::Event44)).arg(a).arg(bob),
                          QStringLiteral("%1 %2 %3 1001").arg(int(db::EventCode::Event386)).arg(a).arg(ann),
                          QStringLiteral("%1 %2 0 -").arg(int(db::EventCode::AccessGrantedDoorOpen)).arg(a)}));
}

// A configuration without an anti-passback area forgets who was inside it,
// so that one received again under its id starts empty; the areas it still
// holds keep who is inside them.
void tst_BackendCardDecisions::anAreaNoLongerHeldForgetsWhoWasInside()
{
    ControllerConfiguration both = heldFixture();
    both.antiPassback = ControllerConfiguration::AntiPassback{int(db::AntiPassbackConfigMode::Block), 0, false};
    const int in = int(db::ACUAntiPassbackAreaReadersRelationDirection::In);
    both.antiPassbackAreas.insert(7, {true, {{A, in}}, false, 0, 0, false, {}});
    both.antiPassbackAreas.insert(8, {true, {{B, in}}, false, 0, 0, false, {}});
    ControllerConfiguration eightOnly = both;
    eightOnly.antiPassbackAreas.remove(7);
    backend::DoorRuleStates rules;
    int second = 0;
    const auto present = [&](const ControllerConfiguration& held, int reader, quint64 card) {
        const QDateTime time = at(0, 9, 0, ++second);
        const AccessDecider::DoorState door{AccessDecider::scheduledOperation(held, Front, time), false, Front};
        auto decision = AccessDecider::decide(&held, door, reader, card, time);
        rules.judge(held, decision, reader, time, [](int) { return false; });
        return decision.outcome;
    };
    rules.received(both);
    QCOMPARE(present(both, A, 1001), Outcome::Granted);
    QCOMPARE(present(both, B, 1002), Outcome::Granted);
    QCOMPARE(present(both, A, 1001), Outcome::AntiPassbackViolation);
    rules.received(eightOnly);
    rules.received(both);
    QCOMPARE(present(both, A, 1001), Outcome::Granted);
    QCOMPARE(present(both, B, 1002), Outcome::AntiPassbackViolation);
}

void tst_BackendCardDecisions::onlyTheThreatcodeStandsInForThePinAfterACard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("the holder's PIN") << QStringLiteral("8086") << Outcome::Granted;
    QTest::newRow("the threatcode opens, naming the holder") << QStringLiteral("1111111") << Outcome::ThreatcodeOpened;
    // The supercode opens only typed alone, never as a holder's PIN.
    QTest::newRow("the supercode is a wrong PIN") << QStringLiteral("2222222") << Outcome::InvalidPin;
    QTest::newRow("other digits") << QStringLiteral("3333333") << Outcome::InvalidPin;
}

// Bob's card at A, which asks the PIN after it and takes both codes.
void tst_BackendCardDecisions::onlyTheThreatcodeStandsInForThePinAfterACard()
{
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    ControllerConfiguration held = heldFixture();
    held.threatcode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("1111111"));
    held.supercode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("2222222"));
    held.users[Bob].pin = ControllerConfiguration::pinDigest(held.pinSalt, Bob, QStringLiteral("8086"));
    held.readers = {{A, {int(db::ReaderKind::CardReaderKeyboard), int(db::ReaderMode::CardPin), true, true}}};
    const auto decision = AccessDecider::decideCardPin(&held, {}, A, 1002, typed, at(0, 9));
    QCOMPARE(decision.outcome, outcome);
    QCOMPARE(decision.userId, std::optional<int>(Bob));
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
    const auto east = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::OffsetFromUTC, 2 * 3600);
    };
    const auto local = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
    };
    // 2024-01-01 was a Monday, 1969-12-29 too.
    QTest::newRow("utc monday evening") << utc(2024, 1, 1, 22, 0) << true;
    QTest::newRow("utc monday afternoon") << utc(2024, 1, 1, 21, 59) << false;
    QTest::newRow("utc tuesday small hours") << utc(2024, 1, 2, 1, 59) << true;
    QTest::newRow("utc tuesday after the range") << utc(2024, 1, 2, 2, 0) << false;
    QTest::newRow("utc sunday small hours") << utc(2023, 12, 31, 1, 0) << false;
    QTest::newRow("offset monday evening") << east(2024, 1, 1, 23, 30) << true;
    QTest::newRow("offset tuesday small hours") << east(2024, 1, 2, 0, 30) << true;
    QTest::newRow("offset sunday evening") << east(2023, 12, 31, 23, 0) << false;
    QTest::newRow("local monday evening") << local(2024, 1, 1, 22, 30) << true;
    QTest::newRow("local wednesday small hours") << local(2024, 1, 3, 1, 0) << false;
    QTest::newRow("before 1970 monday evening") << utc(1969, 12, 29, 23, 0) << true;
    QTest::newRow("before 1970 tuesday small hours") << utc(1969, 12, 30, 0, 1) << true;
    QTest::newRow("before 1970 wednesday small hours") << utc(1969, 12, 31, 0, 1) << false;
}

void tst_BackendCardDecisions::schedulesReadTheSameDayAndMinuteInEveryTimeSpec()
{
    QFETCH(QDateTime, time);
    QFETCH(bool, open);
    ControllerConfiguration held;
    held.doorProfiles.insert(
        7, {{ControllerConfiguration::Interval{1, QTime(22, 0), QTime(1, 59)}, db::DoorTimelineOperation::Open}});
    held.doors[1].profiles = {{7, QDateTime(), QDateTime()}};
    QCOMPARE(AccessDecider::scheduledOperation(held, 1, time) == db::DoorTimelineOperation::Open, open);
}

QTEST_GUILESS_MAIN(tst_BackendCardDecisions)
#include "tst_BackendCardDecisions.moc"
