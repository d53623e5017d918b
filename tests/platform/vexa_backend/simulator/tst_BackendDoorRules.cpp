// The simulated controllers enforce the door rules they received: only one
// door of an interlock area open at a time, anti-passback areas with their
// return check and exceptions, multicard locations, manager doors. The
// rules are stored as the pages save them and reach the controller through
// the upload service.
#include "BackendFixture.h"
#include "NamedRecords.h"

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleExceptionUser.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/MulticardRuleMandatoryUser.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using backend::AccessDecider;
using backend::ControllerConfiguration;
using db::HandleType;
using Outcome = AccessDecider::Outcome;

namespace {

// Used for the stored controller, the simulated device and the cards presented to it. The three
// have to agree, or an upload would not reach the device the tests question.
const QString serial = QStringLiteral("S-100");

} // namespace

// Records are addressed by the names they were stored under, through NamedRecords. Installation,
// device and rules are built anew before each test, so a test may change or remove rules freely.
// QObject has to stay the first base because moc requires it.
class tst_BackendDoorRules : public QObject, public NamedRecords
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theControllerReceivesItsRules();
    void interlockLetsOneDoorOpenAtATime();
    void antiPassbackBlocksTwiceAndTooSoon();
    void warningsAlertsAndResetsFollowTheUpload();
    void multicardOpensForEnoughMembers();
    void aManagerOpensTheDoorForOthers();

private:
    // Valid only between init and cleanup; outside of them there is no fixture to ask.
    backend::DeviceSimulator& simulator() const { return *fixture->runtime().simulator(); }
    // Main (S-100): Front (A in, B out) and Back (C in) interlocked; the
    // area "Hall" (A in, B out; return within 60 s blocked; Dora excepted)
    // under Block; Side (E) a multicard location for two of "Staff", Eve
    // excepted; Managed (F) "Manager -> Open" all week, Ann managing.
    // Ann, Bob, Carl, Dora and Eve (cards 1001-1005) in "Staff", which may
    // pass every reader always.
    void storeInstallation();
    void uploadMain();
    // The card at the reader, then the clock moves on.
    void expect(const char* reader, quint64 card, Outcome outcome, qint64 thenMs = 5000);

    std::unique_ptr<BackendFixture> fixture;
};

// The order matters: the backend runs before its store is used, the installation is stored before
// it is uploaded, and the device exists before the upload that is to reach it.
void tst_BackendDoorRules::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    use(*fixture->runtime().store());
    storeInstallation();
    // The device starts with nothing but its serial. Doors, cards and rules come to it by the
    // upload, so the tests see what was transferred and not what was set up by hand.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    uploadMain();
}

// The named records let go of the store first, because the fixture that is destroyed next owns the
// runtime the store came from.
void tst_BackendDoorRules::cleanup()
{
    forget();
    fixture.reset();
}

