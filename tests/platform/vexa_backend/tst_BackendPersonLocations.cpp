// Where each person was last registered, filtered, ordered and paged by the
// database, and the headcounts per place.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastArrivedLocation.h"
#include "sarvik/db/UserLastLeftLocation.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationReaderRelation.h"
#include "sarvik/db/UserLastLocationRelation.h"
#include "sarvik/db/UserLastLocationTerminalRelation.h"
#include "sarvik/db/UserLastLocationZoneRelation.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QtTest>

using namespace sarvik;
using Ordering = db::UserQuery::getProjectionForPersonLocationOrdering;
using Row = db::UserQuery::getProjectionForPersonLocationRow;
using Page = std::optional<QPair<int, int>>;
using EntityPtr = common::IEntityService::EntityPtr;

namespace {

// A request as the person-location view makes it; ids are given by name
// and resolved once the site is stored.
struct Request
{
    // Empty lists filter nothing: the default request finds all four current persons. An entry
    // such as "#-11" is not a name but a literal id, which ids() turns into -11.
    QStringList users, groups, departments, zones, readers, terminals;
    bool inside = true, outside = true, unknown = true;
    // The first number limits the rows and the second is how many are skipped, counted in rows and
    // not in pages. With (2, 1) over Dan, Cid, Bob, Ann the answer is Cid, Bob.
    Page page;
    QList<Ordering> ordering{Ordering::user_displayName_Ascending};
};

} // namespace

// Lets QtTest carry a Request through QVariant as a data column. The macro specializes a Qt
// template, so it has to stand outside every namespace and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(Request)

class tst_BackendPersonLocations : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every data row as well as every plain test, so each row starts from
    // a newly built site and no row can see what another one stored.
    void init();
    void cleanup();
    void filtersOrdersAndPages_data();
    void filtersOrdersAndPages();
    void unknownOrderingIsRefused_data();
    void unknownOrderingIsRefused();
    void rowCarriesThePlace();
    void headcountsPerPlace();
    void refusedWithoutSession();

private:
    // T is named by the caller, since it cannot be deduced from a lambda. The fill lambdas can
    // take auto& because the std::function already fixes their argument to T&.
    template <typename T>
    std::shared_ptr<T> stored(const QString& name, std::function<void(T&)> fill = {});
    void link(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
              std::shared_ptr<db::Relation> relation = nullptr);
    void locate(const std::shared_ptr<db::User>& user, const std::shared_ptr<db::Reader>& reader,
                const std::shared_ptr<db::AccessZone>& zone, const std::shared_ptr<db::WorktimeTerminal>& terminal,
                db::EntityType kind = db::EntityType::UserLastLocation);
    QList<int> ids(const QStringList& names, const QList<int>& extra = {}) const;
    common::ProjectionDataResponse<Row> query(const Request& request, const common::CallerContext& context);

    // Owns the backend. The store below is a plain pointer into its runtime, so it is valid only
    // from init() until cleanup() resets the fixture.
    std::unique_ptr<BackendFixture> fixture;
    backend::StoreEntityService* store = nullptr;
    // One map serves every entity type, so a name must be unique across users, readers, zones and
    // the rest. A second entity of the same name would replace the first one's id.
    QMap<QString, int> idOf;
};

