// The event list's spreadsheet, and the deletion of old movement events:
// what the file holds against the list's own filter, the row limit, which
// events go by the backend's clock, all or nothing, and who may do either.
#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/monitoring/private/EventSheetExport.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocationLastValidReadRelation.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

// Shared by the clerks that whoMayExportAndDelete logs in.
const QString Password = QStringLiteral("Events-Secret-7");
// Given to each event that has a user. The tests look for it in the card number column, either
// formatted or left blank.
const quint64 Card = 4711;

// A time on one fixed day, so events and filter periods in the tests differ only by hour and
// minute.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute));
}

// A filter as the page sends it; doors and users are named.
struct Filter
{
    // Names are turned into ids by filterData, so they must have been stored before the filter is
    // used. An empty list does not restrict the result.
    QStringList doors, users;
    QList<db::EventCode> codes;
    // Without a value, alerts and other events both match.
    std::optional<bool> alertsOnly;
    // A null time leaves that end of the period open; the row "by user" relies on this to get all
    // six events.
    QDateTime from, to;
    QList<Ordering> ordering;
};

// The whole text of an APIException, as the page compares it.
QString failure(const std::function<void()>& call)
{
    try {
        call();
        return {};
    } catch (const common::APIException& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

// Lets Qt Test keep a Filter in a data column. It has to stand outside the unnamed namespace and
// after the full definition of the type.
Q_DECLARE_METATYPE(Filter)

class tst_BackendEventListExport : public QObject
{
    Q_OBJECT

private slots:
    // Run before each test and each data row, so no events carry over from one row to the next.
    void init();
    void cleanup();
    void theSheetHoldsEveryMatchInTheListsOrder_data();
    void theSheetHoldsEveryMatchInTheListsOrder();
    void aRowHoldsTheListsValues();
    void theRowLimitRefusesBeforeWriting();
    void overAMillionEventsAreRefused();
    void onlyOldPassagesGoByTheBackendsClock();
    void aFailureHalfWayDeletesNothing();
    void whoMayExportAndDelete_data();
    void whoMayExportAndDelete();

private:
    int stored(const QString& name, db::EntityType type);
    // Stores one event under a name by which the tests refer to it afterwards. Door and user are
    // names passed to stored earlier.
    int event(const QString& name, const QDateTime& time, db::EventCode code, db::EventDeviceType kind,
              const QString& door = {}, const QString& user = {}, bool alert = false);
    common::EventFilterData filterData(const Filter& f) const;
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> exportOf(const Filter& f,
                                                                              const CallerContext& context);
    QStringList exportedNames(const backend::XlsxDocument& document) const;
    QStringList remainingEvents() const;
    void execute(const QString& sql) const;
    bool isSQLite() const;

    std::unique_ptr<BackendFixture> fixture;
    // Points into the fixture's runtime and is valid only as long as the fixture lives; init sets
    // it anew each time.
    backend::StoreEntityService* store = nullptr;
    // Doors, users and events share this one map, so a name may be used only once within a test.
    QMap<QString, int> idOf;
    // The way back from an id to a name, for events only.
    QMap<int, QString> eventName;
    // Numbers the clerks' log-in names. It is left alone by cleanup, so each data row gets a name
    // of its own.
    int clerks = 0;
};

void tst_BackendEventListExport::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();
    stored("Hall", db::EntityType::Door);
    stored("Gate", db::EntityType::Door);
    stored("Ann", db::EntityType::User);
    stored("Bob", db::EntityType::User);
}

void tst_BackendEventListExport::cleanup()
{
    fixture.reset();
    // The ids belong to the database that has just gone; kept, they could name the wrong entity in
    // the next test.
    idOf.clear();
    eventName.clear();
}

// Knows two kinds: whatever is not a User is cast to a Door without a check, so no other type may
// be passed. The id is noted once the entity has been persisted.
int tst_BackendEventListExport::stored(const QString& name, db::EntityType type)
{
    const auto entity = store->create(type);
    if (type == db::EntityType::User)
        std::static_pointer_cast<db::User>(entity)->setDisplayName(name);
    else
        std::static_pointer_cast<db::Door>(entity)->setName(name);
    store->persist(type, entity);
    idOf.insert(name, entity->getId());
    return entity->getId();
}

int tst_BackendEventListExport::event(const QString& name, const QDateTime& time, db::EventCode code,
                                      db::EventDeviceType kind, const QString& door, const QString& user, bool alert)
{
    auto e = std::static_pointer_cast<db::Event>(store->create(db::EntityType::Event));
    e->setCode(code);
    e->setDeviceType(kind);
    e->setIsAlert(alert);
    e->setTime(time);
    // Received a second after it happened, so the two times of an event are never equal.
    e->setReceivedTime(time.addSecs(1));
    if (!door.isEmpty())
        e->setDoorId(idOf.value(door));
    // An event without a user gets no card number either, which leaves both columns blank in the
    // sheet.
    if (!user.isEmpty()) {
        e->setUserId(idOf.value(user));
        e->setCardNumber(QString::number(Card));
    }
    store->persist(db::EntityType::Event, e);
    idOf.insert(name, e->getId());
    eventName.insert(e->getId(), name);
    return e->getId();
}

common::EventFilterData tst_BackendEventListExport::filterData(const Filter& f) const
{
    // A name that was never stored becomes id 0, not an error.
    const auto ids = [this](const QStringList& names) {
        QList<int> out;
        for (const QString& name : names)
            out << idOf.value(name);
        return out;
    };
    common::EventFilterData data;
    data.from = f.from;
    data.to = f.to;
    data.eventCodes = f.codes;
    data.alertsOnly = f.alertsOnly;
    data.doorIds = ids(f.doors);
    data.userIds = ids(f.users);
    // These three agree with the three true values that exportOf and the call for the list page
    // pass.
    data.anyAccessGroup = true;
    data.anyDepartment = true;
    data.flag = true;
    data.ordering = f.ordering;
    return data;
}

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
tst_BackendEventListExport::exportOf(const Filter& f, const CallerContext& context)
{
    // Goes through filterData so that the sheet and the list are asked for with the same ids.
    // Zones, readers, terminals, groups, departments and guest types stay empty. The task is
    // returned without being run; the caller does that.
    const auto d = filterData(f);
    common::ExportFormats formats;
    // The header and event texts are compared in English.
    formats.language = QStringLiteral("en");
    return fixture->runtime().get<common::IMonitorAPIService>()->exportEventListPage(
        formats, d.from, d.to, d.eventCodes, d.alertsOnly, d.zoneIds, d.doorIds, d.readerIds, d.terminalIds, d.userIds,
        d.accessGroupIds, d.departmentIds, d.guestTypeIds,
        {QStringLiteral("Porvane"), QStringLiteral("#5473B5"), QStringLiteral("Halvek sp. k.")}, context, true, true,
        true, d.ordering);
}

QStringList tst_BackendEventListExport::exportedNames(const backend::XlsxDocument& document) const
{
    QStringList names;
    const auto& sheet = document.sheets.first();
    for (int line = 2; line <= sheet.rows.size(); ++line)
        names << eventName.value(int(sheet.cell(line, 1).value.toDouble()), QStringLiteral("?"));
    return names;
}

// Reads the events straight from the store. The names are sorted, so expected lists must be
// alphabetical; an event without a known name appears as its number.
QStringList tst_BackendEventListExport::remainingEvents() const
{
    QStringList names;
    for (const auto& entity : store->getAll(db::EntityType::Event, common::EntityQueryMethod::All))
        names << eventName.value(entity->getId(), QString::number(entity->getId()));
    names.sort();
    return names;
}

// Reaches the database directly, for bulk copies and triggers.
void tst_BackendEventListExport::execute(const QString& sql) const
{
    backend::SqlRunner::run(store->connections().database(), sql);
}

bool tst_BackendEventListExport::isSQLite() const
{
    return backend::SqlDialect::of(store->connections().database()).isSQLite();
}

void tst_BackendEventListExport::theSheetHoldsEveryMatchInTheListsOrder_data()
{
    // Qt Test calls this before init, so the rows can hold names only. The events they speak of
    // are made in the test itself.
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("expected");
    Filter doorAndUser;
    // Both conditions must hold at once: bob-hall has the door but not the user, ann-gate the user
    // but not the door.
    doorAndUser.doors = QStringList{"Hall"};
    doorAndUser.users = QStringList{"Ann"};
    doorAndUser.ordering = {Ordering::event_acuTimestamp_Descending};
    QTest::newRow("a door and a user, newest first") << doorAndUser << QStringList{"ann-hall-2", "ann-hall-1", "early"};
    Filter alerts;
    alerts.alertsOnly = true;
    QTest::newRow("alerts only") << alerts << QStringList{"ann-gate"};
    Filter codesInRange;
    // The period drops early at 8:00 and ann-hall-2 at 11:00; ann-gate and door-open lie inside it
    // but have other codes.
    codesInRange.codes = {db::EventCode::AccessGranted};
    codesInRange.from = at(9, 0);
    codesInRange.to = at(10, 30);
    codesInRange.ordering = {Ordering::event_acuTimestamp_Ascending};
    QTest::newRow("a code in a period, oldest first") << codesInRange << QStringList{"ann-hall-1", "bob-hall"};
    Filter byUser;
    // The event without a user comes first, then Ann's four, then Bob's. Ann's stand in the order
    // they were stored, so early comes last of them although its time is the oldest.
    byUser.ordering = {Ordering::event_userName_Ascending};
    QTest::newRow("by user, ties by number")
        << byUser << QStringList{"door-open", "ann-hall-1", "ann-gate", "ann-hall-2", "early", "bob-hall"};
}

// Unpaged: more rows than the list's page, in the list's own order.
void tst_BackendEventListExport::theSheetHoldsEveryMatchInTheListsOrder()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, expected);
    const auto granted = db::EventCode::AccessGranted;
    const auto reader = db::EventDeviceType::Reader;
    // The order of these calls gives the events their numbers and so decides the ties in the row
    // "by user". Times do not follow it: early is stored last.
    event("ann-hall-1", at(10, 0), granted, reader, "Hall", "Ann");
    event("bob-hall", at(10, 5), granted, reader, "Hall", "Bob");
    event("ann-gate", at(10, 10), db::EventCode::RefusedNoRight, reader, "Gate", "Ann", true);
    event("door-open", at(10, 15), db::EventCode::OpenCloseEvent432, db::EventDeviceType::Controller, "Hall");
    event("ann-hall-2", at(11, 0), granted, reader, "Hall", "Ann");
    event("early", at(8, 0), granted, reader, "Hall", "Ann");

    const auto context = fixture->operatorContext();
    const auto file = BackendFixture::result(exportOf(filter, context));
    const auto document = backend::XlsxDocument::fromBytes(file.data_);
    QCOMPARE(document.sheets.size(), 1);
    // One comparison covers missing, surplus and misplaced rows.
    QCOMPARE(exportedNames(document), expected);

    // The list's first page of the same filter starts the sheet.
    auto listed = filterData(filter);
    // A page of one row, page 0: enough to compare the first row, while totalCount_ still has to
    // give all matches. This needs at least one expected name in each data row.
    listed.page = QPair<int, int>(1, 0);
    const auto d = listed;
    const auto page =
        BackendFixture::result(fixture->runtime().get<common::IMonitorAPIService>()->getDataForEventListPage(
            d.from, d.to, d.eventCodes, std::nullopt, d.alertsOnly, {}, d.doorIds, {}, {}, d.userIds, {}, {}, {},
            context, true, true, true, d.page, d.ordering, false));
    QCOMPARE(page.totalCount_, expected.size());
    QCOMPARE(eventName.value(page.rows_.first().eventId), expected.first());
}

