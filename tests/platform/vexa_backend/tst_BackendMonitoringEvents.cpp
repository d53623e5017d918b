// The monitoring dock's reads: the newest stored events of its filters,
// paged by the database, and the records its row actions look up.
#include "BackendFixture.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using Page = std::optional<QPair<int, int>>;

namespace {

const QString Password = QStringLiteral("Monitor-Secret-3");
// Given to the events that have a user; an event without one is stored without a card number.
const QString Card = QStringLiteral("4711");

// A query as the dock makes it; entities are named and resolved once the
// site is stored. With codes it goes to getLastEventsByCode.
struct Query
{
    // Empty asks without a profile. A name that was never stored is sent as id -1, which no
    // profile has.
    QString profile;
    // Once this is filled the profile is ignored, as getLastEventsByCode takes none.
    QList<int> codes;
    // Names from stored(), turned into ids by ids(). An empty list sets no condition.
    QStringList events, doors, acus, terminals, users;
    // Left null, the range is open at that end.
    QDateTime from, to;
    // Limit, then offset: the first 100 rows unless a row says otherwise; nullopt asks for all.
    Page page{{100, 0}};
};

// All events lie on one fixed day, so the rows differ by the hour and minute alone.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute));
}

} // namespace

// Lets a Query be a column of the test data. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Query)

class tst_BackendMonitoringEvents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, so a row starts with a new backend
    // and the records below. A test may therefore add events or remove a door without touching the
    // next one.
    void init();
    void cleanup();
    void newestFirstByFilter_data();
    void newestFirstByFilter();
    void aRowNamesWhatItHappenedAt();
    void aReadIsPlacedAtItsReaderOrItsDoor_data();
    void aReadIsPlacedAtItsReaderOrItsDoor();
    void cardNumbersNeedTheirPrivilege_data();
    void cardNumbersNeedTheirPrivilege();
    void refusedQueries_data();
    void refusedQueries();
    void theFacadesRefuseWithoutThePage_data();
    void theFacadesRefuseWithoutThePage();
    void widgetDataHoldsTheProfileAndItsDoors();

private:
    template <typename T>
    std::shared_ptr<T> stored(const QString& name, std::function<void(T&)> fill = {});
    void event(const QString& name, const QDateTime& time, db::EventCode code, const QString& door, const QString& acu,
               const QString& terminal, const QString& user);
    QList<int> ids(const QStringList& names) const;
    QList<common::EventProjection> query(const Query& q, const CallerContext& context);
    QStringList namesOf(const QList<common::EventProjection>& events) const;

    std::unique_ptr<BackendFixture> fixture;
    // Borrowed from the fixture's runtime and set again by each init(); it is not to be used after
    // cleanup().
    backend::StoreEntityService* store = nullptr;
    // One map for all types, so a name may be used once in the whole site: a door called "North"
    // would replace the controller's id here.
    QMap<QString, int> idOf;
    QMap<QString, std::shared_ptr<db::Entity>> entityOf;
    QMap<int, QString> eventName; // ids of different types overlap
};