void tst_BackendDoorRules::storeInstallation()
{
    // Returns a setter that fits any record with a setName. The name is captured by value, since
    // the setter outlives the argument it was made from.
    const auto named = [](const QString& name) { return [name](auto& e) { e.setName(name); }; };
    stored<db::ACU>(QStringLiteral("Main"), [](db::ACU& a) {
        a.setName(QStringLiteral("Main"));
        a.setSerial(serial);
    });
    // Front is the only door with two readers, A for going in and B for coming out. The other
    // doors have a single reader leading in.
    const QList<QPair<QString, QString>> readers{
        {"A", "Front"}, {"B", "Front"}, {"C", "Back"}, {"E", "Side"}, {"F", "Managed"}};
    for (const QString& door : QStringList{"Front", "Back", "Side", "Managed"})
        stored<db::Door>(door, named(door));
    for (const auto& [reader, door] : readers) {
        stored<db::Reader>(reader, [&](db::Reader& r) { r.setDerivedName(reader); });
        // The direction belongs to the link between door and reader, not to the reader, so each
        // pair gets its own relation object.
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(reader == QLatin1String("B") ? db::DoorReaderRelationDirection::Out
                                                             : db::DoorReaderRelationDirection::In);
        link(HandleType::ReaderACURelation_ReadersHandle, QStringLiteral("Main"), reader);
        link(HandleType::DoorReaderRelation_ReadersHandle, door, reader, direction);
    }
    // Everyone in "Staff" may pass every reader at any time.
    stored<db::TimeProfile>(QStringLiteral("Always"), named(QStringLiteral("Always")));
    // 127 has its seven lowest bits set, one for each day of the week.
    stored<db::TimelineGroup>(QStringLiteral("every day"),
                              [](db::TimelineGroup& g) { g.setWeekdays(db::WeekdayType(127)); });
    stored<db::AccessTimeline>(QStringLiteral("all day"), [](db::AccessTimeline& t) {
        t.setStartTime(QTime(0, 0));
        t.setEndTime(QTime(23, 59));
    });
    link(HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle, QStringLiteral("Always"),
         QStringLiteral("every day"));
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, QStringLiteral("every day"),
         QStringLiteral("all day"));
    stored<db::AccessGroup>(QStringLiteral("Staff"), named(QStringLiteral("Staff")));
    for (const auto& reader : readers) {
        // A privilege joins three things: who, at which reader and when. Each reader gets its own,
        // linked to the group, the reader and the time profile.
        const QString privilege = QStringLiteral("right at ") + reader.first;
        stored<db::AccessPrivilege>(privilege);
        link(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, QStringLiteral("Staff"), privilege);
        link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, reader.first, privilege);
        link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, QStringLiteral("Always"), privilege);
    }
    // The numbers follow the order of the names: Ann 1001, Bob 1002, Carl 1003, Dora 1004, Eve
    // 1005. The tests use the bare numbers, so a name put in between would shift the cards behind
    // it.
    int number = 1001;
    for (const QString& name : QStringList{"Ann", "Bob", "Carl", "Dora", "Eve"}) {
        stored<db::User>(name, [&name](db::User& u) { u.setDisplayName(name); });
        const QString card = QString::number(number++);
        stored<db::Card>(card, [&card](db::Card& c) { c.setNumber(card); });
        // The state of a card is a record of its own, linked to the card.
        stored<db::CardStatus>(card + QStringLiteral(" status"),
                               [](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, name, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, card + QStringLiteral(" status"));
        link(HandleType::AccessGroupUserRelation_UsersHandle, QStringLiteral("Staff"), name);
    }

    stored<db::InterlockConfig>(QStringLiteral("Lock"), named(QStringLiteral("Lock")));
    link(HandleType::ACUInterlockConfigRelation_InterlockConfigsHandle, QStringLiteral("Main"), QStringLiteral("Lock"));
    // Front and Back share the interlock. Side and Managed stay out of it, so the multicard and
    // manager tests are not held up by an open door.
    for (const QString& door : QStringList{"Front", "Back"})
        link(HandleType::InterlockConfigDoorsRelation_DoorsHandle, QStringLiteral("Lock"), door);

    stored<db::AntiPassbackConfig>(QStringLiteral("APB"), [](db::AntiPassbackConfig& c) {
        c.setName(QStringLiteral("Main APB config"));
        c.setMode(db::AntiPassbackConfigMode::Block);
        c.setHoldUpDelay(10);
    });
    link(HandleType::ACUAntiPassbackConfigRelation_AntiPassbackConfigHandle, QStringLiteral("Main"),
         QStringLiteral("APB"));
    // Holds a prevention mode of its own, besides the mode of the controller's configuration
    // above. A test that wants warnings instead of refusals has to change both.
    stored<db::AntiPassbackAreaACU>(QStringLiteral("Hall"), [](db::AntiPassbackAreaACU& a) {
        a.setName(QStringLiteral("Hall"));
        a.setPreventSoonReturning(true);
        a.setSoonReturningTime(60);
        a.setPreventionMode(db::AntiPassbackAreaAbstractPreventionMode::Block);
    });
    auto group = std::make_shared<db::ACUAntiPassbackAreaRelation>();
    group->setGroup(1);
    link(HandleType::ACUAntiPassbackAreaRelation_AntiPassbackAreasHandle, QStringLiteral("Main"),
         QStringLiteral("Hall"), group);
    // The area keeps its own directions, apart from those of the door. They arrive at the
    // controller as 1 for A and -1 for B.
    for (const char* reader : {"A", "B"}) {
        auto direction = std::make_shared<db::ACUAntiPassbackAreaReadersRelation>();
        direction->setDirection(QLatin1String(reader) == QLatin1String("A")
                                    ? db::ACUAntiPassbackAreaReadersRelationDirection::In
                                    : db::ACUAntiPassbackAreaReadersRelationDirection::Out);
        link(HandleType::ACUAntiPassbackAreaReadersRelation_ReadersHandle, QStringLiteral("Hall"), reader, direction);
    }
    // An exception is a rule without content. Its two links give it meaning: one to the area it
    // belongs to, one to the user it lets through.
    stored<db::APBRuleExceptionUser>(QStringLiteral("Dora passes"));
    link(HandleType::AntiPassbackAreaRulesRelation_RulesHandle, QStringLiteral("Hall"), QStringLiteral("Dora passes"));
    link(HandleType::APBExceptionUserRulesRelation_UserHandle, QStringLiteral("Dora passes"), QStringLiteral("Dora"));

    stored<db::MulticardConfig>(QStringLiteral("Two"), named(QStringLiteral("Two")));
    // Any two different members of Staff will do. Eve is in Staff as well, but her own exception
    // lets her in alone.
    stored<db::MulticardRuleGroupMinimum>(QStringLiteral("two of Staff"), [](db::MulticardRuleGroupMinimum& r) {
        r.setName(QStringLiteral("two of Staff"));
        r.setMinimum(2);
    });
    stored<db::MulticardRuleExceptionUser>(QStringLiteral("Eve alone"));
    link(HandleType::MulticardConfigReaderRelation_ReaderHandle, QStringLiteral("Two"), QStringLiteral("E"));
    for (const char* rule : {"two of Staff", "Eve alone"})
        link(HandleType::MulticardConfigRulesRelation_RulesHandle, QStringLiteral("Two"), rule);
    link(HandleType::MulticardGroupRulesRelation_GroupsHandle, QStringLiteral("two of Staff"), QStringLiteral("Staff"));
    link(HandleType::MulticardExceptionUserRulesRelation_UserHandle, QStringLiteral("Eve alone"),
         QStringLiteral("Eve"));

    // Makes Managed a manager door: the profile leads to the days, the days to the time range, and
    // the range carries the operation.
    const QString profile = QStringLiteral("Manager first");
    stored<db::DoorProfile>(profile, named(profile));
    stored<db::TimelineGroup>(QStringLiteral("managed days"),
                              [](db::TimelineGroup& g) { g.setWeekdays(db::WeekdayType(127)); });
    stored<db::DoorTimeline>(QStringLiteral("manager open"), [](db::DoorTimeline& t) {
        t.setStartTime(QTime(0, 0));
        t.setEndTime(QTime(23, 59));
        t.setOperation(db::DoorTimelineOperation::ManagerOpen);
    });
    link(HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, profile, QStringLiteral("managed days"));
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, QStringLiteral("managed days"),
         QStringLiteral("manager open"));
    link(HandleType::DoorProfileDoorRelation_DoorsHandle, profile, QStringLiteral("Managed"));
    // Ann is the one user who can open this door for the others; without this link nobody could.
    link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, QStringLiteral("Managed"), QStringLiteral("Ann"));
}