void tst_BackendEventListExport::aRowHoldsTheListsValues()
{
    // The two events differ where it matters: one has a user, a card and an alert, the other none
    // of these.
    event("ann-gate", at(10, 10), db::EventCode::RefusedNoRight, db::EventDeviceType::Reader, "Gate", "Ann", true);
    event("door-open", at(10, 15), db::EventCode::OpenCloseEvent432, db::EventDeviceType::Controller, "Hall");
    const auto file = BackendFixture::result(exportOf({}, fixture->operatorContext()));
    QCOMPARE(file.name_, QStringLiteral("events.xlsx"));
    const auto sheet = backend::XlsxDocument::fromBytes(file.data_).sheets.first();
    QStringList header, gate, door;
    for (int c = 1; c <= 13; ++c) {
        header << sheet.cell(1, c).value.toString();
        gate << sheet.cell(3, c).value.toString();
        door << sheet.cell(2, c).value.toString();
    }
    QCOMPARE(header,
             (QStringList{"Number", "Time", "Event", "User", "Card number", "Door", "Reader", "Controller", "Terminal",
                          "Access group", "Department", "Guest type", "Alert"}));
    // Newest first when the list gives no order.
    QCOMPARE(int(sheet.cell(2, 1).value.toDouble()), idOf.value("door-open"));
    // The time is held as a number, not as text, and has to be converted back before it is
    // compared.
    QCOMPARE(backend::XlsxDocument::dateTimeOf(sheet.cell(3, 2).value.toDouble()), at(10, 10));
    // mid(2, 4) takes columns 3 to 6: event, user, card number and door.
    QCOMPARE(door.mid(2, 4), (QStringList{"Door opened", "", "", "Hall"}));
    QCOMPARE(gate.mid(2, 4),
             (QStringList{"Access refused: no right at this reader", "Ann",
                          common::CardFormatHelper::formattedFromNumber(Card, {}), "Gate"}));
    QCOMPARE(gate.last(), QStringLiteral("Yes"));
    // The alert column says Yes or stays blank; there is no word for no.
    QCOMPARE(door.last(), QString());
}