// Devices, users and profiles come before the events, because event() finds their ids by name. The
// profile Lobby holds Hall and Gate but not Yard, and the reader Front ties Hall to the controller
// North.
void tst_BackendMonitoringEvents::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();

    auto north = stored<db::ACU>("North");
    stored<db::ACU>("South");
    auto hall = stored<db::Door>("Hall");
    auto gate = stored<db::Door>("Gate");
    stored<db::Door>("Yard");
    auto front = stored<db::Reader>("Front");
    stored<db::WorktimeTerminal>("Clock");
    stored<db::User>("Ann");
    stored<db::User>("Bob");
    auto lobby = stored<db::MonitorProfile>("Lobby");
    // Built in and linked to no door, so what it returns cannot come from door links.
    stored<db::MonitorProfile>("Everywhere", [](db::MonitorProfile& p) { p.setIsBuiltIn(true); });
    store->linkRelation(db::DoorReaderRelation::ReadersHandle, hall, front,
                        std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));
    store->linkRelation(db::ReaderACURelation::AcuHandle, front, north, nullptr);
    store->linkRelation(db::DoorsMonitorRelation::DoorsHandle, lobby, hall, nullptr);
    store->linkRelation(db::DoorsMonitorRelation::DoorsHandle, lobby, gate, nullptr);

    // Stored out of time order: "early" is the newest id and the oldest
    // event, and "tie" shares its time with "first".
    event("first", at(10, 0), db::EventCode::ErrorEvent101, "Hall", "North", {}, "Ann");
    // Door, controller, terminal and user follow the code; {} leaves a field unset. The mix gives
    // each filter something to leave out: "third" has a terminal and no controller, "fourth"
    // neither door nor user.
    event("second", at(10, 1), db::EventCode::ErrorEvent105, "Gate", "South", {}, "Bob");
    event("third", at(10, 2), db::EventCode::Event140, "Yard", {}, "Clock", "Ann");
    event("fourth", at(10, 3), db::EventCode::ErrorEvent105, {}, "North", {}, {});
    event("tie", at(10, 0), db::EventCode::Event140, "Gate", "South", {}, {});
    event("early", at(9, 0), db::EventCode::ErrorEvent101, "Hall", "North", {}, "Bob");
}

// The next init() stores everything anew under ids of its own, so names and ids kept from this run
// would point to records of a backend that is gone.
void tst_BackendMonitoringEvents::cleanup()
{
    fixture.reset();
    idOf.clear();
    entityOf.clear();
    eventName.clear();
}

// Creates, names, fills and stores an entity, then files it under its name for idOf and entityOf.
// The order matters: what fill sets has to be there before persist(), and the id is read after it.
template <typename T>
std::shared_ptr<T> tst_BackendMonitoringEvents::stored(const QString& name, std::function<void(T&)> fill)
{
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    // The name goes where the type keeps it: display name for a user, derived name for a reader,
    // plain name for the rest. Monitor profiles and events get none; they are known by name only
    // in the maps of this class.
    if constexpr (std::is_same_v<T, db::User>)
        entity->setDisplayName(name);
    else if constexpr (std::is_same_v<T, db::Reader>)
        entity->setDerivedName(name);
    else if constexpr (!std::is_same_v<T, db::MonitorProfile> && !std::is_same_v<T, db::Event>)
        entity->setName(name);
    if (fill)
        fill(*entity);
    store->persist(T::type, entity);
    idOf.insert(name, entity->getId());
    entityOf.insert(name, entity);
    return entity;
}

// Stores an event and notes its id in eventName, through which namesOf() reads results back. An
// empty text for door, controller, terminal or user leaves that id unset.
void tst_BackendMonitoringEvents::event(const QString& name, const QDateTime& time, db::EventCode code,
                                        const QString& door, const QString& acu, const QString& terminal,
                                        const QString& user)
{
    // An unset id is nullopt and not 0. A name that was not stored before would come out as 0,
    // hence the order in init().
    const auto optionalId = [this](const QString& of) {
        return of.isEmpty() ? std::nullopt : std::optional<int>(idOf.value(of));
    };
    // The result is called like the method, so the method has to be reached through this->.
    const auto stored = this->stored<db::Event>(name, [&](db::Event& e) {
        e.setCode(code);
        // An event with a terminal counts as the terminal's, any other as a controller's.
        e.setDeviceType(terminal.isEmpty() ? db::EventDeviceType::Controller : db::EventDeviceType::WorktimeTerminal);
        e.setTime(time);
        // One second after the event, so a row that showed the time of receipt in place of the
        // event's own would not compare equal.
        e.setReceivedTime(time.addSecs(1));
        e.setDoorId(optionalId(door));
        e.setAcuId(optionalId(acu));
        e.setTerminalId(optionalId(terminal));
        e.setUserId(optionalId(user));
        // Ties the card to the user: "fourth" and "tie" have neither.
        if (!user.isEmpty())
            e.setCardNumber(Card);
    });
    eventName.insert(stored->getId(), name);
}