// Through the upload service, as the upload page asks it.
void tst_BackendDoorRules::uploadMain()
{
    // Logs in anew for each upload. The tests present cards right after this returns, so the new
    // rules must have arrived by then.
    fixture->upload(
        {id(QStringLiteral("Main"))},
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)));
}

void tst_BackendDoorRules::theControllerReceivesItsRules()
{
    using Config = ControllerConfiguration;
    // A copy, kept to the end of the test to show that later changes in the store do not reach the
    // device by themselves.
    const Config held = *simulator().configuration(serial);
    const int a = id(QStringLiteral("A")), b = id(QStringLiteral("B")), e = id(QStringLiteral("E"));
    // The inner parentheses are needed: the preprocessor would otherwise split the macro's
    // argument at the commas between the braces.
    QVERIFY(held.interlockAreas == (QMap<int, Config::InterlockArea>{{id("Lock"), {true, {id("Front"), id("Back")}}}}));
    QVERIFY(held.antiPassback == (Config::AntiPassback{int(db::AntiPassbackConfigMode::Block), 10, false}));
    const Config::AntiPassbackArea hall{true, {{a, 1}, {b, -1}}, true, 60, 1, false, {id("Dora")}};
    // On a mismatch the message shows the areas as the controller holds them, in JSON, since the
    // comparison alone would not tell which field differs.
    QVERIFY2(held.antiPassbackAreas == (QMap<int, Config::AntiPassbackArea>{{id("Hall"), hall}}),
             QJsonDocument(held.toJson().value(QStringLiteral("antiPassbackAreas")).toArray()).toJson().constData());
    QSet<int> staff;
    for (const char* name : {"Ann", "Bob", "Carl", "Dora", "Eve"})
        staff.insert(id(QLatin1String(name)));
    const Config::MulticardLocation two{true, {e}, {{2, staff}}, {}, {id("Eve")}};
    QVERIFY(held.multicard == (QMap<int, Config::MulticardLocation>{{id("Two"), two}}));
    // The stored door names no opening time, so this is the value it gets without one. The times
    // in the interlock test are built on these 3 seconds.
    QCOMPARE(held.doors.value(id("Front")).openMs, 3000);
    // The configuration must survive being written as JSON and read back without losing a field.
    QVERIFY(Config::fromJson(held.toJson()) == held);

    // A zone stands for the readers leading into it; a group exception for its users.
    stored<db::AccessZone>(QStringLiteral("Yard"), [](db::AccessZone& z) { z.setName(QStringLiteral("Yard")); });
    auto inwards = std::make_shared<db::ZoneDoorRelation>();
    inwards->setDirection(db::ZoneDoorRelationDirection(1));
    link(HandleType::ZoneDoorRelation_DoorsHandle, QStringLiteral("Yard"), QStringLiteral("Front"), inwards);
    stored<db::MulticardConfig>(QStringLiteral("Yard rule"));
    link(HandleType::MulticardConfigZoneRelation_ZoneHandle, QStringLiteral("Yard rule"), QStringLiteral("Yard"));
    stored<db::APBRuleExceptionGroup>(QStringLiteral("Staff passes"));
    link(HandleType::AntiPassbackAreaRulesRelation_RulesHandle, QStringLiteral("Hall"), QStringLiteral("Staff passes"));
    link(HandleType::APBExceptionGroupRulesRelation_GroupHandle, QStringLiteral("Staff passes"),
         QStringLiteral("Staff"));
    // Reads the rules straight from the store, without an upload, so the device still holds what
    // it had.
    const Config read = backend::ControllerConfigurationReader(fixture->runtime().store()).read(id("Main"));
    // Front has two readers, but only A leads into the zone; B leads out and must not become part
    // of the location.
    QCOMPARE(read.multicard.value(id("Yard rule")).readers, QSet<int>{a});
    // Dora is excepted twice now, by name and as a member of Staff. The result is a set, so she is
    // in it once.
    QCOMPARE(read.antiPassbackAreas.value(id("Hall")).exceptions, staff);
    // Not received yet.
    QVERIFY(*simulator().configuration(serial) == held);
}

