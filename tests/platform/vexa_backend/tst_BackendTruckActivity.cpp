// The vehicle activity page's events: every filter narrows in the database,
// pages in every order neither overlap nor skip, a row carries what the event
// stored (recordings too), the first load brings the selectors' entities,
// the spreadsheet holds the rows, and who may read or export them.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/monitoring/private/TruckActivityQuery.h"
#include "sarvik/backend/monitoring/private/TruckActivitySheet.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/Truck_VehicleGroupTrucksRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using Ordering = db::EventQuery::getProjectionForTruckEventsOrdering;
using Filter = backend::TruckActivityQuery::Filter;

namespace {

const QString Password = QStringLiteral("Trucks-Secret-4");

// All events fall on this one day in local time, so the hour alone decides their order in time and
// the bounds of the time filter.
QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute));
}

// What an event holds beside its time; names stand for stored entities.
struct Stored
{
    // The key under which event() files the event in entityOf and eventName, so it must differ
    // from the names of the doors, vehicles and users in the same map. storeYard() fills this
    // struct by position, and nearly all fields are strings, so a field moved or inserted here
    // shifts values without a compile error.
    QString name;
    int hour = 0;
    // A key of entityOf, like user and door below. An empty string leaves the event without a
    // vehicle, and a name not yet made would end in a null pointer in event().
    QString truck;
    QString plate; // as the event stored the vehicle's plate
    QString read; // as the plate reader read it
    QString container1;
    // Container 1 is given only as known and container 2 only as read, so the container filter has
    // to look at both kinds of column.
    QString container2Read;
    QString user;
    QString door;
    db::EventCode code = db::EventCode::AccessGranted;
};

// A recording belongs either to a terminal or to a camera: without a terminal id it gets the
// camera's id and name, with one it gets neither. Length and size are set for videos alone, so a
// snapshot leaves them at their defaults.
db::RecordingInfo recording(int id, bool video, const QString& file, std::optional<int> terminal = std::nullopt)
{
    db::RecordingInfo info;
    info.setId(id);
    info.setIsVideo(video);
    info.setState(1);
    info.setFileName(file);
    info.setTerminalId(terminal);
    if (!terminal) {
        info.setCameraId(3);
        info.setCameraName(QStringLiteral("Gate camera"));
    }
    if (video) {
        info.setLength(12);
        info.setSize(4096);
    }
    return info;
}

std::shared_ptr<db::RecordingInfoArray> setOf(const QList<db::RecordingInfo>& recordings)
{
    auto set = std::make_shared<db::RecordingInfoArray>();
    set->setRecordings(recordings);
    return set;
}

} // namespace

Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(Ordering)

class tst_BackendTruckActivity : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so every row starts with a new fixture and has to store its own yard.
    void init();
    void cleanup();
    // Qt Test pairs a function with the one of the same name ending in _data, so the two must be
    // renamed together.
    void eachFilterNarrowsTheEvents_data();
    void eachFilterNarrowsTheEvents();
    void pagesFollowEveryOrdering_data();
    void pagesFollowEveryOrdering();
    void aRowCarriesWhatTheEventStored();
    void theFirstLoadBringsTheSelectorsEntities();
    void badPagesAndOrderingsAreRefused();
    void theSheetHoldsTheRowsInTheirOrder();
    void whoMayReadAndExport_data();
    void whoMayReadAndExport();

private:
    // Creates, fills and persists an entity and files it under the name by which later calls refer
    // to it.
    template <typename T>
    std::shared_ptr<T> make(const QString& name, const std::function<void(T&)>& fill = {});
    void link(db::HandleType handle, const QString& owner, const QString& related);
    int event(const Stored& stored);
    void storeYard();
    QStringList names(const QList<backend::TruckActivityQuery::Row>& rows) const;
    QList<int> ids(const QStringList& names) const;
    backend::TruckActivityQuery::Response page(const Filter& filter);

    std::unique_ptr<BackendFixture> fixture;
    // Borrowed from the fixture's runtime, so it may be used between init() and cleanup() only.
    backend::StoreEntityService* store = nullptr;
    // Finds an entity by its test name. Entities of all types share this map, and a name used
    // twice keeps the later entity.
    QMap<QString, std::shared_ptr<db::Entity>> entityOf;
    // The way back from an event's id to its test name, so that results can be compared as
    // readable lists.
    QMap<int, QString> eventName;
    // Not reset by cleanup(): the test object outlives the single rows, so the count goes on and
    // each login gets a name of its own.
    int clerks = 0;
};