// Keeps the order of the names and gives 0 for an unknown one.
QList<int> tst_BackendMonitoringEvents::ids(const QStringList& names) const
{
    QList<int> out;
    for (const QString& name : names)
        out << idOf.value(name);
    return out;
}

// Sends a Query to one of the two reads: by code when codes are given, else by profile. The other
// filters go to both in the same way, so a row can change from one read to the other just by
// setting codes.
QList<common::EventProjection> tst_BackendMonitoringEvents::query(const Query& q, const CallerContext& context)
{
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    if (!q.codes.isEmpty()) {
        const QSet<int> codes(q.codes.begin(), q.codes.end());
        return BackendFixture::result(monitor->getLastEventsByCode(context, codes, ids(q.events), true, q.from, q.to,
                                                                   ids(q.doors), ids(q.acus), ids(q.terminals),
                                                                   ids(q.users), q.page));
    }
    // No profile and an unknown profile must stay apart: the first becomes nullopt and is a valid
    // query, the second becomes -1 and has to be refused.
    const auto profile = q.profile.isEmpty() ? std::nullopt : std::optional<int>(idOf.value(q.profile, -1));
    return BackendFixture::result(monitor->getLastEvents(profile, context, ids(q.events), true, q.from, q.to,
                                                         ids(q.doors), ids(q.acus), ids(q.terminals), ids(q.users),
                                                         q.page));
}

// An event missing from eventName appears as its id, so a failed comparison still tells which
// extra row came back. Events stored without event() are not in that map.
QStringList tst_BackendMonitoringEvents::namesOf(const QList<common::EventProjection>& events) const
{
    QStringList names;
    for (const auto& event : events)
        names << eventName.value(event.eventId, QString::number(event.eventId));
    return names;
}