// Follows Front and Back through their 3 second openings. Front opens at 0, so Back is refused at
// 1000 and 2999 ms and opens at 3000: at the exact end of the time a door counts as closed.
void tst_BackendDoorRules::interlockLetsOneDoorOpenAtATime()
{
    expect("A", 1002, Outcome::Granted, 1000);
    expect("C", 1003, Outcome::InterlockDoorOpen, 1999); // Front opened 1 s ago for 3 s
    expect("C", 1003, Outcome::InterlockDoorOpen, 1);
    expect("C", 1003, Outcome::Granted, 0);
    // Back opened at 3 s and keeps Bob in until 6 s. The refused try does not count as leaving, or
    // the anti-passback area would refuse him at B the next time.
    expect("B", 1002, Outcome::InterlockDoorOpen, 3000);
    expect("B", 1002, Outcome::Granted, 3000);
    // Disabled, the area lets both open; once uploaded.
    auto lock = record<db::InterlockConfig>(QStringLiteral("Lock"));
    lock->setIsDisabled(true);
    store->update(db::EntityType::InterlockConfig, lock);
    expect("A", 1001, Outcome::Granted, 0);
    // The change is in the store but not in the controller, which goes on with the rules it
    // received. The 5 seconds let Front close before the upload.
    expect("C", 1003, Outcome::InterlockDoorOpen, 5000);
    uploadMain();
    // Dora and not Ann: Ann has gone in without coming out, and the anti-passback area would
    // refuse her a second entry. Dora is excepted from it.
    expect("A", 1004, Outcome::Granted, 0);
    expect("C", 1003, Outcome::Granted, 0);
}

