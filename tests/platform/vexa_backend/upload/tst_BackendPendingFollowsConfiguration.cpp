// What waits to be uploaded follows what an upload sends: a change makes a
// controller wait exactly when the configuration read for it changes, but
// where the pending list leaves it out, or lists it, on purpose.
#include "BackendFixture.h"
#include "NamedRecords.h"

#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorAlertsMask.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using backend::ControllerConfiguration;
using db::EntityType;
using db::HandleType;
using Key = db::SettingsDataKey;
using ChangeFn = std::function<void(class tst_BackendPendingFollowsConfiguration&)>;

// QFETCH and addColumn pass a column's values by way of Qt's metatypes, so a function type must be
// declared to them before it can stand in the table. Each function takes the test object as its
// argument and works on the fixture that is there when its row runs.
Q_DECLARE_METATYPE(ChangeFn)

class tst_BackendPendingFollowsConfiguration : public QObject, public NamedRecords
{
    Q_OBJECT

public:
    // The starting values and the settings rows both come through here. Unlike the records,
    // settings are written through the runtime's settings service in the operator's context, not
    // as named records of the store.
    void setSettings(const QMap<Key, QVariant>& values)
    {
        BackendFixture::run(
            fixture->runtime().get<common::ISettingsService>()->setValues(values, fixture->operatorContext(), false));
    }
    // A privilege of the owner (a user or group) at the reader, in the profile when one is named.
    void grant(HandleType ownerHandle, const QString& owner, const QString& reader, const QString& profile = {})
    {
        // ownerHandle must fit the record that owner names: the group relation for "Staff", the
        // user relation for "Dan". The same privilege is then linked to the reader, so one record
        // joins both sides.
        auto privilege = stored<db::AccessPrivilege>();
        link(ownerHandle, record(owner), privilege);
        link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, record(reader), privilege);
        // Without a profile the privilege has no link to a time profile at all. Dan's right at C
        // is stored that way.
        if (!profile.isEmpty())
            link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, record(profile), privilege);
        // Rows find a privilege again by this name: granting "Staff" at "A" keeps it as "Staff at
        // A", which the row that moves the right to another profile asks for. A second grant of
        // the same owner at the same reader would use the same name.
        keep(owner + QStringLiteral(" at ") + reader, privilege);
    }

    // Made in init and dropped in cleanup, which Qt Test calls around every row, so what one row
    // changes does not reach the next.
    std::unique_ptr<BackendFixture> fixture;

private slots:
    void init();
    void cleanup();
    void aControllerWaitsWhenWhatItIsSentChanges_data();
    void aControllerWaitsWhenWhatItIsSentChanges();

private:
    // Main has Front (readers A, a keypad, and B) and Back (C and D, on
    // "Closed on Sundays", its own open time); Spare has Side (reader E).
    // "Staff" may pass A and E in "Office hours": Ann and Bob, with cards
    // 1001 and 1002; Dan may pass C, card 1004; Carl, card 1003, may pass
    // nowhere. Bob manages Front and Side. "Crew" gives the rights of Staff
    // to no one; "Visitors" gives none; "Nights" is no right's profile. The
    // keypad takes both codes, as the settings say.
    void storeInstallation();
    QHash<QString, ControllerConfiguration> configurations() const;
    backend::PendingChangeStore& pendingStore() const;
};

void tst_BackendPendingFollowsConfiguration::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The named records need a store before storeInstallation can make any, and the runtime has a
    // store to give only once the fixture has started. This fixes the order of the last four
    // steps.
    use(*fixture->runtime().store());
    storeInstallation();
}

void tst_BackendPendingFollowsConfiguration::cleanup()
{
    // The named records came from the store of the fixture's runtime, so they are let go before
    // the fixture itself.
    forget();
    fixture.reset();
}