void tst_BackendPersonLocations::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();

    // Ann is inside at the entrance reader, Bob left through the exit, Cid
    // clocked in at a terminal only, Dan was never seen, Eve has left the company.
    auto sales = stored<db::Department>("Sales");
    auto staff = stored<db::AccessGroup>("Staff");
    // Protected, so that the zone flag in Ann's row has to come from the stored zone. Yard keeps
    // the value it was created with.
    auto hall = stored<db::AccessZone>("Hall", [](auto& z) { z.setIsProtected(true); });
    auto yard = stored<db::AccessZone>("Yard");
    auto door = stored<db::Door>("Main door");
    auto front = stored<db::Reader>("Front in", [](auto& r) { r.setRole(db::ReaderRole::Entrance); });
    auto gate = stored<db::Reader>("Gate out", [](auto& r) { r.setRole(db::ReaderRole::Exit); });
    auto clock = stored<db::WorktimeTerminal>("Clock");
    // Front in is the only reader with a door. The doorId expected in Ann's row is reached through
    // this link, from her place to the reader and on to the door.
    link(db::DoorReaderRelation::ReadersHandle, door, front,
         std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));

    auto ann = stored<db::User>("Ann", [](auto& u) { u.setIsWatched(true); });
    auto bob = stored<db::User>("Bob");
    auto cid = stored<db::User>("Cid");
    // Dan gets no place, department or access group. He stands for a person with no place row at
    // all, unlike Cid, who has a row without a reader or zone.
    stored<db::User>("Dan");
    auto eve = stored<db::User>("Eve");
    // The four memberships overlap on purpose: Ann has both kinds, Cid only the department, Bob
    // only the group and Dan neither. Each filter therefore gives a different set of names.
    link(db::DepartmentUserRelation::UsersHandle, sales, ann);
    link(db::DepartmentUserRelation::UsersHandle, sales, cid);
    link(db::AccessGroupUserRelation::UsersHandle, staff, ann);
    link(db::AccessGroupUserRelation::UsersHandle, staff, bob);
    locate(ann, front, hall, nullptr);
    locate(bob, gate, yard, nullptr);
    locate(cid, nullptr, nullptr, clock);
    // Eve shares Ann's reader and zone before she is removed, so Front in and Hall would count two
    // persons instead of one if ended users were included.
    locate(eve, front, hall, nullptr);
    store->remove(db::EntityType::User, eve);
    // Where Ann last arrived and Bob and Cid last left share the place table:
    // history beside the place, never a second row or count.
    locate(ann, gate, yard, nullptr, db::EntityType::UserLastArrivedLocation);
    locate(bob, front, hall, nullptr, db::EntityType::UserLastLeftLocation);
    locate(cid, nullptr, nullptr, clock, db::EntityType::UserLastLeftLocation);
}

void tst_BackendPersonLocations::cleanup()
{
    fixture.reset();
    // The ids belong to the store that has just gone. Keeping them would let a lookup in the next
    // row return an id from the old site instead of failing to find the name.
    idOf.clear();
}

template <typename T>
std::shared_ptr<T> tst_BackendPersonLocations::stored(const QString& name, std::function<void(T&)> fill)
{
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    // Only the branch for T is compiled, so a type needs just the setter its own branch calls.
    // With a plain if, User and Reader would both have to offer setName as well.
    if constexpr (std::is_same_v<T, db::User>)
        entity->setDisplayName(name);
    else if constexpr (std::is_same_v<T, db::Reader>)
        entity->setDerivedName(name);
    else
        entity->setName(name);
    // Runs after the name is set and before the entity is persisted, so what it changes is stored
    // in the same step, and it could still replace the name.
    if (fill)
        fill(*entity);
    store->persist(T::type, entity);
    idOf.insert(name, entity->getId());
    return entity;
}

void tst_BackendPersonLocations::link(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
                                      std::shared_ptr<db::Relation> relation)
{
    store->linkRelation(handle, owner, related, std::move(relation));
}