// The limit counts the matches first: at the limit the sheet is written,
// one more refuses with the message the page turns into its warning.
void tst_BackendEventListExport::theRowLimitRefusesBeforeWriting()
{
    for (int i = 0; i < 4; ++i)
        event(QStringLiteral("e%1").arg(i), at(10, i), db::EventCode::AccessGranted, db::EventDeviceType::Reader);
    const common::ExportFormats formats;
    const common::XlsxExportTheme theme;
    // The export is used directly here because its constructor takes the limit, so four events are
    // enough to reach it.
    const auto sheet = backend::EventSheetExport(*store, true, 4).write(filterData({}), formats, theme);
    // Four events and the header make five rows.
    QCOMPARE(backend::XlsxDocument::fromBytes(sheet).sheets.first().rows.size(), 5);
    // The same four events against a limit of 3. The number in the message is the limit, not the
    // count of matches.
    QCOMPARE(failure([&] { backend::EventSheetExport(*store, true, 3).write(filterData({}), formats, theme); }),
             QStringLiteral("Invalid operation --- Xlsx does not support more than 3 rows."));
}

// A million and one copies of one event, made by the database itself.
void tst_BackendEventListExport::overAMillionEventsAreRefused()
{
    const int first = event("first", at(10, 0), db::EventCode::AccessGranted, db::EventDeviceType::Reader);
    // Table and column names are taken from the mapping and the database, so the statement follows
    // the schema when it changes.
    const QString name = store->mapping().entityClass(int(db::EntityType::Event))->table->name;
    const QSqlRecord record = store->connections().database().record(name);
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) {
        // The id is left out so that each copy gets a new one; copied along, it would collide with
        // the original's.
        if (record.fieldName(i) != QLatin1String("id"))
            columns << QStringLiteral("\"%1\"").arg(record.fieldName(i));
    }
    const QString list = columns.join(QStringLiteral(", "));
    // The recursive part counts from 1 to 1000000 and is joined with the single stored event,
    // which gives 1000000 copies and, with the original, 1000001 rows. Passing both names in one
    // arg call fills %1 and %2 together and leaves %3 for the id.
    execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                           "INSERT INTO \"%1\" (%2) SELECT %2 FROM \"%1\", n WHERE id = %3")
                .arg(name, list)
                .arg(first));
    // The task is kept in a variable so that it can be asked for a result after it has failed.
    const auto task = exportOf({}, fixture->operatorContext());
    QCOMPARE(failure([&] { BackendFixture::run(task); }),
             QStringLiteral("Invalid operation --- Xlsx does not support more than 1000000 rows."));
    // A refusal must leave no file behind, not even a partial one.
    QVERIFY(!task->hasResult);
}