void tst_BackendMonitoringEvents::newestFirstByFilter_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QStringList>("expected");

    // By time, from 10:03 down to 09:00. "tie" and "first" share 10:00, and the later stored "tie"
    // with its higher id comes first. "early" has the highest id of all and is still last, so
    // sorting by id alone would fail.
    const QStringList all{"fourth", "third", "second", "tie", "first", "early"};
    Query q;
    QTest::newRow("everything, newest first, equal times by id") << q << all;
    q = {};
    // Limit 2 from offset 0. Each q = {} below brings back the default page of 100 and clears the
    // filters; rows without it build on the one before.
    q.page = {{2, 0}};
    QTest::newRow("at most the page size") << q << QStringList{"fourth", "third"};
    // Skips "fourth" and "third". The page ends between "tie" and "first", which have the same
    // time, so the order by id decides which of them is on it.
    q.page = {{2, 2}};
    QTest::newRow("the second page") << q << QStringList{"second", "tie"};
    // The offset equals the number of stored events: an empty page, not an error.
    q.page = {{2, 6}};
    QTest::newRow("a page beyond the end") << q << QStringList{};
    q.page = std::nullopt;
    QTest::newRow("no page") << q << all;
    q = {};
    // Named in another order than expected: the ids only choose, the time still sorts.
    q.events = QStringList{"first", "third", "early"};
    QTest::newRow("event ids") << q << QStringList{"third", "first", "early"};
    q = {};
    q.doors = QStringList{"Hall"};
    QTest::newRow("doors") << q << QStringList{"first", "early"};
    q = {};
    // "fourth" has no door but does have this controller, so it is found here and not by a door
    // filter.
    q.acus = QStringList{"North"};
    QTest::newRow("controllers") << q << QStringList{"fourth", "first", "early"};
    q = {};
    q.terminals = QStringList{"Clock"};
    QTest::newRow("terminals") << q << QStringList{"third"};
    q = {};
    q.users = QStringList{"Ann"};
    QTest::newRow("users") << q << QStringList{"third", "first"};
    q = {};
    // Values of one filter widen it, different filters narrow each other. Hall or Gate gives
    // "second", "tie", "first" and "early"; of these Bob has "second" and "early".
    q.doors = QStringList{"Hall", "Gate"};
    q.users = QStringList{"Bob"};
    QTest::newRow("doors and users together") << q << QStringList{"second", "early"};
    q = {};
    q.codes = {int(db::EventCode::ErrorEvent105), int(db::EventCode::Event140)};
    QTest::newRow("codes") << q << QStringList{"fourth", "third", "second", "tie"};
    // The codes of the row before still apply, so "first" drops out by its code although its id is
    // asked for.
    q.events = QStringList{"third", "second", "first"};
    QTest::newRow("codes and ids") << q << QStringList{"third", "second"};
    q = {};
    // "tie" and "first" lie exactly on the start and "third" exactly on the end; "fourth" at 10:03
    // and "early" at 09:00 fall outside.
    q.from = at(10, 0);
    q.to = at(10, 2);
    QTest::newRow("a time range, both ends in") << q << QStringList{"third", "second", "tie", "first"};
    // Equal ends do not mean a single moment: the end is dropped and everything from 10:01 on is
    // returned, up to "fourth" at 10:03.
    q.to = q.from = at(10, 1);
    QTest::newRow("the start passed twice") << q << QStringList{"fourth", "third", "second"};
    q = {};
    // Hall and Gate only. "third" happened at Yard and "fourth" at no door, so both are missing.
    q.profile = "Lobby";
    QTest::newRow("the profile's doors") << q << QStringList{"second", "tie", "first", "early"};
    q.events = QStringList{"third", "first"};
    QTest::newRow("the profile's doors and ids") << q << QStringList{"first"};
    q.events = QStringList{};
    // The profile is still Lobby, so the doors asked for are cut down to its own: Yard falls away
    // and Gate is left.
    q.doors = QStringList{"Gate", "Yard"};
    QTest::newRow("the profile's doors and doors") << q << QStringList{"second", "tie"};
    q = {};
    // Even "fourth", which has no door, is expected, so this profile must not turn into a
    // condition on doors.
    q.profile = "Everywhere";
    QTest::newRow("the built-in profile, every door's") << q << all;
}

// QFETCH declares a local variable named query that hides the method, hence this->query.
void tst_BackendMonitoringEvents::newestFirstByFilter()
{
    QFETCH(Query, query);
    QFETCH(QStringList, expected);
    QCOMPARE(namesOf(this->query(query, fixture->operatorContext())), expected);
}

// Two events that complement each other: "first" has a door, a controller and a user, "third" a
// terminal and no controller. Newest first puts "third" at index 0 and "first" at index 1.
void tst_BackendMonitoringEvents::aRowNamesWhatItHappenedAt()
{
    Query q;
    q.events = QStringList{"first", "third"};
    const auto events = query(q, fixture->operatorContext());
    QCOMPARE(events.size(), 2);
    const auto& first = events.at(1);
    QCOMPARE(first.eventId, idOf.value("first"));
    QCOMPARE(first.eventCode, int(db::EventCode::ErrorEvent101));
    QCOMPARE(first.description, db::getDescription(db::EventCode::ErrorEvent101));
    QCOMPARE(first.time, at(10, 0));
    QCOMPARE(first.doorId, std::optional<int>(idOf.value("Hall")));
    QCOMPARE(first.doorName, std::optional<QString>("Hall"));
    QCOMPARE(first.controllerId, std::optional<int>(idOf.value("North")));
    QCOMPARE(first.controllerName, std::optional<QString>("North"));
    QCOMPARE(first.userId, std::optional<int>(idOf.value("Ann")));
    QCOMPARE(first.displayName, std::optional<QString>("Ann"));
    // A device the event does not have is an empty optional, not id 0.
    QVERIFY(!first.terminalId);
    const auto& third = events.at(0);
    QCOMPARE(third.terminalId, std::optional<int>(idOf.value("Clock")));
    QCOMPARE(third.terminalName, std::optional<QString>("Clock"));
    QVERIFY(!third.controllerId);
}