void tst_BackendTruckActivity::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();
}

void tst_BackendTruckActivity::cleanup()
{
    // The maps are rebuilt by the next test, since ids from this fixture mean nothing in the one
    // that follows.
    fixture.reset();
    entityOf.clear();
    eventName.clear();
}

template <typename T>
std::shared_ptr<T> tst_BackendTruckActivity::make(const QString& name, const std::function<void(T&)>& fill)
{
    // The cast is not checked at run time. It holds because the same T::type picks the entity to
    // create and the type to persist.
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    if (fill)
        fill(*entity);
    store->persist(T::type, entity);
    // Filed after persisting, so a name found in the map stands for a stored entity whose id an
    // event or a filter can use.
    entityOf.insert(name, entity);
    return entity;
}

void tst_BackendTruckActivity::link(db::HandleType handle, const QString& owner, const QString& related)
{
    // Both names must have been made before: value() gives a null pointer for an unknown one.
    // Which side is the owner depends on the handle, as the calls in storeYard() show.
    store->linkRelation(handle, entityOf.value(owner), entityOf.value(related), nullptr);
}

// Turns the names in the description into ids, persists the event and files it both ways, by name
// and by id. The entities it refers to must be stored first.
int tst_BackendTruckActivity::event(const Stored& s)
{
    auto e = std::static_pointer_cast<db::Event>(store->create(db::EntityType::Event));
    e->setCode(s.code);
    // An event with a read plate comes from a plate recognizer, any other from a card reader.
    e->setDeviceType(s.read.isEmpty() ? db::EventDeviceType::Reader : db::EventDeviceType::LicencePlateRecognizer);
    e->setTime(at(s.hour));
    e->setReceivedTime(at(s.hour));
    // An empty string becomes no value at all rather than an empty text. The sort order of missing
    // plates and the row test's comparisons with nullopt rest on this difference.
    const auto text = [](const QString& value) {
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    if (!s.truck.isEmpty())
        e->setTruckId(entityOf.value(s.truck)->getId());
    e->setVehiclePlate(text(s.plate));
    e->setRecognizedPlate(text(s.read));
    e->setContainer1(text(s.container1));
    e->setRecognizedContainer2(text(s.container2Read));
    if (!s.user.isEmpty()) {
        // A user brings the card number along, so events without a user have none. The export test
        // relies on this when it looks for the number in Ann's row.
        e->setUserId(entityOf.value(s.user)->getId());
        e->setCardNumber(QStringLiteral("4711"));
    }
    if (!s.door.isEmpty())
        e->setDoorId(entityOf.value(s.door)->getId());
    store->persist(db::EntityType::Event, e);
    eventName.insert(e->getId(), s.name);
    entityOf.insert(s.name, e);
    return e->getId();
}

// Two doors, three vehicles (a guest one, one in a group, one in none), a
// driver of a department and one of a company, and their events.
void tst_BackendTruckActivity::storeYard()
{
    // Doors, vehicles and users come before the events, because event() looks up their ids by
    // name.
    make<db::Door>("Gate", [](auto& d) { d.setName(QStringLiteral("Gate")); });
    make<db::Door>("Hall", [](auto& d) { d.setName(QStringLiteral("Hall")); });
    make<db::Truck_Truck>("guest", [](auto& t) {
        t.setLicensePlate(QStringLiteral("GST-1"));
        t.setIsGuest(true);
    });
    make<db::Truck_Truck>("fleet-truck", [](auto& t) { t.setLicensePlate(QStringLiteral("ABC-123")); });
    make<db::Truck_Truck>("loose", [](auto& t) { t.setLicensePlate(QStringLiteral("LSE 9")); });
    // Only fleet-truck joins the group. The guest vehicle and the loose one stay outside, which
    // gives the filter for ungrouped vehicles two events to find.
    make<db::Truck_VehicleGroup>("Fleet", [](auto& g) { g.setName(QStringLiteral("Fleet")); });
    link(db::Truck_VehicleGroupTrucksRelation::TrucksHandle, "Fleet", "fleet-truck");
    make<db::User>("Ann", [](auto& u) { u.setDisplayName(QStringLiteral("Ann")); });
    make<db::User>("Bob", [](auto& u) { u.setDisplayName(QStringLiteral("Bob")); });
    // Cid is a guest but his vehicle is not, while Bob is no guest and drives the guest vehicle. A
    // guest filter that looked at the driver would therefore return loose-in instead of guest-in.
    make<db::User>("Cid", [](auto& u) {
        u.setDisplayName(QStringLiteral("Cid"));
        u.setIsGuest(true);
    });
    make<db::Department>("Yard", [](auto& d) { d.setName(QStringLiteral("Yard")); });
    link(db::DepartmentUserRelation::DepartmentHandle, "Yard", "Ann");
    make<db::VisitorCompany>("Haulers", [](auto& c) { c.setName(QStringLiteral("Haulers")); });
    link(db::VisitorCompanyUserRelation::UsersHandle, "Haulers", "Bob");

    // Stored in the order of their hours, which the expected lists also take as the order of their
    // numbers: fleet-in is the lowest and door-only the highest. Changing the order here changes
    // how ties are expected to fall.
    event({"fleet-in", 8, "fleet-truck", "ABC-123", "abc123", "MSCU 1", "", "Ann", "Gate"});
    event({"guest-in", 9, "guest", "GST-1", "", "", "TGHU-7", "Bob", "Gate"});
    // This event has a read plate but no vehicle and no known plate. The percent sign is there for
    // the wildcard row, and the dash for matching plates that are typed differently.
    event({"misread", 10, "", "", "AB-C12%", "", "", "", "Gate", db::EventCode::VehicleInspectionFailed});
    event({"loose-in", 11, "loose", "LSE 9", "", "", "", "Cid", "Hall"});
    event({"card-only", 12, "", "", "", "", "", "Ann", "Hall"});
    event({"door-only", 13, "", "", "", "", "", "", "Hall", db::EventCode::OpenCloseEvent432});
}

QStringList tst_BackendTruckActivity::names(const QList<backend::TruckActivityQuery::Row>& rows) const
{
    QStringList out;
    // Keeps the order of the rows. An id the test did not store appears as its number, so a stray
    // row shows up in the failure message instead of vanishing.
    for (const auto& row : rows)
        out << eventName.value(row.eventId, QString::number(row.eventId));
    return out;
}

// Every name must already be in entityOf, since an unknown one gives a null pointer here.
QList<int> tst_BackendTruckActivity::ids(const QStringList& names) const
{
    QList<int> out;
    for (const QString& name : names)
        out << entityOf.value(name)->getId();
    return out;
}

// As the page asks: through the service, with its argument order.
backend::TruckActivityQuery::Response tst_BackendTruckActivity::page(const Filter& f)
{
    // Many neighbouring arguments have the same type, so a swapped pair would compile and filter
    // by the wrong thing. The flag computed from departmentIds turns false as soon as a department
    // is chosen.
    return BackendFixture::result(fixture->runtime().get<common::IMonitorAPIService>()->getDataForTruckActivityPage(
        f.from, f.to, f.licensePlate, f.doorIds, f.readerIds, f.userIds, f.departmentIds, {}, f.vehicleGroupIds,
        f.companyIds, f.eventCodes, f.guestVehiclesOnly, f.containersOnly, f.anyTruckDataOnly, true,
        f.departmentIds.isEmpty(), f.ungroupedVehicles, f.page, f.ordering, true));
}

void tst_BackendTruckActivity::eachFilterNarrowsTheEvents_data()
{
    // The first column is a small command that the test decodes by prefix and substring; the row
    // titles are only for reading.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("expected");
    const QStringList all{"door-only", "card-only", "loose-in", "misread", "guest-in", "fleet-in"};
    QTest::newRow("nothing, newest first") << "" << all;
    // Case, blanks and dashes do not count: "abc 12" becomes abc12, which is found in ABC-123 as
    // abc123 and in the read plate AB-C12% as abc12%. GST-1 and LSE 9 do not hold it.
    QTest::newRow("a plate as typed, known or read") << "plate: abc 12" << QStringList{"misread", "fleet-in"};
    QTest::newRow("a wildcard in the plate is a character") << "plate: %" << QStringList{"misread"};
    QTest::newRow("a plate nothing has") << "plate: XYZ" << QStringList{};
    // A read plate is enough, so misread counts although it has no vehicle. The events card-only
    // and door-only hold neither plate, container nor vehicle.
    QTest::newRow("any truck data") << "truck data" << QStringList{"loose-in", "misread", "guest-in", "fleet-in"};
    // fleet-in qualifies by a known container 1, guest-in by a container 2 that was only read.
    QTest::newRow("containers, known or read") << "containers" << QStringList{"guest-in", "fleet-in"};
    QTest::newRow("guest vehicles") << "guests" << QStringList{"guest-in"};
    QTest::newRow("a vehicle group") << "group" << QStringList{"fleet-in"};
    // An event needs a vehicle to count as ungrouped, so misread, card-only and door-only stay
    // out.
    QTest::newRow("vehicles in no group") << "ungrouped" << QStringList{"loose-in", "guest-in"};
    QTest::newRow("a group or none") << "group ungrouped" << QStringList{"loose-in", "guest-in", "fleet-in"};
    QTest::newRow("users") << "users" << QStringList{"card-only", "loose-in", "fleet-in"};
    QTest::newRow("a department") << "department" << QStringList{"card-only", "fleet-in"};
    QTest::newRow("a company") << "company" << QStringList{"guest-in"};
    QTest::newRow("a door") << "door" << QStringList{"misread", "guest-in", "fleet-in"};
    QTest::newRow("an event code") << "code" << QStringList{"misread"};
    // The start is included and the end is not: guest-in at 9 is in, loose-in at exactly 11 is
    // out.
    QTest::newRow("from 9 to before 11") << "hours" << QStringList{"misread", "guest-in"};
    // Filters combine by narrowing: loose-in has truck data too, but falls out because it happened
    // at the Hall.
    QTest::newRow("two at once") << "door truck data" << QStringList{"misread", "guest-in", "fleet-in"};
}

void tst_BackendTruckActivity::eachFilterNarrowsTheEvents()
{
    QFETCH(QString, how);
    QFETCH(QStringList, expected);
    storeYard();
    Filter f;
    // A limit of 50 from offset 0 takes in all six events, so a missing row means the filter
    // dropped it and not the page.
    f.page = QPair<int, int>(50, 0);
    f.ordering = {Ordering::event_acuTimestamp_Descending, Ordering::event_number_Descending};
    // The prefix is seven characters long, and the rest is passed on as typed, blanks included.
    if (how.startsWith(QLatin1String("plate: ")))
        f.licensePlate = how.mid(7);
    f.anyTruckDataOnly = how.contains(QLatin1String("truck data"));
    f.containersOnly = how == QLatin1String("containers");
    f.guestVehiclesOnly = how == QLatin1String("guests");
    // The word ungrouped itself contains group, hence the check of the start. "ungrouped" sets
    // only the flag below, "group" only the ids, and "group ungrouped" sets both.
    if (how.contains(QLatin1String("group")) && !how.startsWith(QLatin1String("ungrouped")))
        f.vehicleGroupIds = ids({"Fleet"});
    f.ungroupedVehicles = how.contains(QLatin1String("ungrouped"));
    if (how == QLatin1String("users"))
        f.userIds = ids({"Ann", "Cid"});
    if (how == QLatin1String("department"))
        f.departmentIds = ids({"Yard"});
    if (how == QLatin1String("company"))
        f.companyIds = ids({"Haulers"});
    // Matches "door" as well as "door truck data", where the truck data flag above has already
    // been set.
    if (how.startsWith(QLatin1String("door")))
        f.doorIds = ids({"Gate"});
    if (how == QLatin1String("code"))
        f.eventCodes = {int(db::EventCode::VehicleInspectionFailed)};
    if (how == QLatin1String("hours")) {
        f.from = at(9);
        f.to = at(11);
    }
    const auto response = page(f);
    QCOMPARE(names(response.rows_), expected);
    // The total counts the events that pass the filter, not the six stored.
    QCOMPARE(response.totalCount_, expected.size());
    // A page with a limit above 0 comes without the selectors' entities;
    // theFirstLoadBringsTheSelectorsEntities() covers the limit of 0.
    QVERIFY(!response.dataSet_);
}

void tst_BackendTruckActivity::pagesFollowEveryOrdering_data()
{
    QTest::addColumn<QList<Ordering>>("ordering");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("oldest first") << QList<Ordering>{Ordering::event_acuTimestamp_Ascending}
                                  << QStringList{"fleet-in", "guest-in",  "misread",
                                                 "loose-in", "card-only", "door-only"};
    // Missing plates sort before all others when ascending. The three events without one follow by
    // rising number: misread is the third stored, card-only the fifth, door-only the sixth.
    QTest::newRow("by known plate, none first, ties in number order")
        << QList<Ordering>{Ordering::event_licensePlate_Ascending}
        << QStringList{"misread", "card-only", "door-only", "fleet-in", "guest-in", "loose-in"};
    // Descending turns both around: missing values come last, and ties fall by decreasing number,
    // from door-only as sixth down to guest-in as second.
    QTest::newRow("by read plate, descending")
        << QList<Ordering>{Ordering::event_recognizedPlate_Descending}
        << QStringList{"fleet-in", "misread", "door-only", "card-only", "loose-in", "guest-in"};
    QTest::newRow("by user, then oldest first")
        << QList<Ordering>{Ordering::event_userName_Ascending, Ordering::event_number_Ascending}
        << QStringList{"misread", "door-only", "fleet-in", "card-only", "guest-in", "loose-in"};
    // With mixed directions the ties follow the last ordering. At the Gate fleet-in leads with its
    // container, then misread comes before guest-in by decreasing number, and the Hall's three
    // events fall the same way.
    QTest::newRow("by door, then container 1")
        << QList<Ordering>{Ordering::event_doorName_Ascending, Ordering::event_container1_Descending}
        << QStringList{"fleet-in", "misread", "guest-in", "door-only", "card-only", "loose-in"};
    QTest::newRow("by department") << QList<Ordering>{Ordering::event_departmentName_Descending}
                                   << QStringList{"card-only", "fleet-in", "door-only",
                                                  "loose-in",  "misread",  "guest-in"};
}

// Pages of two, one after the other, make the whole list exactly once.
void tst_BackendTruckActivity::pagesFollowEveryOrdering()
{
    QFETCH(QList<Ordering>, ordering);
    QFETCH(QStringList, expected);
    storeYard();
    Filter f;
    f.ordering = ordering;
    QStringList paged;
    // Six events give the offsets 0, 2 and 4. If ties had no fixed order, two queries could place
    // an event differently, and it would show up twice or not at all in the joined list.
    for (int offset = 0; offset < expected.size(); offset += 2) {
        f.page = QPair<int, int>(2, offset);
        const auto response = page(f);
        QCOMPARE(response.totalCount_, expected.size());
        paged << names(response.rows_);
    }
    QCOMPARE(paged, expected);
    // Past the end: no rows, the count still right.
    f.page = QPair<int, int>(2, 40);
    const auto past = page(f);
    QVERIFY(past.rows_.isEmpty());
    QCOMPARE(past.totalCount_, expected.size());
}

void tst_BackendTruckActivity::aRowCarriesWhatTheEventStored()
{
    storeYard();
    // Made after Fleet but sorting before it, so the group name in the row cannot come from the
    // order of creation.
    make<db::Truck_VehicleGroup>("Aardvarks", [](auto& g) { g.setName(QStringLiteral("Aardvarks")); });
    link(db::Truck_VehicleGroupTrucksRelation::TrucksHandle, "Aardvarks", "fleet-truck");
    // The map holds the event object stored by storeYard(), so persisting it again below updates
    // that event, and its id still names the row.
    auto fleetIn = std::static_pointer_cast<db::Event>(entityOf.value("fleet-in"));
    const auto cameras = setOf({recording(901, true, "gate-901.mp4"), recording(902, false, "gate-902.jpg")});
    // The second set holds a terminal's picture, so mixing up the two sets would show in both the
    // ids and the terminal id.
    const auto terminal = setOf({recording(903, false, "t5.jpg", 5)});
    fleetIn->setRecordings(*cameras);
    fleetIn->setSecondRecordings(*terminal);
    fleetIn->setRecordingsState(db::EventRecordingsState(int(db::EventRecordingsState::VideoAvailable)
                                                         | int(db::EventRecordingsState::SnapshotAvailable)));
    fleetIn->setSecondRecordingsState(db::EventRecordingsState::SnapshotAvailable);
    store->persist(db::EntityType::Event, fleetIn);

    Filter f;
    f.page = QPair<int, int>(1, 0);
    // Compared as abc123, this fits fleet-in alone: the misread plate comes down to abc12%, which
    // lacks the 3.
    f.licensePlate = QStringLiteral("ABC-123");
    const auto response = page(f);
    QCOMPARE(response.rows_.size(), 1);
    const auto& row = response.rows_.first();
    QCOMPARE(row.eventId, fleetIn->getId());
    QCOMPARE(row.time, at(8));
    QCOMPARE(row.truckId, std::optional<int>(entityOf.value("fleet-truck")->getId()));
    QCOMPARE(row.vehiclePlate, std::optional<QString>("ABC-123"));
    QCOMPARE(row.recognizedPlate, std::optional<QString>("abc123"));
    QCOMPARE(row.truckIsGuest, std::optional<bool>(false));
    // Of two groups the first by name.
    QCOMPARE(row.vehicleGroupName, std::optional<QString>("Aardvarks"));
    QCOMPARE(row.container1, std::optional<QString>("MSCU 1"));
    // event() never sets this field, so the known container 1 beside it must not leak into the
    // read one.
    QCOMPARE(row.recognizedContainer1, std::nullopt);
    QCOMPARE(row.userName, std::optional<QString>("Ann"));
    QCOMPARE(row.userIsGuest, std::optional<bool>(false));
    QCOMPARE(row.departmentName, std::optional<QString>("Yard"));
    // Ann belongs to a department and to no company; only Bob has one.
    QCOMPARE(row.companyName, std::nullopt);
    QCOMPARE(row.doorName, std::optional<QString>("Gate"));
    QCOMPARE(row.cardNumber, std::optional<QString>("4711"));
    // The two states are bits of one number: the snapshot bit is 16, as the second state below
    // shows, and the video bit adds 2.
    QCOMPARE(row.recordingsState, 18);
    QCOMPARE(row.secondRecordingsState, 16);
    QVERIFY(row.recordings && row.secondRecordings);
    // Compares the contents, since the row's set has been loaded from the database and is another
    // object.
    QVERIFY(*row.recordings == *cameras);
    QCOMPARE(row.secondRecordings->getRecordings().at(0).getTerminalId(), std::optional<int>(5));
    QCOMPARE(response.auxUserItems_.value(entityOf.value("Ann")->getId()).displayName_, QStringLiteral("Ann"));

    // The event list reads the same stored values.
    const auto listed =
        BackendFixture::result(fixture->runtime().get<common::IMonitorAPIService>()->getDataForEventListPage(
            {}, {}, {}, std::nullopt, std::nullopt, {}, {}, {}, {}, {}, {}, {}, {}, fixture->operatorContext(), true,
            true, true, QPair<int, int>(1, 0),
            {db::EventQuery::getProjectionForEventListOrdering::event_number_Ascending}, false));
    // The list was asked for one row by rising number, which is fleet-in as the first event
    // stored.
    const auto& listRow = listed.rows_.first();
    QCOMPARE(listRow.eventId, fleetIn->getId());
    QCOMPARE(listRow.vehiclePlate, row.vehiclePlate);
    QCOMPARE(listRow.recognizedPlate, row.recognizedPlate);
    QCOMPARE(listRow.container1, row.container1);
    QCOMPARE(listRow.secondRecordingsState, 16);
    QVERIFY(listRow.recordings && *listRow.recordings == *cameras);
    QVERIFY(listRow.secondRecordings && *listRow.secondRecordings == *terminal);
    // An event without recordings has none, not empty sets.
    QVERIFY(!listed.rows_.isEmpty());
    Filter cardOnly;
    cardOnly.page = QPair<int, int>(1, 0);
    cardOnly.ordering = {Ordering::event_acuTimestamp_Descending};
    // Hall leaves out Ann's other event, fleet-in at the Gate, and Ann leaves out the other two at
    // the Hall, so card-only is the one match.
    cardOnly.doorIds = ids({"Hall"});
    cardOnly.userIds = ids({"Ann"});
    const auto plain = page(cardOnly).rows_.first();
    QCOMPARE(eventName.value(plain.eventId), QStringLiteral("card-only"));
    QVERIFY(!plain.recordings && !plain.secondRecordings && !plain.truckId);
}

// A page of no rows brings the selectors' entities and the count only.
void tst_BackendTruckActivity::theFirstLoadBringsTheSelectorsEntities()
{
    storeYard();
    Filter f;
    f.page = QPair<int, int>(0, 0);
    const auto response = page(f);
    QVERIFY(response.rows_.isEmpty());
    QCOMPARE(response.totalCount_, 6);
    QVERIFY(response.dataSet_);
    // Gives the test names of the returned entities of one type. Type and id are both compared
    // because entityOf mixes types. Entities the test did not make get no name, so these lists
    // show that its own are present, not that there are no others.
    const auto names = [&](db::EntityType type) {
        QStringList out;
        for (const auto& entity : response.dataSet_->getEntities().value(type)) {
            for (auto it = entityOf.cbegin(); it != entityOf.cend(); ++it) {
                if (it.value()->getType() == type && it.value()->getId() == entity->getId())
                    out << it.key();
            }
        }
        // Sorted so that the order in which the entities arrive does not matter.
        out.sort();
        return out;
    };
    QCOMPARE(names(db::EntityType::Truck_VehicleGroup), QStringList{"Fleet"});
    QCOMPARE(names(db::EntityType::Department), QStringList{"Yard"});
    QCOMPARE(names(db::EntityType::User).mid(0, 3), (QStringList{"Ann", "Bob", "Cid"}));
    QVERIFY(response.dataSet_->getEntities().value(db::EntityType::Event).isEmpty());
}

void tst_BackendTruckActivity::badPagesAndOrderingsAreRefused()
{
    storeYard();
    // Returns the error text, or an empty string if the page was delivered. The empty string
    // contains none of the expected words, so a page that goes through fails the test as well.
    const auto refusal = [&](const Filter& f) {
        try {
            page(f);
            return QString();
        } catch (const common::APIException& e) {
            return QString::fromUtf8(e.what());
        }
    };
    Filter negative;
    negative.page = QPair<int, int>(10, -1);
    QVERIFY(refusal(negative).contains(QStringLiteral("limit and an offset of 0 or more")));
    Filter unknown;
    unknown.page = QPair<int, int>(10, 0);
    // A number cast to the enum, as a caller could send it; the refusal has to name it.
    unknown.ordering = {Ordering(99)};
    QVERIFY(refusal(unknown).contains(QStringLiteral("Unknown vehicle activity ordering 99")));
}

void tst_BackendTruckActivity::theSheetHoldsTheRowsInTheirOrder()
{
    storeYard();
    common::ExportFormats formats;
    formats.language = QStringLiteral("en");
    const auto file =
        BackendFixture::result(fixture->runtime().get<common::IMonitorAPIService>()->exportTruckActivityPage(
            formats, {}, {}, QString(), {}, {}, {}, {}, {}, {}, {}, false, false, true, true, true, false, true,
            fixture->operatorContext(), {Ordering::event_licensePlate_Ascending}));
    QCOMPARE(file.name_, QStringLiteral("vehicle-activity.xlsx"));
    const auto sheet = backend::XlsxDocument::fromBytes(file.data_).sheets.first();
    QStringList header, rows;
    // Rows and columns count from 1, and row 1 is the header.
    for (int c = 1; c <= 17; ++c)
        header << sheet.cell(1, c).value.toString();
    QCOMPARE(header,
             (QStringList{"Number", "Time", "Event", "License plate", "Recognized plate", "Vehicle group",
                          "Container 1", "Recognized container 1", "Container 2", "Recognized container 2", "User",
                          "Department", "Company", "Card number", "Door", "Reader", "Alert"}));
    // The first column holds the event's number as a cell number, so it is read as a double and
    // cast back to an int to find the name.
    for (int line = 2; line <= sheet.rows.size(); ++line)
        rows << eventName.value(int(sheet.cell(line, 1).value.toDouble()));
    // The export asked for truck data only, which leaves four of the six events. Sorted by known
    // plate, misread comes first because it has none.
    QCOMPARE(rows, (QStringList{"misread", "fleet-in", "guest-in", "loose-in"}));
    // Row 3 is fleet-in and row 4 guest-in, following the order just checked. The columns are
    // those of the header: 4 is the plate, 6 the group, 10 the read container 2 and 13 the
    // company.
    QCOMPARE(sheet.cell(3, 4).value.toString(), QStringLiteral("ABC-123"));
    QCOMPARE(sheet.cell(3, 6).value.toString(), QStringLiteral("Fleet"));
    QCOMPARE(sheet.cell(4, 10).value.toString(), QStringLiteral("TGHU-7"));
    QCOMPARE(sheet.cell(4, 13).value.toString(), QStringLiteral("Haulers"));
    // The sheet keeps a time as a number, which is turned back into a date and time before
    // comparing.
    QCOMPARE(backend::XlsxDocument::dateTimeOf(sheet.cell(3, 2).value.toDouble()), at(8));

    // The limit counts first: one row too many refuses before writing.
    Filter all;
    all.anyTruckDataOnly = true;
    // Four rows are still allowed under a limit of four, and the header makes the fifth line, so
    // the header does not count against the limit.
    QCOMPARE(backend::XlsxDocument::fromBytes(backend::TruckActivitySheet(*store, true, 4).write(all, formats))
                 .sheets.first()
                 .rows.size(),
             5);
    try {
        backend::TruckActivitySheet(*store, true, 3).write(all, formats);
        QFAIL("four rows were written under a limit of three");
    } catch (const common::APIException& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Invalid operation --- Xlsx does not support more than 3 rows."));
    }
}

void tst_BackendTruckActivity::whoMayReadAndExport_data()
{
    // A positive value is the level granted on the vehicle activity page, 0 grants nothing, and -1
    // stands for a grant on the event list page instead.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("viewCardNumbers");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("showsNumbers");
    QTest::newRow("nothing") << 0 << 0 << false << false;
    // The page's rule is the facade's; the sheet's card numbers are the export's own.
    QTest::newRow("card numbers alone") << 0 << 1 << false << true;
    QTest::newRow("the event list is another page") << -1 << 0 << false << false;
    QTest::newRow("the page read, numbers hidden") << 1 << 0 << true << false;
    QTest::newRow("the page with numbers") << 1 << 1 << true << true;
}

// The facade's rule from the service's description, and the export's own
// check of the caller and of card numbers.
void tst_BackendTruckActivity::whoMayReadAndExport()
{
    QFETCH(int, page);
    QFETCH(int, viewCardNumbers);
    QFETCH(bool, allowed);
    QFETCH(bool, showsNumbers);
    storeYard();
    QMap<QString, int> levels;
    if (page > 0)
        levels.insert(QStringLiteral("IVehicleActivityPage"), page);
    if (page < 0)
        levels.insert(QStringLiteral("IEventListPage"), 2);
    if (viewCardNumbers)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), viewCardNumbers);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk%1").arg(++clerks), Password, levels);
    // A check may refuse by returning false or by throwing AccessDeniedException, and both count
    // as a no. Any other exception passes through and fails the test.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    const auto authorizator = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    // Reading and exporting are held to the same expected answer, so one right on the page covers
    // both.
    QCOMPARE(verdict([&] {
                 return authorizator->getDataForTruckActivityPage(clerk, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                                  false, false, false, true, true, false,
                                                                  QPair<int, int>(10, 0), {}, true);
             }),
             allowed);
    QCOMPARE(verdict([&] {
                 return authorizator->exportTruckActivityPage(clerk, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, false,
                                                              false, false, true, true, false, true, {});
             }),
             allowed);

    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    common::ExportFormats formats;
    formats.language = QStringLiteral("en");
    // Calls the service directly, past the authorizator, so a clerk whom the facade turns away
    // still gets a file here. That is why the row with card numbers alone expects a refusal above
    // and visible numbers below.
    const auto file = BackendFixture::result(
        monitor->exportTruckActivityPage(formats, {}, {}, QStringLiteral("ABC-123"), {}, {}, {}, {}, {}, {}, {}, false,
                                         false, false, true, true, false, true, clerk, {}));
    const auto sheet = backend::XlsxDocument::fromBytes(file.data_).sheets.first();
    QCOMPARE(sheet.cell(2, 11).value.toString(), QStringLiteral("Ann"));
    QCOMPARE(sheet.cell(2, 14).value.toString().isEmpty(), !showsNumbers);
    // Without a session the export is refused by the backend itself.
    const QString refused = BackendFixture::outcome([&] {
        BackendFixture::run(monitor->exportTruckActivityPage(formats, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, false,
                                                             false, false, true, true, false, true, CallerContext(),
                                                             {}));
    });
    // outcome() gives the refusal as text, so an empty string would mean that the export went
    // through for a caller with no session.
    QVERIFY(!refused.isEmpty());
}

// Runs the tests with a core application and no GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendTruckActivity)
#include "tst_BackendTruckActivity.moc"