void tst_BackendEventListExport::onlyOldPassagesGoByTheBackendsClock()
{
    const QDateTime now = fixture->now();
    // Six calendar months back from the fixture's clock, not a fixed number of days. The events
    // below are placed around this moment.
    const QDateTime cut = now.addMonths(-6);
    const auto code = db::EventCode::AccessGranted;
    // One second older than the cut goes, while an event exactly at the cut stays, so the
    // comparison is strict.
    event("card-old", cut.addSecs(-1), code, db::EventDeviceType::Reader, "Hall", "Ann");
    event("card-at-cut", cut, code, db::EventDeviceType::Reader, "Hall", "Ann");
    event("card-new", now.addDays(-1), code, db::EventDeviceType::Reader, "Hall", "Bob");
    event("plate-old", cut.addDays(-30), code, db::EventDeviceType::LicencePlateRecognizer, "Gate");
    event("plate-new", cut.addDays(10), code, db::EventDeviceType::LicencePlateRecognizer, "Gate");
    // These three are far older than the cut but come from other kinds of device, so age alone
    // must not delete them.
    event("door-old", cut.addDays(-60), db::EventCode::OpenCloseEvent432, db::EventDeviceType::Controller, "Hall");
    event("terminal-old", cut.addDays(-60), db::EventCode::Event140, db::EventDeviceType::WorktimeTerminal);
    event("camera-old", cut.addDays(-60), db::EventCode::Event140, db::EventDeviceType::Camera);
    // Two users' last locations, one last read at each.
    for (const QString& read : {QStringLiteral("card-old"), QStringLiteral("card-new")}) {
        auto location = store->create(db::EntityType::UserLastLocation);
        store->persist(db::EntityType::UserLastLocation, location);
        // Makes the event a last valid read, so deleting card-old has to deal with a row that
        // still refers to it.
        store->linkRelation(db::UserLastLocationLastValidReadRelation::LastValidReadHandle, location,
                            store->getById(db::EntityType::Event, idOf.value(read), common::EntityQueryMethod::All),
                            nullptr);
    }
    // The link rows have no entity to load, so their table is looked up and read with SQL.
    const QString links =
        store->mapping().relationTable(int(db::RelationType::UserLastLocationLastValidReadRelation))->name;
    // Names the events the links still point at; second_id is the event's end of the relation.
    const auto linkedReads = [&] {
        QStringList names;
        for (QSqlQuery q = backend::SqlRunner::run(store->connections().database(),
                                                   QStringLiteral("SELECT second_id FROM \"%1\"").arg(links));
             q.next();)
            names << eventName.value(q.value(0).toInt());
        return names;
    };
    // Makes sure that both links exist beforehand; otherwise the later check for card-new alone
    // would prove less.
    QCOMPARE(linkedReads().size(), 2);

    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    const auto removeOld = [&] {
        // Capture starts before the deletion, and only the lines containing "deleted" are
        // returned.
        LogCapture log;
        // Anew each time: the clock moves past a session's end.
        const auto context =
            BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
        BackendFixture::run(monitor->deleteOldMovementEvents(context));
        return log.containing(QStringLiteral("deleted"));
    };
    const QStringList logged = removeOld();
    QCOMPARE(logged.size(), 1);
    // card-old is the one card read and plate-old the one plate read. The counts are kept apart in
    // the message.
    QVERIFY2(logged.first().contains(QStringLiteral("deleted 1 card reads and 1 plate reads")),
             qPrintable(logged.first()));
    QCOMPARE(remainingEvents(),
             (QStringList{"camera-old", "card-at-cut", "card-new", "door-old", "plate-new", "terminal-old"}));
    // The link to the deleted read is gone, and the link to the read that remains is untouched.
    QCOMPARE(linkedReads(), QStringList{"card-new"});

    // Two days in milliseconds. The events stay where they are, but the cut moves along with the
    // clock and passes card-at-cut; plate-new, ten days after the first cut, is still too young.
    fixture->advance(2 * 24 * 3600 * 1000LL);
    QVERIFY(removeOld().first().contains(QStringLiteral("deleted 1 card reads and 0 plate reads")));
    QCOMPARE(remainingEvents(), (QStringList{"camera-old", "card-new", "door-old", "plate-new", "terminal-old"}));
}