void tst_BackendMonitoringEvents::aReadIsPlacedAtItsReaderOrItsDoor_data()
{
    QTest::addColumn<QString>("reader");
    // The row's text is both the name the reader is stored under and the location expected back.
    QTest::newRow("a named reader") << "Hall-[In]";
    QTest::newRow("a reader stored without a name") << "";
}

// The location column shows the reader's name, else the door's.
void tst_BackendMonitoringEvents::aReadIsPlacedAtItsReaderOrItsDoor()
{
    QFETCH(QString, reader);
    // This reader is not linked to Hall. The event itself names both, so the door's name in the
    // result comes from the event's door id.
    const auto device = stored<db::Reader>(reader);
    // Stored directly, since event() has no parameter for a reader. The event is thus not in
    // eventName, and the checks below look at its fields.
    stored<db::Event>(QStringLiteral("read"), [&](db::Event& e) {
        e.setCode(db::EventCode::AccessGranted);
        e.setDeviceType(db::EventDeviceType::Reader);
        e.setTime(at(11, 0));
        e.setDoorId(idOf.value("Hall"));
        e.setAcuId(idOf.value("North"));
        e.setReaderId(device->getId());
        e.setUserId(idOf.value("Ann"));
        e.setCardNumber(Card);
    });
    Query q;
    q.events = QStringList{"read"};
    const auto events = query(q, fixture->operatorContext());
    QCOMPARE(events.size(), 1);
    // A reader without a name gives no location at all, not an empty text, and the door's name is
    // filled in both cases for the column to fall back on.
    QCOMPARE(events.first().locationName, reader.isEmpty() ? std::nullopt : std::optional<QString>(reader));
    QCOMPARE(events.first().doorName, std::optional<QString>("Hall"));
    QCOMPARE(events.first().displayName, std::optional<QString>("Ann"));
}

void tst_BackendMonitoringEvents::cardNumbersNeedTheirPrivilege_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("viewCards");
    // Either page opens the events, but neither shows the card number; that takes ViewCardNumbers
    // as well.
    QTest::newRow("the monitoring page alone") << "IMonitoringPageVexa" << false;
    QTest::newRow("the card list page alone") << "ICardListPage" << false;
    QTest::newRow("with ViewCardNumbers") << "IMonitoringPageVexa" << true;
}

void tst_BackendMonitoringEvents::cardNumbersNeedTheirPrivilege()
{
    QFETCH(QString, page);
    QFETCH(bool, viewCards);
    QMap<QString, int> levels{{page, 1}};
    // The privilege is added to the page's own, so the rows differ in the card number and not in
    // which events they return.
    if (viewCards)
        levels.insert(backend::APIDataSanitizer::ViewCardNumbers, 1);
    const CallerContext viewer = fixture->loggedInOperator(QStringLiteral("watcher"), Password, levels);
    const std::optional<QString> card = viewCards ? std::make_optional(Card) : std::nullopt;
    Query q;
    // "first" has a card, "fourth" has none. The second must stay empty for any viewer, with or
    // without the privilege.
    q.events = QStringList{"first", "fourth"};
    const auto events = query(q, viewer);
    QCOMPARE(namesOf(events), (QStringList{"fourth", "first"}));
    QCOMPARE(events.at(1).cardNumber, card);
    QCOMPARE(events.at(0).cardNumber, std::optional<QString>());
    // The same rule for the read by code. The ids are still set, so of the events with this code
    // only "first" is left.
    q.codes = {int(db::EventCode::ErrorEvent101)};
    QCOMPARE(query(q, viewer).value(0).cardNumber, card);
    // The stored event keeps its number.
    QCOMPARE(std::static_pointer_cast<db::Event>(entityOf.value("first"))->getCardNumber(),
             std::optional<QString>(Card));
}

