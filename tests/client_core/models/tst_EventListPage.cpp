// The event list's pages over 10,000 stored events, through the monitor
// facade as the program wires it: every filter of the request and every
// order, compared with the same page read by a hand-written statement. Each
// page lies inside its matches, among ties of its order, so that a wrong
// filter, order or page reads other rows; how fast a page of a million
// events is read is tables_bench's.
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::InjectorHelper;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;
using Response = common::ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>;

namespace {

const QString Admin = QStringLiteral("installer");
const QString Password = QStringLiteral("First-Secret-1");
// The page offsets in buildCases() are chosen for this count and for the patterns in
// insertEvents(). Changing it can move pages off the rows they are meant to hit.
constexpr int EventCount = 10000;
// Event n belongs to user n % 200, but multiples of 20 have no user. The users at offsets 0, 20,
// 40 and so on therefore have no events.
constexpr int UserCount = 200;
// Card numbers repeat, so that ordering by them meets ties.
constexpr int CardCount = 50;
// Two events every 100 seconds: times repeat, and the events span six days.
constexpr int SecondsApart = 100;
const qint64 BaseTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
// Department links with dates: local days, as the client counts them.
const QDate JoinedOn(2026, 1, 3);
// The end day itself no longer counts: events belong to the department up to the start of this
// day. The joining day does count, from its start.
const QDate LeftOn(2026, 1, 4);

// Usable only once the backend has been started, because it dereferences the store of the running
// backend.
backend::StoreEntityService& store()
{
    return *InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

// Has to agree with the time expression in insertEvents(). The integer division makes pairs:
// events 12 and 13 both lie 6 * 100 = 600 seconds after BaseTime.
QDateTime timeOf(int n)
{
    return QDateTime::fromMSecsSinceEpoch(BaseTime + qint64(n / 2) * SecondsApart * 1000);
}

// One page and how a statement written by hand reads it.
struct Case
{
    QString name;
    // Goes through the facade; the three members below describe the same page in SQL,
    // independently of it.
    common::EventFilterData filter;
    // Refers to the event table by the alias e. Empty means no condition, and then values has to
    // be empty too.
    QString where;
    // Bound in the order of the question marks in where.
    QVariantList values;
    // Has to end in the event id. Otherwise the order among ties is undefined, and two correct
    // queries could return different pages.
    QString orderBy;
};

} // namespace

class EventListPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageMatchesADirectQuery_data();
    void pageMatchesADirectQuery();
    void rowsCarryTheirNames();
    void badPagingIsRefused();

private:
    QString table(db::EntityType type) const;
    QString column(db::EntityType type, const common::Field& field) const;
    QString relation(db::RelationType type) const;
    QString current(db::RelationType type, const QString& alias) const;
    template <typename T>
    QList<int> add(int count, const std::function<void(T&, int)>& fill);
    void link(db::RelationType type, const QList<QPair<int, int>>& pairs,
              const std::function<void(db::Relation&)>& fill = {});
    void insertEvents();
    void buildCases();
    Response page(const common::EventFilterData& filter);

    QTemporaryDir home;
    StoreTestDatabase database;
    // Set once the backend is running, so that a failure before that doesn't make
    // cleanupTestCase() stop a backend that was not started.
    bool started = false;
    common::CallerContext session;
    // Filled in initTestCase() with ascending ids; the links, events and cases are all derived
    // from positions in these lists.
    QList<int> users, groups, departments, guestTypes, doors, readers, zones, acus;
    // Built after the ids exist, since the conditions contain ids and mapped column names.
    QList<Case> cases;
};

QString EventListPageTest::table(db::EntityType type) const
{
    return store().mapping().entityClass(int(type))->table->name;
}

// Goes from the entity's class to the field's slot and from there to the column, so that the
// statements follow the store's mapping instead of repeating column names.
QString EventListPageTest::column(db::EntityType type, const common::Field& field) const
{
    const auto& mapping = store().mapping();
    const auto* cls = mapping.entityClass(int(type));
    return cls->table->columns.at(mapping.fieldSlot(*cls, field)->column).name;
}

QString EventListPageTest::relation(db::RelationType type) const
{
    return store().mapping().relationTable(int(type))->name;
}