// Builds from the bottom up, because link and record find their ends by name: controllers and
// doors come before readers, profiles and groups before the rights that use them, and cards after
// their users. The values are chosen so that a row's change reaches Main, Spare, both or neither;
// changing one here can alter what many rows expect.
void tst_BackendPendingFollowsConfiguration::storeInstallation()
{
    stored<db::ACU>(QStringLiteral("Main"), [](db::ACU& a) {
        a.setName(QStringLiteral("Main"));
        a.setSerial(QStringLiteral("S-100"));
    });
    stored<db::ACU>(QStringLiteral("Spare"), [](db::ACU& a) {
        a.setName(QStringLiteral("Spare"));
        a.setSerial(QStringLiteral("S-200"));
    });
    const auto door = [this](const QString& name, int relayDelay, bool defaultAlerts) {
        stored<db::Door>(name, [&](db::Door& d) {
            d.setName(name);
            d.setRelayDelay(relayDelay);
            d.setDefaultAlerts(defaultAlerts);
            // All three doors store the full mask, equal to the DefaultAlerts setting below. Front
            // is set to follow that setting, so a row that wants Front's own mask to count must
            // also turn its default alerts off.
            d.setAlertsMask(db::DoorAlertsMask(127));
        });
    };
    // With -1 Front has no open time of its own and takes the default one, while Back and Side
    // have 4000. That is why changing the RelayDelay setting is expected to change Main and not
    // Spare.
    door(QStringLiteral("Front"), -1, true);
    door(QStringLiteral("Back"), 4000, false);
    door(QStringLiteral("Side"), 4000, false);
    const auto reader = [this](const QString& name, const QString& acu, const QString& at, db::ReaderKind kind,
                               bool codesOnDefaults) {
        stored<db::Reader>(name, [&](db::Reader& r) {
            r.setDerivedName(name);
            r.setKind(kind);
            r.setMode(db::ReaderMode::Card);
            // Where this is true the reader takes from the settings whether codes are on. A and B
            // do, both on Main, so switching codes off by default changes Main alone; C, D and E
            // keep their own values.
            r.setDefaultThreatcodeEnabled(codesOnDefaults);
            r.setDefaultSupercodeEnabled(codesOnDefaults);
        });
        // A reader belongs to a controller and to a door through two separate links. The door
        // itself is never linked to a controller here, so Back counts as Main's by way of C and D.
        link(HandleType::ReaderACURelation_ReadersHandle, acu, name);
        link(HandleType::DoorReaderRelation_ReadersHandle, at, name);
    };
    const QString main = QStringLiteral("Main"), spare = QStringLiteral("Spare");
    reader(QStringLiteral("A"), main, QStringLiteral("Front"), db::ReaderKind::CardReaderKeyboard, true);
    reader(QStringLiteral("B"), main, QStringLiteral("Front"), db::ReaderKind::CardReader, true);
    reader(QStringLiteral("C"), main, QStringLiteral("Back"), db::ReaderKind::CardReader, false);
    reader(QStringLiteral("D"), main, QStringLiteral("Back"), db::ReaderKind::CardReader, false);
    reader(QStringLiteral("E"), spare, QStringLiteral("Side"), db::ReaderKind::CardReader, false);
    // From here B takes its kind and mode from the settings. It is the one reader that does, which
    // makes the rows on the default kind and mode change Main. Its own values equal the settings,
    // so this edit alters nothing it does at the start.
    edit<db::Reader>(QStringLiteral("B"), [](db::Reader& r) { r.setDefaultReaderSettings(true); });
    // Every value here differs from the one a row later sets for the same key, so each of those
    // rows makes a real change. DefaultReaderMode, for example, starts as Card and its row sets
    // CardPin.
    setSettings({{Key::Threatcode, QStringLiteral("13579246")},
                 {Key::Supercode, QStringLiteral("24681357")},
                 {Key::ThreatcodeEnabled, true},
                 {Key::SupercodeEnabled, true},
                 {Key::DefaultAlerts, 127},
                 {Key::DefaultReaderKind, int(db::ReaderKind::CardReader)},
                 {Key::DefaultReaderMode, int(db::ReaderMode::Card)}});

    const auto profile = [this](const QString& name, int number, const QTime& end) {
        stored<db::TimeProfile>(name, [&](db::TimeProfile& p) {
            p.setName(name);
            p.setNumber(number);
        });
        auto days = stored<db::TimelineGroup>([](db::TimelineGroup& g) {
            g.setNumber(1);
            // The bits add up to 31, five days of the week, and leave out the 64 that the profile
            // closed on Sundays uses further down.
            g.setWeekdays(db::WeekdayType(1 | 2 | 4 | 8 | 16));
        });
        auto hours = stored<db::AccessTimeline>([&](db::AccessTimeline& t) {
            t.setStartTime(QTime(8, 0));
            t.setEndTime(end);
        });
        link(HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle, record(name), days);
        link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, days, hours);
        // The timeline's name is the profile's with " hours" added, so that of "Office hours" is
        // "Office hours hours". The rows that move an end time look it up under exactly this name;
        // the day group is not kept, as no row changes it.
        keep(name + QStringLiteral(" hours"), hours);
    };
    profile(QStringLiteral("Office hours"), 10, QTime(16, 59));
    // Stored like the profile above but used by no privilege at first. One row edits it to show
    // that nothing is sent for it, another moves a right of Staff into it.
    profile(QStringLiteral("Nights"), 11, QTime(22, 0));
    stored<db::DoorProfile>(QStringLiteral("Closed on Sundays"),
                            [](db::DoorProfile& p) { p.setName(QStringLiteral("Closed on Sundays")); });
    auto sunday = stored<db::TimelineGroup>([](db::TimelineGroup& g) {
        g.setNumber(1);
        g.setWeekdays(db::WeekdayType(64));
    });
    auto closed = stored<db::DoorTimeline>([](db::DoorTimeline& t) {
        t.setStartTime(QTime(0, 0));
        t.setEndTime(QTime(23, 59));
    });
    link(HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, record(QStringLiteral("Closed on Sundays")),
         sunday);
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, sunday, closed);
    // Back alone has the profile at the start, which leaves Front free for the row that links it
    // to a second door.
    link(HandleType::DoorProfileDoorRelation_DoorsHandle, QStringLiteral("Closed on Sundays"), QStringLiteral("Back"));

    for (const QString& group : {QStringLiteral("Staff"), QStringLiteral("Crew"), QStringLiteral("Visitors")})
        stored<db::AccessGroup>(group, [&group](db::AccessGroup& g) { g.setName(group); });
    // Both groups get the same two rights in the same profile, at A on Main and at E on Spare. A
    // member of Staff therefore concerns both controllers, and moving a user from Staff to Crew
    // changes the group without changing a right.
    for (const QString& group : {QStringLiteral("Staff"), QStringLiteral("Crew")}) {
        for (const QString& at : {QStringLiteral("A"), QStringLiteral("E")})
            grant(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, group, at,
                  QStringLiteral("Office hours"));
    }
    // The order of the names below decides the cards: Ann gets 1001, Bob 1002, Carl 1003 and Dan
    // 1004. The rows use these numbers as they stand, so a new user belongs at the end.
    int number = 1001;
    for (const QString& name :
         {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Carl"), QStringLiteral("Dan")}) {
        stored<db::User>(name, [&name](db::User& u) { u.setDisplayName(name); });
        const QString card = QString::number(number++);
        stored<db::Card>(card, [&card](db::Card& c) { c.setNumber(card); });
        // Kept as the card's number with " status" added, for example "1001 status", which
        // cardState puts together again to change the state.
        stored<db::CardStatus>(card + QStringLiteral(" status"),
                               [](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, name, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, card + QStringLiteral(" status"));
    }
    for (const QString& member : {QStringLiteral("Ann"), QStringLiteral("Bob")})
        link(HandleType::AccessGroupUserRelation_UsersHandle, QStringLiteral("Staff"), member);
    // C is on Main, so Dan is held by Main alone until a row grants him E on Spare.
    grant(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, QStringLiteral("Dan"), QStringLiteral("C"));
    // Front is on Main and Side on Spare, so Bob is a manager on both controllers. A later row
    // makes him manager of Back too and expects Spare to stay as it was.
    for (const QString& at : {QStringLiteral("Front"), QStringLiteral("Side")})
        link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, at, QStringLiteral("Bob"));
}