// Bob's times: in at 0, refused at 5 s, out at 10 s, refused at 40 s, too soon at 45 s, in again
// at 75 s. The 60 seconds count from the granted leaving at 10 s; refused tries do not start them
// again.
void tst_BackendDoorRules::antiPassbackBlocksTwiceAndTooSoon()
{
    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // Created after the upload in init, so it counts just the events of the cards presented here.
    QSignalSpy announced(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);
    expect("A", 1002, Outcome::Granted);
    expect("A", 1002, Outcome::AntiPassbackViolation);
    expect("B", 1002, Outcome::Granted, 30000);
    expect("B", 1002, Outcome::AntiPassbackViolation);
    expect("A", 1002, Outcome::ReturnTooSoon, 30000); // 35 s after leaving
    expect("A", 1002, Outcome::Granted); // 65 s
    // The exception passes however often; others are not held by her.
    expect("A", 1004, Outcome::Granted);
    expect("A", 1004, Outcome::Granted);
    expect("B", 1003, Outcome::Granted); // first seen leaving: nothing known
    // Carl's first leaving was accepted without a known entry, but it was remembered: a second one
    // in the same direction is a violation.
    expect("B", 1003, Outcome::AntiPassbackViolation);

    // Ten cards were presented and each gave one announcement, refused or not.
    QCOMPARE(announced.size(), 10);
    // The second announcement is Bob's repeated entry. The signal carries a list of event ids, of
    // which the first is taken.
    const int refused = announced.at(1).at(0).value<QList<int>>().value(0);
    const auto event = std::dynamic_pointer_cast<db::Event>(
        store->getById(db::EntityType::Event, refused, common::EntityQueryMethod::Current));
    QVERIFY(event);
    QCOMPARE(int(event->getCode()), int(db::EventCode::AntiPassbackEvent230));
    // A refusal is not an alert by itself; the configuration has to ask for that, as the next test
    // does.
    QVERIFY(!event->getIsAlert());
    QCOMPARE(event->getUserId(), std::optional<int>(id("Bob")));
    QCOMPARE(event->getReaderId(), std::optional<int>(id("A")));

    // Reset all locations: nobody is known inside any more.
    const auto context =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    BackendFixture::run(fixture->runtime().get<common::IAdvancedControlAPIService>()->resetAllLocations(context));
    // Bob was inside, so without the reset this entry would be a violation. The one after it shows
    // that the reset cleared the places and not the rule.
    expect("A", 1002, Outcome::Granted);
    expect("A", 1002, Outcome::AntiPassbackViolation);
}