// A link counts as current while the column of its slot 1 is NULL. The alias has to be the one
// that the surrounding statement gives the link table.
QString EventListPageTest::current(db::RelationType type, const QString& alias) const
{
    const auto* links = store().mapping().relationTable(int(type));
    return alias + "." + links->columns.at(links->slotAt(1)->column).name + " IS NULL";
}

template <typename T>
QList<int> EventListPageTest::add(int count, const std::function<void(T&, int)>& fill)
{
    backend::StoreEntityService::EntityList entities;
    for (int i = 0; i < count; ++i) {
        // T::type decides what the store creates, and the cast is unchecked, so the type constant
        // has to belong to T.
        auto entity = std::static_pointer_cast<T>(store().create(T::type));
        fill(*entity, i);
        entities << entity;
    }
    QList<int> ids = store().persistAll(T::type, entities);
    // The callers use first() as the base for offsets, so the ids have to be in ascending order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Which side comes first depends on the relation: group and department links put the user first,
// guest type links put the guest type first.
void EventListPageTest::link(db::RelationType type, const QList<QPair<int, int>>& pairs,
                             const std::function<void(db::Relation&)>& fill)
{
    common::DataSet::RelationSet relations;
    for (const auto& pair : pairs) {
        // A new relation for each pair, so that dates set by fill don't end up shared between
        // links.
        const auto relation = db::createRelation(type);
        if (fill)
            fill(*relation);
        relations << common::RelationWithKeys(relation, pair.first, pair.second);
    }
    auto data = std::make_shared<common::DataSet>();
    // Marks the relations as newly created, so that storing the set adds them.
    data->addRelations(relations, common::DataSet::createdTag);
    store().persistDataSet(data);
}

void EventListPageTest::initTestCase()
{
    QVERIFY(home.isValid());
    // The preparation precedes the database and the backend, and the site has to be open before
    // the login below.
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    ProgramHarness::startBackend();
    started = true;
    openSite(database);
    // The login's context goes with each later page request.
    session = contextOf(resultOf(
        facade<common::IAuthenticationService>()->login(Admin, Password, QStringLiteral("English"), std::nullopt)));

    groups = add<db::AccessGroup>(3, [](auto& g, int i) { g.setName(QStringLiteral("Group %1").arg(i)); });
    departments = add<db::Department>(2, [](auto& d, int i) { d.setName(QStringLiteral("Department %1").arg(i)); });
    guestTypes = add<db::GuestType>(2, [](auto& g, int i) { g.setName(QStringLiteral("Guest type %1").arg(i)); });
    // Multiplying by 37 shuffles without repeating, as 37 and 200 share no factor: user 1 becomes
    // "User 037" and user 6 "User 022". Three digits make text order equal number order.
    users = add<db::User>(UserCount, [](auto& u, int i) {
        // Names not in id order, so that ordering by name is not ordering by id.
        u.setDisplayName(QStringLiteral("User %1").arg((i * 37) % UserCount, 3, 10, QLatin1Char('0')));
    });
    // Names run against the creation order, so sorting by door name can't pass for sorting by id.
    doors = add<db::Door>(10, [](auto& d, int i) { d.setName(QStringLiteral("Door %1").arg(9 - i)); });
    // Twenty readers share seven names. Readers 0, 7 and 14 are all "Reader 0", which leaves the
    // order among them to the door name.
    readers = add<db::Reader>(20, [](auto& r, int i) { r.setDerivedName(QStringLiteral("Reader %1").arg(i % 7)); });
    zones = add<db::AccessZone>(2, [](auto&, int) {});
    acus = add<db::ACU>(1, [](auto& a, int) { a.setName(QStringLiteral("Controller")); });
    // The events address users, doors and readers by the first id and an offset.
    for (const QList<int>* ids : {&users, &doors, &readers}) {
        // insertEvents() computes ids as first id plus offset, so a gap would attach events to
        // missing or foreign rows.
        for (int i = 1; i < ids->size(); ++i)
            QCOMPARE(ids->at(i), ids->first() + i);
    }
    // Of the users without a department now, every other one left department
    // 0 on the events' fourth day, the others joined department 1 on the third.
    QList<QPair<int, int>> groupLinks, departmentLinks, leftLinks, joinedLinks, guestLinks;
    // Remainders spread the links. User 13 gets group 0 (13 % 4 = 1) and department 0 (13 % 3 =
    // 1). User 6 has left department 0, and user 3 joins department 1 later.
    for (int i = 0; i < UserCount; ++i) {
        // Users divisible by four stay without a group; the case for "a group or none" needs them.
        if (i % 4)
            groupLinks << qMakePair(users[i], groups[i % 4 - 1]);
        if (i % 3)
            departmentLinks << qMakePair(users[i], departments[i % 3 - 1]);
        else
            (i % 6 ? joinedLinks : leftLinks) << qMakePair(users[i], departments[i % 6 ? 1 : 0]);
        // Users 0, 10, 20 and so on are guests, all of the first type.
        if (i % 10 == 0)
            guestLinks << qMakePair(guestTypes[0], users[i]);
    }
    link(db::RelationType::AccessGroupUserRelation, groupLinks);
    link(db::RelationType::DepartmentUserRelation, departmentLinks);
    // These links end at LeftOn, so whether they apply depends on the time of the event.
    link(db::RelationType::DepartmentUserRelation, leftLinks,
         [](db::Relation& r) { static_cast<db::DepartmentUserRelation&>(r).setValidTo(LeftOn); });
    link(db::RelationType::DepartmentUserRelation, joinedLinks,
         [](db::Relation& r) { static_cast<db::DepartmentUserRelation&>(r).setValidFrom(JoinedOn); });
    link(db::RelationType::GuestTypeUsersRelation, guestLinks);
    // Zone 0 holds two doors and zone 1 a single one. The other doors lie in no zone, so a zone
    // filter has something to leave out.
    link(db::RelationType::ZoneDoorRelation, {{zones[0], doors[1]}, {zones[0], doors[2]}, {zones[1], doors[5]}});

    QElapsedTimer timer;
    timer.start();
    insertEvents();
    qInfo("%d events stored in %lld ms", EventCount, timer.elapsed());
    // Comes last because the cases embed the stored ids. Qt Test runs initTestCase() before it
    // asks for the data rows.
    buildCases();
}

void EventListPageTest::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

// In one statement, from a counting series.
void EventListPageTest::insertEvents()
{
    using E = db::Event;
    const auto c = [this](const common::Field& field) { return column(db::EntityType::Event, field); };
    const QSqlDatabase db = store().connections().database();
    // Quoted by the driver, so that a column name that is also a keyword is accepted by the
    // database in use.
    const auto escape = [&db](const QString& name) {
        return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
    };
    // The order has to match the values in the SELECT below, one for one; a mismatch could store a
    // number in the wrong column unnoticed.
    const QStringList columns{"entity_type",   c(E::Code),  c(E::DeviceType),   c(E::RecordingsState),
                              c(E::IsAlert),   c(E::AcuId), c(E::DoorId),       c(E::TerminalId),
                              c(E::UserId),    c(E::Time),  c(E::ReceivedTime), c(E::ReaderId),
                              c(E::CardNumber)};
    QStringList escaped;
    for (const QString& name : columns)
        escaped << escape(name);
    // Each arg() call fills the lowest numbers left, so the calls follow the numbering, and %9 is
    // filled in both its places at once. Event 13 gets code 41 (13 % 4 = 1), recordings state 0,
    // door 3, user 13, reader 13 and card 1000013.
    const QString sql =
        QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                       "INSERT INTO %2 (%3) SELECT %4, "
                       "CASE n %% 4 WHEN 0 THEN 40 WHEN 1 THEN 41 WHEN 2 THEN 95 ELSE 1 END, 2, "
                       "CASE n %% 10 WHEN 0 THEN 2 WHEN 1 THEN 16 WHEN 2 THEN 1 ELSE 0 END, "
                       "CASE WHEN n %% 50 = 0 THEN 1 ELSE 0 END, %5, "
                       "%6 + n %% 10, CASE WHEN n %% 100 = 7 THEN 1 ELSE NULL END, "
                       "CASE WHEN n %% 20 = 0 THEN NULL ELSE %7 + n %% %8 END, "
                       "%9 + (n / 2) * %10, %9 + (n / 2) * %10 + 500, %11 + n %% 20, "
                       "CASE WHEN n %% 30 = 0 THEN NULL ELSE CAST(1000000 + n %% %12 AS TEXT) END FROM s")
            .arg(EventCount)
            .arg(escape(table(db::EntityType::Event)), escaped.join(", "))
            .arg(int(db::EntityType::Event))
            .arg(acus[0])
            .arg(doors[0])
            .arg(users[0])
            .arg(UserCount)
            .arg(BaseTime)
            .arg(SecondsApart * 1000)
            .arg(readers[0])
            .arg(CardCount);
    backend::Transaction transaction(store().transactions());
    // QString::arg() has no escape for a percent sign, so the doubled ones are still there after
    // filling and become the modulo operator here.
    backend::SqlRunner::run(db, QString(sql).replace("%%", "%"));
    transaction.commit();
    // Refreshes the planner's statistics after the bulk insert, on databases other than SQLite.
    if (!db.driverName().contains("SQLITE"))
        backend::SqlRunner::run(db, "ANALYZE");
}