// Reads from the store at every call and keeps nothing in between, so two calls around a change
// give configurations that can be compared whole.
QHash<QString, ControllerConfiguration> tst_BackendPendingFollowsConfiguration::configurations() const
{
    const backend::ControllerConfigurationReader reader(fixture->runtime().store());
    QHash<QString, ControllerConfiguration> out;
    for (const QString& name : {QStringLiteral("Main"), QStringLiteral("Spare")})
        out.insert(name, reader.read(record(name)->getId()));
    return out;
}

backend::PendingChangeStore& tst_BackendPendingFollowsConfiguration::pendingStore() const
{
    // The runtime is asked for the interface, but the pending change store is reached through the
    // class behind it, hence the cast. It is the service's own store, so what is marked received
    // here is what the service sees as received.
    auto upload =
        std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    Q_ASSERT(upload);
    return *upload->pendingChangeStore();
}

// Qt Test calls this once, before init runs for the first row, so there is no fixture yet. Nothing
// here may touch the store; every access has to stay inside the functions, which the test calls
// later with itself as the argument.
void tst_BackendPendingFollowsConfiguration::aControllerWaitsWhenWhatItIsSentChanges_data()
{
    using T = tst_BackendPendingFollowsConfiguration;
    QTest::addColumn<ChangeFn>("prepare");
    QTest::addColumn<ChangeFn>("change");
    QTest::addColumn<QStringList>("sent"); // the controllers whose configuration changes
    QTest::addColumn<QStringList>("waiting"); // those the pending list names
    QTest::addColumn<QString>("reason"); // why they differ, where they do
    const QStringList main{QStringLiteral("Main")}, spare{QStringLiteral("Spare")},
        both{QStringLiteral("Main"), QStringLiteral("Spare")}, none;
    // Stands in where a row has nothing to prepare. The test calls prepare without looking, and
    // calling an empty std::function throws.
    const ChangeFn nothing = [](T&) {};
    // Key and value are captured by copy, because the function runs long after this one has
    // returned. The helpers below hold their names as plain pointers, which works because the rows
    // pass string literals.
    const auto setting = [](Key key, const QVariant& value) {
        return ChangeFn([key, value](T& t) { t.setSettings({{key, value}}); });
    };
    const auto user = [](const char* name, std::function<void(db::User&)> change) {
        return ChangeFn([name, change](T& t) { t.edit<db::User>(QLatin1String(name), change); });
    };
    const auto cardState = [](const char* card, db::CardStatusState state) {
        return ChangeFn([card, state](T& t) {
            t.edit<db::CardStatus>(QLatin1String(card) + QStringLiteral(" status"),
                                   [state](db::CardStatus& s) { s.setState(state); });
        });
    };
    const auto reader = [](const char* name, std::function<void(db::Reader&)> change) {
        return ChangeFn([name, change](T& t) { t.edit<db::Reader>(QLatin1String(name), change); });
    };
    const auto door = [](const char* name, std::function<void(db::Door&)> change) {
        return ChangeFn([name, change](T& t) { t.edit<db::Door>(QLatin1String(name), change); });
    };
    // A row without a reason claims that sent and waiting are the same, and the test checks that
    // claim. Rows that differ must therefore give their reason, and those with a preparation but
    // no difference pass an empty one.
    const auto row = [&](const char* name, const ChangeFn& change, const QStringList& sent, const QStringList& waiting,
                         const QString& reason = {}, const ChangeFn& prepare = {}) {
        QTest::newRow(name) << (prepare ? prepare : nothing) << change << sent << waiting << reason;
    };

    // Users.
    row("a user's validity", user("Ann", [](db::User& u) { u.setValidTo(QDateTime(QDate(2031, 1, 1), QTime(0, 0))); }),
        both, both);
    // Ann has her rights through Staff, at A on Main and at E on Spare, so what becomes of her
    // concerns both controllers.
    row("a user made inactive", user("Ann", [](db::User& u) { u.setIsActive(false); }), both, both);
    row("a PIN", user("Ann", [](db::User& u) { u.setPin(QStringLiteral("4321")); }), both, both);
    // The PIN is set in the preparation, so it is already received when the ID changes and cannot
    // be the reason that the controllers wait. Adding 100 gives an ID that surely differs from the
    // stored one.
    row("the user ID of a user with a PIN", user("Ann", [](db::User& u) { u.setUserId(u.getUserId() + 100); }), both,
        both, {}, user("Ann", [](db::User& u) { u.setPin(QStringLiteral("4321")); }));
    row("the user ID of a user without a PIN", user("Ann", [](db::User& u) { u.setUserId(u.getUserId() + 100); }), both,
        none, QStringLiteral("a user ID is typed with a PIN: without one it opens nothing"));
    row("a user who may pass nowhere",
        user("Carl", [](db::User& u) { u.setValidTo(QDateTime(QDate(2031, 1, 1), QTime(0, 0))); }), none, none);

    // Cards.
    row("a card's validity", ChangeFn([](T& t) {
            t.edit<db::Card>(QStringLiteral("1001"),
                             [](db::Card& c) { c.setValidTo(QDateTime(QDate(2031, 1, 1), QTime(0, 0))); });
        }),
        both, both);
    row("a card lost", cardState("1001", db::CardStatusState::Lost), both, both);
    // The card goes from Lost to Inactive, not from Active: the state read for the controllers
    // differs, and so both count as changed, yet the card was refused before and still is.
    row("a lost card made inactive", cardState("1001", db::CardStatusState::Inactive), both, none,
        QStringLiteral("refused either way: the controllers hold a card that may not pass"),
        cardState("1001", db::CardStatusState::Lost));
    row("a card given to another holder with the same rights", ChangeFn([](T& t) {
            t.relink(HandleType::CardUserRelation_UserHandle, QStringLiteral("1002"), QStringLiteral("Bob"),
                     QStringLiteral("Ann"));
        }),
        both, both);
    // Here the difference runs the other way: the configurations stay equal and still both
    // controllers are listed.
    row("a card's type", ChangeFn([](T& t) {
            t.stored<db::CardType>(QStringLiteral("Guest"));
            t.link(HandleType::CardCardTypeRelation_CardTypeHandle, QStringLiteral("1001"), QStringLiteral("Guest"));
        }),
        none, both, QStringLiteral("the page lists the card's type, which none of the controller's decisions reads"));
    row("a card of a user who may pass nowhere", cardState("1003", db::CardStatusState::Lost), none, none);

    // Rights.
    row("a user's right at a reader of Spare", ChangeFn([](T& t) {
            // Dan's right at C stays, so Main's configuration is the same before and after, and
            // only the controller of the new reader differs.
            t.grant(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, QStringLiteral("Dan"),
                    QStringLiteral("E"));
        }),
        spare, spare);
    row("a group's right in another profile", ChangeFn([](T& t) {
            t.relink(HandleType::PrivilegesTimeProfileRelation_TimeProfileHandle, QStringLiteral("Staff at A"),
                     QStringLiteral("Office hours"), QStringLiteral("Nights"));
        }),
        main, main);
    // Visitors gives no rights, so Ann ends with none at all and both controllers lose her.
    row("a user leaves the group", ChangeFn([](T& t) {
            t.relink(HandleType::AccessGroupUserRelation_AccessGroupHandle, QStringLiteral("Ann"),
                     QStringLiteral("Staff"), QStringLiteral("Visitors"));
        }),
        both, both);
    row("a user moves to a group of the same rights", ChangeFn([](T& t) {
            t.relink(HandleType::AccessGroupUserRelation_AccessGroupHandle, QStringLiteral("Ann"),
                     QStringLiteral("Staff"), QStringLiteral("Crew"));
        }),
        none, both, QStringLiteral("the controllers are sent each user's group beside the rights it gives"));
    row("a right of a group without members", ChangeFn([](T& t) {
            t.grant(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, QStringLiteral("Visitors"),
                    QStringLiteral("C"));
        }),
        none, main, QStringLiteral("the controller is sent its groups, also one that gives no user a right"));

    // Time profiles.
    row("a timeline of a profile in use", ChangeFn([](T& t) {
            // The end moves from 16:59 to 17:59. Staff and Crew use this profile at A and at E,
            // which brings in both controllers.
            t.edit<db::AccessTimeline>(QStringLiteral("Office hours hours"),
                                       [](db::AccessTimeline& l) { l.setEndTime(QTime(17, 59)); });
        }),
        both, both);
    row("a timeline of a profile no right uses", ChangeFn([](T& t) {
            t.edit<db::AccessTimeline>(QStringLiteral("Nights hours"),
                                       [](db::AccessTimeline& l) { l.setEndTime(QTime(23, 0)); });
        }),
        none, none);

    // Doors.
    row("a reader's direction", ChangeFn([](T& t) {
            // The direction is kept on the link between door and reader, not on either record. So
            // the plain link of Back and D is taken away and made again with a relation that
            // carries the direction.
            auto in = std::make_shared<db::DoorReaderRelation>();
            in->setDirection(db::DoorReaderRelationDirection::In);
            t.store->unlinkRelation(HandleType::DoorReaderRelation_ReadersHandle, t.record("Back"), t.record("D"),
                                    nullptr, false, false, {});
            t.link(HandleType::DoorReaderRelation_ReadersHandle, QStringLiteral("Back"), QStringLiteral("D"), in);
        }),
        main, main);
    row("a door profile for another door", ChangeFn([](T& t) {
            t.link(HandleType::DoorProfileDoorRelation_DoorsHandle, QStringLiteral("Closed on Sundays"),
                   QStringLiteral("Front"));
        }),
        main, main);
    row("a door's own open time", door("Back", [](db::Door& d) { d.setRelayDelay(6000); }), main, main);
    row("a door's name", door("Back", [](db::Door& d) { d.setName(QStringLiteral("Rear")); }), none, main,
        QStringLiteral("the controller is sent its doors' names, which none of its decisions reads"));
    row("the threatcode alert of a door with a keypad",
        door("Front",
             [](db::Door& d) {
                 // Both calls are needed: while Front follows the default alerts its own mask does
                 // not count. With the mask cut from 127 to ForcedOpen alone, the threatcode alert
                 // is gone, and it matters at this door because A has a keypad.
                 d.setDefaultAlerts(false);
                 d.setAlertsMask(db::DoorAlertsMask::ForcedOpen);
             }),
        main, main);
    row("a manager of doors on both controllers manages another of Main's", ChangeFn([](T& t) {
            t.link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, QStringLiteral("Back"),
                   QStringLiteral("Bob"));
        }),
        main, main);
    row("a manager who may pass nowhere", ChangeFn([](T& t) {
            t.link(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, QStringLiteral("Front"),
                   QStringLiteral("Carl"));
        }),
        main, none, QStringLiteral("the controller holds no card of his to open with"));

    // Readers' kinds, modes and codes.
    row("a reader's kind", reader("A", [](db::Reader& r) { r.setKind(db::ReaderKind::FingerprintKeyboard); }), main,
        main);
    row("a reader's mode", reader("A", [](db::Reader& r) { r.setMode(db::ReaderMode::CardPin); }), main, main);
    row("the threatcode at a reader without a keypad",
        reader("B",
               [](db::Reader& r) {
                   // The first call stops B from following the setting, which is on, and the
                   // second turns the code off for B itself.
                   r.setDefaultThreatcodeEnabled(false);
                   r.setIsThreatcodeEnabled(false);
               }),
        main, none, QStringLiteral("no code is typed at a reader without a keypad"));

    // The settings the controllers take.
    const QString noKeypad = QStringLiteral("no keypad of Spare takes a code: it is sent none");
    // The code is part of what is read for either controller, so both differ. Spare's one reader,
    // E, is a plain card reader, and so Spare is not listed.
    row("the threatcode", setting(Key::Threatcode, QStringLiteral("97531864")), both, main, noKeypad);
    row("the supercode", setting(Key::Supercode, QStringLiteral("86420975")), both, main, noKeypad);
    row("threatcodes off by default", setting(Key::ThreatcodeEnabled, false), main, main);
    row("supercodes off by default", setting(Key::SupercodeEnabled, false), main, main);
    row("the default alerts", setting(Key::DefaultAlerts, int(db::DoorAlertsMask::ForcedOpen)), main, main);
    // B alone follows this setting. The new value differs from the CardReader stored at the start,
    // so B changes its kind and Main with it.
    row("the default reader kind", setting(Key::DefaultReaderKind, int(db::ReaderKind::CardReaderKeyboard)), main,
        main);
    row("the default reader mode", setting(Key::DefaultReaderMode, int(db::ReaderMode::CardPin)), main, main);
    row("the default open time", setting(Key::RelayDelay, 7000), main, main);
    row("a setting no controller takes", setting(Key::FirstDayOfWeek, 7), none, none);

    // The controller's own settings and door rules.
    row("the controller's port",
        ChangeFn([](T& t) { t.edit<db::ACU>(QStringLiteral("Main"), [](db::ACU& a) { a.setUdpPort(4000); }); }), none,
        main, QStringLiteral("network settings: sent to the controller, read by none of its decisions"));
    row("a battery test schedule", ChangeFn([](T& t) {
            t.stored<db::PowerSupplyUnit>(QStringLiteral("supply"), [](db::PowerSupplyUnit& p) {
                p.setTestBatteryFrequency(2);
                p.setTestBatteryDayOfWeek(3);
                p.setTestBatteryTime(QTime(4, 30));
            });
            // The supply carries the schedule, but it concerns Main only once this link is made;
            // the record alone belongs to no controller.
            t.link(HandleType::ACUPowerSupplyRelation_PowerSupplyHandle, QStringLiteral("Main"),
                   QStringLiteral("supply"));
        }),
        main, main);
    row("an interlock area", ChangeFn([](T& t) {
            t.stored<db::InterlockConfig>(QStringLiteral("Lock"));
            t.link(HandleType::ACUInterlockConfigRelation_InterlockConfigsHandle, QStringLiteral("Main"),
                   QStringLiteral("Lock"));
            // The area gets two doors of the same controller, Front and Back, so that there is
            // something to lock against each other.
            for (const QString& at : {QStringLiteral("Front"), QStringLiteral("Back")})
                t.link(HandleType::InterlockConfigDoorsRelation_DoorsHandle, QStringLiteral("Lock"), at);
        }),
        main, main);
    row("an anti-passback method without areas", ChangeFn([](T& t) {
            t.stored<db::AntiPassbackConfig>(QStringLiteral("method"), [](db::AntiPassbackConfig& c) {
                c.setMode(db::AntiPassbackConfigMode::Block);
            });
            t.link(HandleType::ACUAntiPassbackConfigRelation_AntiPassbackConfigHandle, QStringLiteral("Main"),
                   QStringLiteral("method"));
        }),
        main, none, QStringLiteral("without an area nothing is checked"));
}