void tst_BackendMonitoringEvents::refusedQueries_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<bool>("withSession");
    QTest::addColumn<QString>("refusal");
    // Builds the text codedRefusal() is compared with: the first part of the code, a colon and the
    // detail.
    const auto coded = [](const common::APIException::Code& code, const QString& detail) {
        return QStringLiteral("%1: %2").arg(code.first).arg(detail);
    };
    const QString badPage = coded(common::APIException::InvalidData,
                                  QStringLiteral("The event list page needs a limit and an offset of 0 or more."));
    Query q;
    // The query itself is a valid one, so only the missing session can be the reason for the
    // refusal.
    QTest::newRow("no session") << q << false
                                << QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    // One value at a time is negative here and below, so limit and offset are each shown to be
    // checked.
    q.page = {{-1, 0}};
    QTest::newRow("a negative limit") << q << true << badPage;
    q.page = {{10, -5}};
    QTest::newRow("a negative offset") << q << true << badPage;
    // Back to a valid page, as otherwise the page could be refused before the profile is looked
    // up.
    q = {};
    q.profile = "no such profile";
    QTest::newRow("a profile that does not exist")
        << q << true
        << coded(common::APIException::ResourceNotAvailable, QStringLiteral("The monitor profile no longer exists."));
}

void tst_BackendMonitoringEvents::refusedQueries()
{
    QFETCH(Query, query);
    QFETCH(bool, withSession);
    QFETCH(QString, refusal);
    // A default CallerContext carries no session.
    const CallerContext context = withSession ? fixture->operatorContext() : CallerContext();
    const auto call = [&] { this->query(query, context); };
    // A missing session is an access refusal with a plain text, the others are coded errors, so
    // each kind is read by its own helper.
    if (!withSession) {
        QCOMPARE(BackendFixture::refusal(call), refusal);
        return;
    }
    QCOMPARE(BackendFixture::codedRefusal(call), refusal);
}

void tst_BackendMonitoringEvents::theFacadesRefuseWithoutThePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("no privilege") << QString() << 0 << false;
    // Level 2 on a related page does not help, while level 1 on one of the two right pages is
    // enough: the page counts, not the height of the level.
    QTest::newRow("the event list only") << "IEventListPage" << 2 << false;
    QTest::newRow("the doors and maps only") << "IDoorsAndMapsPage" << 2 << false;
    QTest::newRow("the monitoring page") << "IMonitoringPageVexa" << 1 << true;
    QTest::newRow("the card list, which embeds the dock") << "ICardListPage" << 1 << true;
}

// Asks the authorizator directly, so no events are read and only the caller's privileges decide.
void tst_BackendMonitoringEvents::theFacadesRefuseWithoutThePage()
{
    QFETCH(QString, page);
    QFETCH(int, level);
    QFETCH(bool, allowed);
    // The row without a page logs in with an empty privilege map, not with an entry under an empty
    // name.
    const CallerContext caller = fixture->loggedInOperator(
        QStringLiteral("clerk"), Password, page.isEmpty() ? QMap<QString, int>() : QMap<QString, int>{{page, level}});
    const auto rules = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    const QList<QPair<QString, std::function<bool()>>> calls{
        {"getDataForMonitoringWidget", [&] { return rules->getDataForMonitoringWidget(caller, 1); }},
        {"getLastEvents",
         [&] {
             return rules->getLastEvents(caller, 1, {}, true, {}, {}, {}, {}, {}, {}, Page{{100, 0}});
         }},
        {"getLastEventsByCode",
         [&] {
             return rules->getLastEventsByCode(caller, {101}, {}, true, {}, {}, {}, {}, {}, {}, Page{{100, 0}});
         }},
    };
    for (const auto& [name, check] : calls) {
        // A rule may refuse by returning false or by throwing AccessDeniedException, and both
        // count as a refusal. Another exception is not caught and fails the test.
        bool passed = false;
        try {
            passed = check();
        } catch (const common::AccessDeniedException&) {
            passed = false;
        }
        // All three calls share one test row, so the message names the one that differs.
        QVERIFY2(passed == allowed, qPrintable(name));
    }
}