void EventListPageTest::buildCases()
{
    using E = db::Event;
    using T = db::EntityType;
    // The stated return type yields a finished QString, even where + builds a lazy string
    // expression that refers to temporaries.
    const auto e = [this](const common::Field& field) -> QString { return "e." + column(T::Event, field); };
    // The SQL form of the default ordering in the filter helper below. Two events share each time,
    // so the id has to decide between them.
    const QString newest = e(E::Time) + " DESC, e.id DESC";
    // The defaults come first and the edit last, so a case names just what differs from ten rows,
    // newest first.
    const auto filter = [](const std::function<void(common::EventFilterData&)>& edit) {
        common::EventFilterData f;
        // Limit and then offset, not a page number: (10, 4990) is the 500th page of ten rows.
        f.page = qMakePair(10, 0);
        f.ordering = {Ordering::event_acuTimestamp_Descending, Ordering::event_number_Descending};
        edit(f);
        return f;
    };
    // Events 2000 and 2600 mark the limits. Both ends are included and event 2601 shares the time
    // of 2600, so the range holds 602 events.
    const QDateTime from = timeOf(EventCount / 5), to = timeOf(EventCount / 100 * 26);
    const QString inRange = e(E::Time) + " >= ? AND " + e(E::Time) + " <= ?";
    // The column holds milliseconds since the epoch, so the limits are bound as numbers.
    const QVariantList range{from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()};
    // Events without a user sort as an empty name. Left as NULL, their place would differ between
    // databases.
    const QString userName = "COALESCE((SELECT u." + column(T::User, db::User::DisplayName) + " FROM " + table(T::User)
        + " u WHERE u.id = " + e(E::UserId) + "), '')";
    // Used as a single value, so a user may have at most one current group, which is how
    // initTestCase() links them.
    const QString groupOf = "(SELECT l.second_id FROM " + relation(db::RelationType::AccessGroupUserRelation)
        + " l WHERE l.first_id = " + e(E::UserId) + " AND " + current(db::RelationType::AccessGroupUserRelation, "l")
        + ")";

    // With ids in series order the page holds events 5010 down to 5001. Event 5011 has the time of
    // 5010 but belongs to the page before, so the second order matters.
    cases << Case{"page 500, newest first", filter([](auto& f) { f.page = qMakePair(10, 4990); }), {}, {}, newest};
    cases << Case{"oldest first, page 3",
                  filter([](auto& f) {
                      f.page = qMakePair(10, 20);
                      f.ordering = {Ordering::event_acuTimestamp_Ascending, Ordering::event_number_Ascending};
                  }),
                  {},
                  {},
                  e(E::Time) + " ASC, e.id ASC"};
    // The offset is 9996, so four rows remain although ten are asked for.
    cases << Case{
        "last page is short", filter([](auto& f) { f.page = qMakePair(10, EventCount - 4); }), {}, {}, newest};
    // Alerts are the multiples of 50. User 5 has none, while the 50 events of user 50 are all
    // alerts, so dropping either filter changes the result.
    cases << Case{"users and alerts",
                  filter([this](auto& f) {
                      f.userIds = {users[5], users[50]};
                      f.alertsOnly = true;
                  }),
                  e(E::UserId) + " IN (?, ?) AND " + e(E::IsAlert) + " = 1",
                  {users[5], users[50]},
                  newest};
    // These codes belong to even numbers and the states 2 and 16 to numbers ending in 0 or 1,
    // which leaves the multiples of ten: 61 events from 2000 to 2600. Rows 31 to 50 lie inside
    // them.
    cases << Case{"codes with recordings in a time range", filter([&](auto& f) {
                      f.eventCodes = {db::EventCode(40), db::EventCode(95)};
                      f.withRecordingsOnly = true;
                      f.from = from;
                      f.to = to;
                      f.page = qMakePair(20, 30);
                  }),
                  e(E::Code) + " IN (40, 95) AND " + e(E::RecordingsState) + " IN (2, 16) AND " + inRange, range,
                  newest};
    // Both readers occur only with door 3, so the matches are the numbers ending in 3: 1000
    // events, well beyond offset 300.
    cases << Case{"doors and readers",
                  filter([this](auto& f) {
                      f.doorIds = {doors[3]};
                      f.readerIds = {readers[3], readers[13]};
                      f.page = qMakePair(15, 300);
                  }),
                  e(E::DoorId) + " = ? AND " + e(E::ReaderId) + " IN (?, ?)",
                  {doors[3], readers[3], readers[13]},
                  newest};
    // The request names the zone and the statement its two doors. Numbers ending in 1 or 2 match,
    // 2000 events in all.
    cases << Case{"zone",
                  filter([this](auto& f) {
                      f.zoneIds = {zones[0]};
                      f.page = qMakePair(10, 1000);
                  }),
                  e(E::DoorId) + " IN (?, ?)",
                  {doors[1], doors[2]},
                  newest};
    // In the request, -1 asks for users without a group. An event without a user isn't one of
    // them, though its group is NULL as well, hence the first condition.
    cases << Case{"an access group or none",
                  filter([this](auto& f) {
                      f.accessGroupIds = {-1, groups[1]};
                      f.page = qMakePair(10, 777);
                  }),
                  e(E::UserId) + " IS NOT NULL AND (" + groupOf + " = ? OR " + groupOf + " IS NULL)",
                  {groups[1]},
                  newest};
    // Users are numbered by their offset from the first; the links above by it.
    const QString number = "(" + e(E::UserId) + " - " + QString::number(users[0]) + ")";
    // The day starts at local midnight, as the department dates are local days, while BaseTime is
    // in UTC.
    const auto startOf = [](const QDate& day) { return QString::number(day.startOfDay().toMSecsSinceEpoch()); };
    const auto since = [&](const QDate& day) -> QString { return e(E::Time) + " >= " + startOf(day); };
    const auto before = [&](const QDate& day) -> QString { return e(E::Time) + " < " + startOf(day); };
    // Remainder 1 of 3 is a lasting member and remainder 0 of 6 one who left. User 6 matches with
    // events before 4 January and not with later ones.
    cases << Case{"a department, until one left it",
                  filter([this](auto& f) {
                      f.departmentIds = {departments[0]};
                      f.page = qMakePair(10, 1200);
                  }),
                  number + " % 3 = 1 OR (" + number + " % 6 = 0 AND " + before(LeftOn) + ")",
                  {},
                  newest};
    // The other direction: user 3 matches from the start of 3 January on. Oldest first with a
    // small offset puts the page near the beginning, where an ignored start date would show.
    cases << Case{"a department, since one joined it",
                  filter([this](auto& f) {
                      f.departmentIds = {departments[1]};
                      f.page = qMakePair(10, 200);
                      f.ordering = {Ordering::event_acuTimestamp_Ascending, Ordering::event_number_Ascending};
                  }),
                  number + " % 3 = 2 OR (" + number + " % 6 = 3 AND " + since(JoinedOn) + ")",
                  {},
                  e(E::Time) + " ASC, e.id ASC"};
    // Membership is judged at the time of the event, not today. Events without a user drop out by
    // themselves, because the comparisons with NULL are not true.
    cases << Case{"no department on the day",
                  filter([](auto& f) {
                      f.departmentIds = {-1};
                      f.page = qMakePair(10, 300);
                  }),
                  "(" + number + " % 6 = 0 AND " + since(LeftOn) + ") OR (" + number + " % 6 = 3 AND "
                      + before(JoinedOn) + ")",
                  {},
                  newest};
    // For an event without a user the subquery finds no link, so NOT EXISTS alone would let it
    // through; the NULL check keeps it out.
    cases << Case{"no guest type",
                  filter([](auto& f) {
                      f.guestTypeIds = {-1};
                      f.page = qMakePair(10, 50);
                  }),
                  e(E::UserId) + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                      + relation(db::RelationType::GuestTypeUsersRelation) + " l WHERE l.second_id = " + e(E::UserId)
                      + " AND " + current(db::RelationType::GuestTypeUsersRelation, "l") + ")",
                  {},
                  newest};
    // The range holds about three events for each user in it, so names tie. The request doesn't
    // order by number, but the expected id order follows the direction of the name.
    cases << Case{"user name, descending", filter([&](auto& f) {
                      f.from = from;
                      f.to = to;
                      f.page = qMakePair(10, 50);
                      f.ordering = {Ordering::event_userName_Descending};
                  }),
                  inRange, range, userName + " DESC, e.id DESC"};
    // In the range, 20 events have no card, the multiples of 30 from 2010 to 2580. Offset 15 takes
    // the last five of them and then five with card 1000000.
    cases << Case{"card number, ascending", filter([&](auto& f) {
                      f.from = from;
                      f.to = to;
                      f.page = qMakePair(10, 15); // the last events without a card, then the first card's
                      f.ordering = {Ordering::event_cardNumber_Ascending};
                  }),
                  inRange, range, "COALESCE(" + e(E::CardNumber) + ", '') ASC, e.id ASC"};
    // Readers 7, 14 and 0 share the first name, and their doors are "Door 2", "Door 5" and "Door
    // 9". With ids in creation order, rows 21 to 30 all come from reader 7; without the door order
    // the three would mix.
    cases << Case{"location, ascending", filter([&](auto& f) {
                      f.from = from;
                      f.to = to;
                      f.page = qMakePair(10, 20);
                      f.ordering = {Ordering::event_readerName_Ascending, Ordering::event_doorName_Ascending};
                  }),
                  inRange, range,
                  "COALESCE((SELECT r." + column(T::Reader, db::Reader::DerivedName) + " FROM " + table(T::Reader)
                      + " r WHERE r.id = " + e(E::ReaderId) + "), '') ASC, COALESCE((SELECT d."
                      + column(T::Door, db::Door::Name) + " FROM " + table(T::Door) + " d WHERE d.id = " + e(E::DoorId)
                      + "), '') ASC, e.id ASC"};
    // The descriptions of 1, 40, 41 and 95 sort as "Event 40" < "Event 41" <
    // "Event 95" < "System event 1".
    cases << Case{"description, descending", filter([&](auto& f) {
                      f.from = from;
                      f.to = to;
                      // The range holds 150 events of code 1, which come first in descending
                      // order, so offset 160 lands among those of code 95.
                      f.page = qMakePair(10, 160);
                      f.ordering = {Ordering::event_description_Descending};
                  }),
                  inRange, range,
                  "CASE " + e(E::Code) + " WHEN 1 THEN 3 WHEN 95 THEN 2 WHEN 41 THEN 1 ELSE 0 END DESC, e.id DESC"};
}