// Both controllers hold what they are asked; after the change each is named
// by the pending list exactly when its configuration read anew differs.
void tst_BackendPendingFollowsConfiguration::aControllerWaitsWhenWhatItIsSentChanges()
{
    QFETCH(ChangeFn, prepare);
    QFETCH(ChangeFn, change);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, waiting);
    QFETCH(QString, reason);
    // Checks the table itself before anything is stored: a reason without a difference fails the
    // row just as a difference without a reason does.
    QCOMPARE(reason.isEmpty(), sent == waiting); // every difference says why
    // Must come before the list is emptied and the first configurations are read; otherwise what
    // it changes would count as part of the change under test.
    prepare(*this);
    const QList<int> ids{record("Main")->getId(), record("Spare")->getId()};
    // After init everything in the installation still waits. Marking all of it as received empties
    // the list for both controllers, so whatever it names later was put there by the change alone.
    pendingStore().markReceived(pendingStore().pendingItems(ids));
    const auto before = configurations();
    change(*this);
    const auto after = configurations();
    const auto items = pendingStore().pendingItems(ids);
    QStringList changed, named;
    // Main comes before Spare as in the table's lists, since comparing string lists also compares
    // their order.
    for (const QString& controller : {QStringLiteral("Main"), QStringLiteral("Spare")}) {
        if (after.value(controller) != before.value(controller))
            changed << controller;
        // A controller missing from the result gives an empty list here and so counts as not
        // waiting.
        if (!items.value(record(controller)->getId()).isEmpty())
            named << controller;
    }
    // The two results are compared apart, so a failing row shows whether the configuration or the
    // pending list departed from the table.
    QCOMPARE(changed, sent);
    QCOMPARE(named, waiting);
}

QTEST_GUILESS_MAIN(tst_BackendPendingFollowsConfiguration)
#include "tst_BackendPendingFollowsConfiguration.moc"