void tst_BackendDoorRules::warningsAlertsAndResetsFollowTheUpload()
{
    // Changes both modes in the store, for the configuration and for the area, and turns on the
    // alert in the configuration only.
    auto config = record<db::AntiPassbackConfig>(QStringLiteral("APB"));
    config->setMode(db::AntiPassbackConfigMode::WarningOnly);
    config->setAlertOnViolation(true);
    store->update(db::EntityType::AntiPassbackConfig, config);
    auto hall = record<db::AntiPassbackAreaACU>(QStringLiteral("Hall"));
    hall->setPreventionMode(db::AntiPassbackAreaAbstractPreventionMode::WarningOnly);
    store->update(db::EntityType::AntiPassbackAreaACU, hall);
    expect("A", 1001, Outcome::Granted);
    // The first entry puts Ann inside and the second is still blocked. That she is inside is what
    // the warnings after the upload start from.
    expect("A", 1001, Outcome::AntiPassbackViolation); // the old rules until uploaded
    uploadMain();
    // What the controller knew survives the upload of the same area.
    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    QSignalSpy announced(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);
    // Ann has been inside since before the upload. Under the new mode the door opens for her all
    // the same, with a warning.
    expect("A", 1001, Outcome::GrantedAntiPassbackWarning);
    expect("B", 1001, Outcome::Granted);
    // Five seconds after leaving, well within the 60, so the early return gives its own warning.
    expect("A", 1001, Outcome::GrantedReturnWarning);
    QCOMPARE(announced.size(), 3);
    QList<std::pair<int, bool>> got;
    for (const auto& signal : announced) {
        const auto event = std::dynamic_pointer_cast<db::Event>(store->getById(
            db::EntityType::Event, signal.at(0).value<QList<int>>().value(0), common::EntityQueryMethod::Current));
        QVERIFY(event);
        // Code and alert are gathered as pairs, so that one comparison covers the three events in
        // their order.
        got << std::pair(int(event->getCode()), event->getIsAlert());
    }
    // The warned grants are valid reads; the area's own alert is off.
    const QList<std::pair<int, bool>> want{{int(db::EventCode::Event42), true},
                                           {int(db::EventCode::AccessGranted), false},
                                           {int(db::EventCode::Event43), false}};
    QVERIFY(got == want);

    // An area removed from the controller takes its states with it.
    store->remove(db::EntityType::AntiPassbackAreaACU, hall);
    uploadMain();
    QVERIFY(simulator().configuration(serial)->antiPassbackAreas.isEmpty());
    // Twice in at the same reader without even a warning: with the area gone there is nothing left
    // to compare with.
    expect("A", 1001, Outcome::Granted);
    expect("A", 1001, Outcome::Granted);
}

