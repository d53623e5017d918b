/*
 * Builds two separate sets of test data for card decisions: a controller configuration written out
 * by hand, and an installation stored as linked records in a running backend. begin() must come
 * first, since it starts the backend and hands its store over before storeInstallation() fills it;
 * end() lets go in the reverse order. uploadTo() gives a hand-built configuration straight to a
 * simulated controller, while uploadMain() goes through the backend for the stored Main. The two
 * sets reuse card numbers for different holders: 1003 belongs to Idle in one and to Carl in the
 * other.
 */
#include "CardDecisionFixture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using backend::ControllerConfiguration;
using db::HandleType;
using Operation = db::DoorTimelineOperation;

namespace carddecisions {

// Day 0 is Monday 1 January 2024, so at(7, 0) falls on the next Monday, and days 5 and 6 are the
// Saturday and Sunday that the door profiles below single out. UTC keeps the result independent of
// the machine's time zone.
QDateTime at(int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2024, 1, 1).addDays(day), QTime(hour, minute, second), Qt::UTC);
}

// The end is written as the last minute, in the same way as office hours end at 16:59.
ControllerConfiguration::Interval always(int days)
{
    return {days, QTime(0, 0), QTime(23, 59)};
}

ControllerConfiguration heldFixture()
{
    using Config = ControllerConfiguration;
    Config held;
    const QDateTime none;
    // Idle differs from Ann and Bob by the false flag. Gone's second date is one second before
    // midnight of day 0, so any time from day 0 on lies after it.
    held.users = {{Ann, {}},
                  {Bob, {}},
                  {Idle, {none, none, false}},
                  {Gone, {none, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59), Qt::UTC), true}}};
    // 1003 and 1004 are active, so what sets them apart is their user. 1002, 1005, 1006 and 1007
    // are all Bob's, so there the card makes the difference: no status, Lost, a date on day 7, or
    // a date on day 0 at nine.
    held.cards = {{1001, {Ann, db::CardStatusState::Active, {}, {}}},
                  {1002, {Bob, std::nullopt, {}, {}}},
                  {1003, {Idle, db::CardStatusState::Active, {}, {}}},
                  {1004, {Gone, db::CardStatusState::Active, {}, {}}},
                  {1005, {Bob, db::CardStatusState::Lost, {}, {}}},
                  {1006, {Bob, db::CardStatusState::Active, at(7, 0), {}}},
                  {1007, {Bob, db::CardStatusState::Active, {}, at(0, 9)}}};
    // All four users get the same rights, so these cannot explain a different outcome between two
    // users. C and E are on door Back, yet no right names them.
    const QList<Config::Right> staff{{A, Office}, {B, AtWork}, {D, OffWork}};
    for (const int user : {Ann, Bob, Idle, Gone})
        held.rights.insert(user, staff);
    // AtWork and OffWork cover the same minutes of every day, so the hour cannot tell them apart;
    // their conditions are opposites.
    held.timeProfiles = {{Office, {{{Weekdays, QTime(8, 0), QTime(16, 59)}, 0, 0}}},
                         {AtWork, {{always(EveryDay), int(db::AccessTimelineCondition::IfAssignedToWork), 0}}},
                         {OffWork, {{always(EveryDay), int(db::AccessTimelineCondition::IfNotAssignedToWork), 1}}}};
    // Neither profile has an interval for Monday to Friday. On Saturday the operation changes at
    // noon: in profile 50, Open ends at 11:59 and ManagerControlled starts at 12:00.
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

void CardDecisionFixture::begin()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // storeInstallation() names no store itself, so the store has to be handed over before it
    // runs.
    use(*fixture->runtime().store());
    storeInstallation();
}

void CardDecisionFixture::end()
{
    // Comes before the reset because the store given to use() belongs to the fixture's runtime.
    forget();
    fixture.reset();
}

backend::DeviceSimulator& CardDecisionFixture::simulator() const
{
    return *fixture->runtime().simulator();
}

void CardDecisionFixture::storeInstallation()
{
    // The name is captured by value because the returned setter outlives the call that made it.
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
        // Even readers lead in and odd ones out, and the first two go to Front. For i = 3 this
        // gives reader D, Out, on Back.
        direction->setDirection(i % 2 ? db::DoorReaderRelationDirection::Out : db::DoorReaderRelationDirection::In);
        link(HandleType::ReaderACURelation_ReadersHandle, acu, reader);
        link(HandleType::DoorReaderRelation_ReadersHandle, i < 2 ? front : back, reader, direction);
        keep(name, reader);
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
    // Back is the one stored door with a profile; Front gets none.
    link(HandleType::DoorProfileDoorRelation_DoorsHandle, sundays, back);

    auto staff = stored<db::AccessGroup>(named(QStringLiteral("Staff")));
    auto privilege = stored<db::AccessPrivilege>();
    // A privilege is tied together by its links: who holds it (Staff), where it applies (reader A)
    // and when (office hours).
    link(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, staff, privilege);
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, record(QStringLiteral("reader A")), privilege);
    link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, office, privilege);
    int number = 1001;
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Carl")}) {
        auto user = stored<db::User>([&name](db::User& u) { u.setDisplayName(name); });
        auto card = stored<db::Card>([number](db::Card& c) { c.setNumber(QString::number(number)); });
        auto status = stored<db::CardStatus>([](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, user, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, status);
        // Carl stays out of Staff, so the privilege at reader A does not reach him through the
        // group.
        if (name != QLatin1String("Carl"))
            link(HandleType::AccessGroupUserRelation_UsersHandle, staff, user);
        keep(name, user);
        keep(QString::number(number), card);
        ++number;
    }
    link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, front, record(QStringLiteral("Ann")));
    auto yard = stored<db::AccessZone>(named(QStringLiteral("Yard")));
    // Carl's own privilege names the zone Yard instead of a reader, and Back is the door in that
    // zone.
    link(HandleType::ZoneDoorRelation_DoorsHandle, yard, back);
    auto carls = stored<db::AccessPrivilege>();
    link(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, record(QStringLiteral("Carl")), carls);
    link(HandleType::ZonePrivilegesRelation_AccessPrivilegesHandle, yard, carls);
    link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, office, carls);
    keep(QStringLiteral("Main"), acu);
    keep(QStringLiteral("Front"), front);
    keep(QStringLiteral("Back"), back);
    keep(QStringLiteral("Staff"), staff);
    keep(QStringLiteral("Office hours"), office);
    keep(QStringLiteral("Closed on Sundays"), sundays);
}

// Bypasses the stored installation: the device is known by its serial alone, and the configuration
// comes from the caller.
void CardDecisionFixture::uploadTo(const QString& serial, const ControllerConfiguration& held)
{
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    simulator().uploadConfiguration(serial, held, {});
    // The clock has to move on before the check, which compares the whole configuration. A failing
    // QVERIFY leaves only this helper, and the calling test runs on.
    fixture->advance(60000);
    QVERIFY(simulator().configuration(serial) == held);
}

void CardDecisionFixture::uploadMain(QStringList* names)
{
    // Days of the manual clock may have ended the first session.
    const QStringList heard = fixture->upload(
        {id(QStringLiteral("Main"))},
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)));
    // Callers that don't need the returned list may pass null; otherwise their list is replaced,
    // not extended.
    if (names)
        *names = heard;
}

} // namespace carddecisions