// Spreads the filter over the facade's positional arguments. A new filter field has no effect in
// the cases until it is passed on here.
Response EventListPageTest::page(const common::EventFilterData& f)
{
    return resultOf(facade<common::IMonitorAPIService>()->getDataForEventListPage(
        f.from, f.to, f.eventCodes, f.withRecordingsOnly, f.alertsOnly, f.zoneIds, f.doorIds, f.readerIds,
        f.terminalIds, f.userIds, f.accessGroupIds, f.departmentIds, f.guestTypeIds, session, f.anyAccessGroup,
        f.anyDepartment, true, f.page, f.ordering, false));
}

void EventListPageTest::pageMatchesADirectQuery_data()
{
    // The row carries an index into cases, so Case itself needs no metatype.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].name)) << i;
}

void EventListPageTest::pageMatchesADirectQuery()
{
    QFETCH(int, index);
    const Case& c = cases[index];
    QElapsedTimer timer;
    timer.start();
    const Response response = page(c.filter);
    // Taken before the reference statements run, so the printed time is that of the facade call
    // alone.
    const qint64 elapsed = timer.elapsed();

    const QSqlDatabase db = store().connections().database();
    // Shared by the count and the page, so both are checked against the same condition.
    const QString from =
        " FROM " + table(db::EntityType::Event) + " e" + (c.where.isEmpty() ? QString() : QString(" WHERE " + c.where));
    QSqlQuery counted = backend::SqlRunner::run(db, "SELECT COUNT(*)" + from, c.values);
    QVERIFY(counted.next());
    // The total covers the matches of the whole filter, not just the rows of this page.
    QCOMPARE(response.totalCount_, counted.value(0).toInt());
    // Keeps a case from passing merely because its filter matches nothing on both sides.
    QVERIFY(response.totalCount_ > 0);

    // Limit and offset are bound after the values of the condition, as their question marks come
    // last. The page is dereferenced, so each case needs one.
    QSqlQuery paged = backend::SqlRunner::run(db, "SELECT e.id" + from + " ORDER BY " + c.orderBy + " LIMIT ? OFFSET ?",
                                              c.values + QVariantList{c.filter.page->first, c.filter.page->second});
    QList<int> expected;
    while (paged.next())
        expected << paged.value(0).toInt();
    QList<int> shown;
    for (const auto& row : response.rows_)
        shown << row.eventId;
    // An offset beyond the matches would make two empty lists, which compare equal and prove
    // nothing.
    QVERIFY(!expected.isEmpty());
    // Compares ids in sequence, so a wrong order fails even if the rows are the right ones.
    QCOMPARE(shown, expected);
    qInfo("%s: %d of %d in %lld ms", qPrintable(c.name), int(shown.size()), response.totalCount_, elapsed);
}