void tst_BackendDoorRules::multicardOpensForEnoughMembers()
{
    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    QSignalSpy announced(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived);
    expect("E", 1001, Outcome::MulticardWaiting, 10000);
    expect("E", 1002, Outcome::MulticardWaiting, 9999); // Ann's card is 10 s old: gone
    expect("E", 1002, Outcome::MulticardWaiting, 0); // the same member twice counts once
    expect("E", 1003, Outcome::Granted, 0);
    expect("E", 1003, Outcome::MulticardWaiting, 0); // the opening used them up
    // Carl's card is still waiting at this moment. Eve does not need it and is let in on her own
    // card.
    expect("E", 1005, Outcome::Granted, 0); // the exception alone
    QCOMPARE(announced.size(), 6);
    const auto event = std::dynamic_pointer_cast<db::Event>(store->getById(
        db::EntityType::Event, announced.at(0).at(0).value<QList<int>>().value(0), common::EntityQueryMethod::Current));
    QVERIFY(event);
    QCOMPARE(int(event->getCode()), int(db::EventCode::Event382));

    // A mandatory user must be among them; someone of no rule is refused.
    stored<db::MulticardRuleMandatoryUser>(QStringLiteral("Ann must"));
    // The new rule adds to the minimum and does not replace it: two of Staff are still needed, and
    // one of those present must be Ann.
    link(HandleType::MulticardConfigRulesRelation_RulesHandle, QStringLiteral("Two"), QStringLiteral("Ann must"));
    link(HandleType::MulticardMandatoryUserRulesRelation_UserHandle, QStringLiteral("Ann must"), QStringLiteral("Ann"));
    // Sam gets his right at E directly and not through Staff. He may use the reader, but none of
    // the location's rules knows him.
    stored<db::User>(QStringLiteral("Sam"), [](db::User& u) { u.setDisplayName(QStringLiteral("Sam")); });
    stored<db::Card>(QStringLiteral("1009"), [](db::Card& c) { c.setNumber(QStringLiteral("1009")); });
    link(HandleType::CardUserRelation_CardsHandle, QStringLiteral("Sam"), QStringLiteral("1009"));
    stored<db::AccessPrivilege>(QStringLiteral("Sam at E"));
    link(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, QStringLiteral("Sam"), QStringLiteral("Sam at E"));
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, QStringLiteral("E"), QStringLiteral("Sam at E"));
    link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, QStringLiteral("Always"),
         QStringLiteral("Sam at E"));
    uploadMain();
    expect("E", 1002, Outcome::MulticardWaiting, 0);
    // Bob and Carl are two members, which was enough before. They still wait, because Ann is
    // missing.
    expect("E", 1003, Outcome::MulticardWaiting, 0);
    expect("E", 1009, Outcome::MulticardNotMember, 0);
    // Sam's refusal in between did not discard the waiting cards, so Ann's card completes them and
    // the door opens.
    expect("E", 1001, Outcome::Granted, 0);
}

// Bob is turned away while no manager has come. Ann's card opens the door for the rest of the
// range, and after that Bob finds it open.
void tst_BackendDoorRules::aManagerOpensTheDoorForOthers()
{
    expect("F", 1002, Outcome::ManagersOnly, 1000);
    expect("F", 1001, Outcome::Granted, 1000);
    expect("F", 1002, Outcome::GrantedDoorOpen, 1000);
    // The range ends at midnight: managers only again the next day.
    fixture->advance(fixture->now().msecsTo(QDateTime(fixture->now().date().addDays(1), QTime(0, 0, 30), Qt::UTC)));
    // Half a minute into the next day a new range is running, and it needs its own manager: Ann's
    // card of the day before no longer helps Carl.
    expect("F", 1003, Outcome::ManagersOnly);
}

// Presents one card, checks the decision and then moves the clock, so thenMs is the gap before the
// next card; 0 keeps both at the same instant.
void tst_BackendDoorRules::expect(const char* reader, quint64 card, Outcome outcome, qint64 thenMs)
{
    const auto decision = simulator().presentCard(serial, id(QLatin1String(reader)), card);
    QVERIFY(decision);
    // A mismatch returns from this helper and not from the test, and skips the advance below.
    // Later expectations then run at the wrong time, so only the first message counts.
    QVERIFY2(decision->outcome == outcome,
             qPrintable(QStringLiteral("%1 at %2: %3").arg(card).arg(reader).arg(int(decision->outcome))));
    fixture->advance(thenMs);
}

// Runs on a QCoreApplication, so no display or platform plugin is needed.
QTEST_GUILESS_MAIN(tst_BackendDoorRules)
#include "tst_BackendDoorRules.moc"