void tst_BackendMonitoringEvents::widgetDataHoldsTheProfileAndItsDoors()
{
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // An ended door is neither served nor linked to the profile.
    const auto yard = entityOf.value("Yard");
    // Linked first and removed afterwards, so the profile did have this door: its absence below
    // comes from the removal and not from a link that never was.
    store->linkRelation(db::DoorsMonitorRelation::DoorsHandle, entityOf.value("Lobby"), yard, nullptr);
    store->remove(db::EntityType::Door, yard);
    stored<db::ActivityCode>("Break", [](db::ActivityCode& code) { code.setCode(7); });

    const auto data = BackendFixture::result(monitor->getDataForMonitoringWidget(idOf.value("Lobby")));
    // Collects ids for one type at a time, since entities of different types can have the same id.
    // As sets, the order in the data does not matter.
    const auto idsOf = [&data](db::EntityType type) {
        QSet<int> found;
        for (const auto& entity : data->getEntities().value(type))
            found << entity->getId();
        return found;
    };
    const auto named = [this](const QStringList& names) {
        const QList<int> list = ids(names);
        return QSet<int>(list.begin(), list.end());
    };
    // Only the profile asked for, although "Everywhere" is stored too.
    QCOMPARE(idsOf(db::EntityType::MonitorProfile), named({"Lobby"}));
    QCOMPARE(idsOf(db::EntityType::Door), named({"Hall", "Gate"}));
    // South is included though no reader links to it: controllers are not limited to the profile's
    // doors.
    QCOMPARE(idsOf(db::EntityType::ACU), named({"North", "South"}));
    QCOMPARE(idsOf(db::EntityType::User), named({"Ann", "Bob"}));
    QCOMPARE(idsOf(db::EntityType::WorktimeTerminal), named({"Clock"}));
    // Only checks that the new code is among them, so other activity codes may be present.
    QVERIFY(idsOf(db::EntityType::ActivityCode).contains(idOf.value("Break")));
    QSet<int> profileDoors;
    // The profile is the first side of the link and the door the second. Lobby had three links;
    // the one to the removed Yard must be gone.
    for (const auto& link : data->getRelations().value(db::RelationType::DoorsMonitorRelation)) {
        QCOMPARE(link.firstId, idOf.value("Lobby"));
        profileDoors << link.secondId;
    }
    QCOMPARE(profileDoors, named({"Hall", "Gate"}));
    // The single links made in init(): Front to North here, Hall to Front in the next check.
    QCOMPARE(data->getRelations().value(db::RelationType::ReaderACURelation).size(), 1);
    QCOMPARE(data->getRelations().value(db::RelationType::DoorReaderRelation).size(), 1);

    // A profile that does not exist: the rest without it.
    const auto without = BackendFixture::result(monitor->getDataForMonitoringWidget(idOf.value("Lobby") + 1000));
    // An unknown profile is no error here, unlike in getLastEvents: the profile and its door links
    // are empty, and the two remaining doors are still served.
    QVERIFY(without->getEntities().value(db::EntityType::MonitorProfile).isEmpty());
    QVERIFY(without->getRelations().value(db::RelationType::DoorsMonitorRelation).isEmpty());
    QCOMPARE(without->getEntities().value(db::EntityType::Door).size(), 2);
}

QTEST_GUILESS_MAIN(tst_BackendMonitoringEvents)
#include "tst_BackendMonitoringEvents.moc"