void tst_BackendPersonLocations::locate(const std::shared_ptr<db::User>& user,
                                        const std::shared_ptr<db::Reader>& reader,
                                        const std::shared_ptr<db::AccessZone>& zone,
                                        const std::shared_ptr<db::WorktimeTerminal>& terminal, db::EntityType kind)
{
    // The one cast serves all three kinds of place, current, last arrived and last left. It relies
    // on the two history types being usable as a UserLastLocation.
    auto location = std::static_pointer_cast<db::UserLastLocation>(store->create(kind));
    // The minute is taken from the user's id so that persons get different times. The remainder
    // keeps it within 0 to 59: id 75 gives 07:15, while QTime(7, 75) would be an invalid time.
    location->setUpdated(QDateTime(QDate(2026, 4, 1), QTime(7, user->getId() % 60)));
    // Inside is stored for any reader, the exit included, so Bob at Gate out has it too. The rows
    // that hide inside or outside persons cannot tell Ann from Bob by this value, but their
    // readers' roles and zones do differ.
    location->setEffectiveLocation(reader ? db::UserLastLocationEffectiveLocation::Inside
                                          : db::UserLastLocationEffectiveLocation::Unknown);
    store->persist(kind, location);
    link(db::UserLastLocationRelation::UserHandle, location, user);
    // Each link is made only for a part that was given, so a null entity is never handed to
    // linkRelation and the place simply has no such relation.
    if (reader)
        link(db::UserLastLocationReaderRelation::ReaderHandle, location, reader);
    if (zone)
        link(db::UserLastLocationZoneRelation::ZoneHandle, location, zone);
    if (terminal)
        link(db::UserLastLocationTerminalRelation::WorktimeTerminalHandle, location, terminal);
}

// Turns names into ids just before the call. "#-10" becomes -10, and a name that was never stored
// becomes 0, the default of the map lookup, without any error here.
QList<int> tst_BackendPersonLocations::ids(const QStringList& names, const QList<int>& extra) const
{
    QList<int> out = extra;
    for (const QString& name : names)
        out << (name.startsWith('#') ? name.mid(1).toInt() : idOf.value(name));
    return out;
}

common::ProjectionDataResponse<Row> tst_BackendPersonLocations::query(const Request& request,
                                                                      const common::CallerContext& context)
{
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // The id lists all have the same type, so two of them swapped would still compile; only the
    // filter rows would show it. A refusal leaves this method as an exception, which
    // unknownOrderingIsRefused() catches.
    return BackendFixture::result(monitor->getDataForObservationWidget(
        0, ids(request.users), ids(request.groups), ids(request.departments), ids(request.zones), ids(request.readers),
        ids(request.terminals), {}, context, request.inside, request.outside, request.unknown, false, false,
        request.page, request.ordering, false));
}