// The plate reads go after the card reads: a plate read that cannot be
// deleted must bring the card reads back.
void tst_BackendEventListExport::aFailureHalfWayDeletesNothing()
{
    // Seven months back lies beyond the six-month cut, so all three events are due for deletion.
    const QDateTime old = fixture->now().addMonths(-7);
    event("card-1", old, db::EventCode::AccessGranted, db::EventDeviceType::Reader, "Hall", "Ann");
    event("card-2", old, db::EventCode::AccessGranted, db::EventDeviceType::Reader, "Hall", "Bob");
    // The id is needed because the trigger guards this one event.
    const int plate = event("plate", old, db::EventCode::AccessGranted, db::EventDeviceType::LicencePlateRecognizer);
    const QString table = store->mapping().entityClass(int(db::EntityType::Event))->table->name;
    if (isSQLite()) {
        // In SQLite, ABORT undoes only the failing statement and leaves the transaction open. Card
        // reads deleted earlier in it come back only if the backend rolls the transaction back.
        execute(QStringLiteral("CREATE TRIGGER keep_plate BEFORE DELETE ON \"%1\" WHEN OLD.id = %2 "
                               "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                    .arg(table)
                    .arg(plate));
    } else {
        // PostgreSQL wants the trigger's body as a function. RETURN OLD lets the other deletions
        // proceed; returning null would silently skip them.
        execute(QStringLiteral("CREATE FUNCTION keep_plate() RETURNS trigger AS $$ BEGIN IF OLD.id = %1 THEN "
                               "RAISE EXCEPTION 'kept'; END IF; RETURN OLD; END $$ LANGUAGE plpgsql")
                    .arg(plate));
        execute(QStringLiteral("CREATE TRIGGER keep_plate BEFORE DELETE ON \"%1\" FOR EACH ROW "
                               "EXECUTE PROCEDURE keep_plate()")
                    .arg(table));
    }
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    const QString failed = BackendFixture::outcome(
        [&] { BackendFixture::run(monitor->deleteOldMovementEvents(fixture->operatorContext())); });
    // The failure has to reach the caller and not be swallowed.
    QVERIFY(!failed.isEmpty());
    QCOMPARE(remainingEvents(), (QStringList{"card-1", "card-2", "plate"}));

    // PostgreSQL needs the table named when a trigger is dropped, while SQLite's statement has no
    // such part.
    execute(isSQLite() ? QStringLiteral("DROP TRIGGER keep_plate")
                       : QStringLiteral("DROP TRIGGER keep_plate ON \"%1\"").arg(table));
    // The same call now deletes all three, which shows that nothing but the trigger held them
    // back.
    BackendFixture::run(monitor->deleteOldMovementEvents(fixture->operatorContext()));
    QCOMPARE(remainingEvents(), QStringList());
}

void tst_BackendEventListExport::whoMayExportAndDelete_data()
{
    // The first three columns are the clerk's levels, where 0 means that the right is not given at
    // all. The last three are what is expected.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("viewCardNumbers");
    QTest::addColumn<int>("permanentDeletion");
    QTest::addColumn<bool>("exports");
    QTest::addColumn<bool>("showsNumbers");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("nothing") << 0 << 0 << 0 << false << false << false;
    QTest::newRow("the page reads, numbers hidden") << 1 << 0 << 0 << true << false << false;
    QTest::newRow("numbers seen") << 1 << 1 << 0 << true << true << false;
    // A higher level on the page does not stand in for the special right to delete.
    QTest::newRow("the page at level 2 deletes nothing") << 2 << 0 << 0 << true << false << false;
    // Deletion needs level 2 of its right; level 1 is refused even together with the page.
    QTest::newRow("permanent deletion at level 1") << 2 << 0 << 1 << true << false << false;
    // The page is not required for deleting, and the right to delete does not open the export.
    QTest::newRow("permanent deletion alone") << 0 << 0 << 2 << false << false << true;
}

// The facade's rules, and the backend's own when called directly.
void tst_BackendEventListExport::whoMayExportAndDelete()
{
    QFETCH(int, page);
    QFETCH(int, viewCardNumbers);
    QFETCH(int, permanentDeletion);
    QFETCH(bool, exports);
    QFETCH(bool, showsNumbers);
    QFETCH(bool, deletes);
    // One event older than the cut, so that an allowed deletion has something to remove and a
    // refused one something to keep.
    event("card-old", fixture->now().addMonths(-7), db::EventCode::AccessGranted, db::EventDeviceType::Reader, "Hall",
          "Ann");
    QMap<QString, int> levels;
    // A level of 0 adds no entry.
    if (page)
        levels.insert(QStringLiteral("IEventListPage"), page);
    if (viewCardNumbers)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), viewCardNumbers);
    if (permanentDeletion)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::PermanentDeletion).getKey(), permanentDeletion);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk%1").arg(++clerks), Password, levels);

    // A refusal may come as false or as an AccessDeniedException; both count as false here.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    const auto authorizator = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    // Only the caller matters to this check, so the filter arguments are left empty.
    QCOMPARE(verdict([&] {
                 return authorizator->exportEventListPage(clerk, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                          true, true, true, {});
             }),
             exports);
    QCOMPARE(verdict([&] { return authorizator->deleteOldMovementEvents(clerk); }), deletes);

    // Called directly, the backend writes the sheet even for the clerk with no rights, since the
    // page's right is checked by the authorizator. What the backend itself decides is whether the
    // card number is shown.
    const auto file = BackendFixture::result(exportOf({}, clerk));
    const auto sheet = backend::XlsxDocument::fromBytes(file.data_).sheets.first();
    QCOMPARE(sheet.cell(2, 4).value.toString(), QStringLiteral("Ann"));
    // Column 5 is the card number, blank unless the clerk may see it; the user's name beside it is
    // there in both cases.
    QCOMPARE(sheet.cell(2, 5).value.toString().isEmpty(), !showsNumbers);

    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // Unlike the export, the deletion is refused by the backend itself, with the text of the
    // access exception.
    const QString outcome =
        BackendFixture::outcome([&] { BackendFixture::run(monitor->deleteOldMovementEvents(clerk)); });
    QCOMPARE(outcome, deletes ? QString() : QString::fromLatin1(common::AccessDeniedException::AccessDenied));
    // Checks the effect as well as the answer: a refused call must have left the event in place.
    QCOMPARE(remainingEvents(), deletes ? QStringList() : QStringList{"card-old"});
}

QTEST_GUILESS_MAIN(tst_BackendEventListExport)
#include "tst_BackendEventListExport.moc"