void EventListPageTest::rowsCarryTheirNames()
{
    common::EventFilterData f;
    f.userIds = {users[13]};
    f.page = qMakePair(1, 0);
    // The events of user 13 are numbers 13, 213, 413 and so on, with no two at the same time, so
    // ordering by time alone settles which comes first.
    f.ordering = {Ordering::event_acuTimestamp_Ascending};
    const Response response = page(f);
    QCOMPARE(response.rows_.size(), 1);
    const auto& row = response.rows_.first();
    // The first event of user 13 is number 13: door 3, reader 13, code 41.
    QCOMPARE(row.userId, std::make_optional(users[13]));
    // Reads the name through the entity instead of the page query, so the two ways check each
    // other. Types other than user and reader are taken as doors.
    const auto name = [](db::EntityType type, int id) {
        const auto entity = store().getById(type, id, common::EntityQueryMethod::All);
        return std::make_optional(entity
                                      ->getFieldValue(type == db::EntityType::User         ? db::User::DisplayName
                                                          : type == db::EntityType::Reader ? db::Reader::DerivedName
                                                                                           : db::Door::Name)
                                      .toString());
    };
    QCOMPARE(row.userName, name(db::EntityType::User, users[13]));
    QCOMPARE(
        row.accessGroupName,
        std::make_optional(std::static_pointer_cast<db::AccessGroup>(
                               store().getById(db::EntityType::AccessGroup, groups[0], common::EntityQueryMethod::All))
                               ->getName()));
    QCOMPARE(row.departmentName,
             std::make_optional(
                 std::static_pointer_cast<db::Department>(
                     store().getById(db::EntityType::Department, departments[0], common::EntityQueryMethod::All))
                     ->getName()));
    // 13 isn't a multiple of ten, so the user is no guest; the row has to show that as absent, not
    // as an empty name.
    QCOMPARE(row.guestTypeName, std::optional<QString>());
    QCOMPARE(row.doorName, name(db::EntityType::Door, doors[3]));
    QCOMPARE(row.readerName, name(db::EntityType::Reader, readers[13]));
    QCOMPARE(row.acuName, std::make_optional(QStringLiteral("Controller")));
    // 1000000 + 13 % 50, the card expression of insertEvents().
    QCOMPARE(row.cardNumber, std::make_optional(QStringLiteral("1000013")));
    QCOMPARE(row.code, 41);
    // 13 / 2 is 6, so 600 seconds after BaseTime.
    QCOMPARE(row.time, timeOf(13));
    QCOMPARE(row.recordingsState, 0);
}

void EventListPageTest::badPagingIsRefused()
{
    common::EventFilterData f;
    // Offset and filters are harmless, so the negative limit is what the request has to fail on.
    f.page = qMakePair(-1, 0);
    const auto task = facade<common::IMonitorAPIService>()->getDataForEventListPage(
        f.from, f.to, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, session, true, true, true, f.page, {}, false);
    // The failure has to name the limit; failing for another reason, such as the session, doesn't
    // count.
    QVERIFY(failureOf(task).contains("limit"));
}

// A core application is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(EventListPageTest)
#include "tst_EventListPage.moc"