void tst_BackendPersonLocations::filtersOrdersAndPages_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QStringList>("expected");
    // The number of persons matching the filters before paging. It differs from the number of
    // names in the paged row, which shows two of four.
    QTest::addColumn<int>("total");

    const QStringList everyone{"Ann", "Bob", "Cid", "Dan"};
    // The same request is reused and reset with {} before a new case, or the filters of earlier
    // rows would pile up. Two rows leave the reset out on purpose and build on the one before.
    Request r;
    QTest::newRow("every current person") << r << everyone << 4;
    r = {};
    r.users = QStringList{"Ann", "Cid", "Eve"};
    QTest::newRow("listed persons, ended ones never") << r << QStringList{"Ann", "Cid"} << 2;
    r = {};
    r.groups = QStringList{"Staff"};
    QTest::newRow("access group") << r << QStringList{"Ann", "Bob"} << 2;
    // Added to the group kept from the row above. The two entries widen the answer: Staff gives
    // Ann and Bob, and -11 adds Cid and Dan, who are in no group.
    r.groups << "#-11";
    QTest::newRow("access group or none") << r << everyone << 4;
    r = {};
    r.departments = QStringList{"#-10"};
    QTest::newRow("without a department") << r << QStringList{"Bob", "Dan"} << 2;
    r = {};
    r.zones = QStringList{"Hall"};
    QTest::newRow("zone") << r << QStringList{"Ann"} << 1;
    r = {};
    // The reader and zone filters are joined with "or". Yard finds Bob and -1 finds Cid and Dan,
    // who have no reader; requiring both at once would find nobody.
    r.readers = QStringList{"#-1"};
    r.zones = QStringList{"Yard"};
    QTest::newRow("unknown place or zone") << r << QStringList{"Bob", "Cid", "Dan"} << 3;
    r = {};
    r.terminals = QStringList{"Clock"};
    QTest::newRow("terminal") << r << QStringList{"Cid"} << 1;
    r = {};
    r.inside = false;
    QTest::newRow("inside hidden") << r << QStringList{"Bob", "Cid", "Dan"} << 3;
    r = {};
    r.outside = false;
    QTest::newRow("outside hidden") << r << QStringList{"Ann", "Cid", "Dan"} << 3;
    r = {};
    // Takes out both kinds of unknown: Cid, whose place has neither reader nor zone, and Dan, who
    // has no place.
    r.unknown = false;
    QTest::newRow("unknown hidden") << r << QStringList{"Ann", "Bob"} << 2;
    r = {};
    r.page = QPair<int, int>(2, 1);
    r.ordering = {Ordering::user_displayName_Descending};
    QTest::newRow("second page, newest names first") << r << QStringList{"Cid", "Bob"} << 4;
    r = {};
    // Yard comes before Hall, then the persons without a zone. The row also fixes the order within
    // that tie, Cid before Dan, although the request names no second key.
    r.ordering = {Ordering::location_zoneName_Descending};
    QTest::newRow("by zone, empty ones last when descending") << r << QStringList{"Bob", "Ann", "Cid", "Dan"} << 4;
    // Ascending puts the empty department first, the reverse of the row above. Within each
    // department the second key runs backwards: Dan, Bob without one, then Cid, Ann in Sales.
    r.ordering = {Ordering::department_name_Ascending, Ordering::user_displayName_Descending};
    QTest::newRow("two keys") << r << QStringList{"Dan", "Bob", "Cid", "Ann"} << 4;
    // Text that looks like SQL is only ever a bound value: here it cannot even be sent.
}

void tst_BackendPersonLocations::filtersOrdersAndPages()
{
    QFETCH(Request, request);
    QFETCH(QStringList, expected);
    QFETCH(int, total);

    const auto response = query(request, fixture->operatorContext());
    QStringList names;
    // A row without a name becomes an empty string, so it fails the comparison below instead of
    // reading an optional that holds nothing.
    for (const Row& row : response.rows_)
        names << row.displayName.value_or(QString());
    QCOMPARE(names, expected);
    QCOMPARE(response.totalCount_, total);
}

// As the other lists do. -1 used to order by name, ascending; values past the
// last failed with an error that was no APIException.
void tst_BackendPersonLocations::unknownOrderingIsRefused_data()
{
    QTest::addColumn<int>("ordering");
    QTest::newRow("-1") << -1;
    QTest::newRow("-2") << -2;
    // Computed from the enumerator taken as the last one. An ordering added after it would make
    // this value a known one, and the row would have to move with it.
    QTest::newRow("one past the last") << int(Ordering::location_updated_Descending) + 1;
    QTest::newRow("far out") << 1000;
}

void tst_BackendPersonLocations::unknownOrderingIsRefused()
{
    QFETCH(int, ordering);
    Request request;
    // The unknown value stands behind a valid one, so checking only the first key of the list
    // would not be enough to pass.
    request.ordering = {Ordering::user_displayName_Ascending, Ordering(ordering)};
    try {
        query(request, fixture->operatorContext());
        // QFAIL records the failure and returns; it throws nothing, so the handler below is not
        // entered. An exception of another type is not caught here and fails the test as well.
        QFAIL("an unknown ordering must be refused");
    } catch (const common::APIException& e) {
        QCOMPARE(e.getCode(), common::APIException::InvalidData);
        QCOMPARE(e.getInfo(), QStringLiteral("Unknown person-location ordering %1").arg(ordering));
    }
}

void tst_BackendPersonLocations::rowCarriesThePlace()
{
    Request request;
    request.users = QStringList{"Ann", "Dan"};
    const auto rows = query(request, fixture->operatorContext()).rows_;
    // Checked before the rows are read by index, since QCOMPARE leaves the test on a mismatch. The
    // default ordering by name puts Ann at 0 and Dan at 1.
    QCOMPARE(rows.size(), 2);
    const Row& ann = rows.at(0);
    // The expected values are wrapped in optionals to match the fields, so an absent field and a
    // field holding 0 or false are different results.
    QCOMPARE(ann.userId, std::optional<int>(idOf.value("Ann")));
    QCOMPARE(ann.isWatched, std::optional<bool>(true));
    QCOMPARE(ann.departmentName, std::optional<QString>("Sales"));
    QCOMPARE(ann.accessGroupId, std::optional<int>(idOf.value("Staff")));
    QCOMPARE(ann.readerId, std::optional<int>(idOf.value("Front in")));
    QCOMPARE(ann.readerName, std::optional<QString>("Front in"));
    QCOMPARE(ann.readerRole, std::optional<int>(int(db::ReaderRole::Entrance)));
    QCOMPARE(ann.doorId, std::optional<int>(idOf.value("Main door")));
    QCOMPARE(ann.zoneName, std::optional<QString>("Hall"));
    QCOMPARE(ann.zoneIsProtected, std::optional<bool>(true));
    QCOMPARE(ann.effectiveLocation, std::optional<int>(int(db::UserLastLocationEffectiveLocation::Inside)));
    QVERIFY(ann.updated && ann.updated->isValid());

    // Nothing known about Dan: every place field is absent, not zero.
    const Row& dan = rows.at(1);
    QVERIFY(!dan.readerId && !dan.zoneId && !dan.terminalId && !dan.readerRole && !dan.doorId);
    QVERIFY(!dan.departmentId && !dan.accessGroupId && !dan.updated && !dan.effectiveLocation);
}

void tst_BackendPersonLocations::headcountsPerPlace()
{
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    const auto rows = BackendFixture::result(monitor->getDataForHeadcounts()).rows_;
    QMap<QString, int> counts;
    for (const auto& row : rows) {
        // Each row holds the headcount and one place key, sorted by key. "headcount" sorts before
        // "reader.id" and "zone.id", so the place is usually the last key; the test also covers a
        // key that sorts before it.
        const QString key = row.firstKey() == QLatin1String("headcount") ? row.lastKey() : row.firstKey();
        counts.insert(QStringLiteral("%1=%2").arg(key).arg(row.value(key).toInt()), row.value("headcount").toInt());
    }
    const auto at = [this](const char* key, const char* name) {
        return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(idOf.value(QLatin1String(name)));
    };
    // The whole map is compared, so an extra place fails as much as a wrong count. Ann's arrival
    // at Gate out and Bob's leaving at Front in would each turn a 1 into a 2 if history were
    // counted. The 2 under -1 agrees with Cid and Dan, who have no reader.
    const QMap<QString, int> expected{{at("reader.id", "Front in"), 1},
                                      {at("reader.id", "Gate out"), 1},
                                      {at("worktimeTerminal.id", "Clock"), 1},
                                      {at("zone.id", "Hall"), 1},
                                      {at("zone.id", "Yard"), 1},
                                      {"reader.id=-1", 2},
                                      {"reader.id=-2", 1}};
    QCOMPARE(counts, expected);
}

void tst_BackendPersonLocations::refusedWithoutSession()
{
    common::CallerContext stranger;
    stranger.token = QStringLiteral("not-a-session");
    stranger.userName = QStringLiteral("admin");
    // The first letter is left out so that the check holds for either case. The familiar user name
    // in the context must not make up for a token that belongs to no session.
    QVERIFY(BackendFixture::outcome([&] { query(Request{}, stranger); }).contains("uthentication"));
}

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendPersonLocations)
#include "tst_BackendPersonLocations.moc"
