/*
 * Times one page of the event list read through MonitorCoreService against the same page read with
 * handwritten SQL, on a temporary SQLite database of a million events. The users, doors, readers
 * and one controller are stored through the entity service, and a single SQL statement then
 * generates the events that refer to their ids. In each round both sides read the page, count the
 * events and pass their rows through show, so translation and display text are timed too. The
 * medians are reported only if the last round's rows, totals and text lengths agree.
 */
#include "TablesBench.h"

#include "../../BenchTiming.h"

#include "models/EventCellDisplay.h"
#include "models/EventTranslator.h"

#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DatabaseConnectionData.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncTaskService.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

using namespace sarvik;
using Row = db::EventQuery::getProjectionForEventListRow;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

constexpr int eventCount = 1000000;
constexpr int limit = 10;
constexpr int offset = 4990; // page 500
constexpr int rounds = 7;

struct Fixture
{
    // The ids are the bases from which fill computes the foreign keys of the events; they stay 0
    // until fill has run.
    std::shared_ptr<backend::StoreEntityService> store;
    int firstUser = 0, firstDoor = 0, firstReader = 0, acu = 0;
};

// Callers name T, since it cannot be deduced from a lambda. The count must be at least 1, because
// first() needs a non-empty list. Only the first id is returned and the event insert counts
// upwards from it, so a batch must receive consecutive ids: 500 users starting at 1 have to occupy
// 1 to 500.
template <typename T>
int addMany(backend::StoreEntityService& store, int count, const std::function<void(T&, int)>& fill)
{
    backend::StoreEntityService::EntityList entities;
    for (int i = 0; i < count; ++i) {
        auto entity = std::static_pointer_cast<T>(store.create(T::type));
        fill(*entity, i);
        entities << entity;
    }
    return store.persistAll(T::type, entities).first();
}

// Takes the column name from the store's mapping, so the raw insert need not repeat it. The field
// has to belong to the mapped class of the given type.
QString columnOf(backend::StoreEntityService& store, db::EntityType type, const common::Field& field)
{
    const auto* cls = store.mapping().entityClass(int(type));
    return cls->table->columns.at(store.mapping().fieldSlot(*cls, field)->column).name;
}

void fill(Fixture& f)
{
    auto& store = *f.store;
    f.firstUser =
        addMany<db::User>(store, 500, [](auto& u, int i) { u.setDisplayName(QStringLiteral("User %1").arg(i)); });
    f.firstDoor = addMany<db::Door>(store, 10, [](auto& d, int i) { d.setName(QStringLiteral("Door %1").arg(i)); });
    f.firstReader =
        addMany<db::Reader>(store, 20, [](auto& r, int i) { r.setDerivedName(QStringLiteral("Reader %1").arg(i)); });
    f.acu = addMany<db::ACU>(store, 1, [](auto& a, int) { a.setName(QStringLiteral("Controller")); });
    using E = db::Event;
    const auto c = [&store](const common::Field& field) { return columnOf(store, db::EntityType::Event, field); };
    // Each arg call fills the lowest-numbered markers left: the count takes %1, the nine names %2
    // to %10, the card column %11 and the base ids %12 to %15. The modulo signs survive because a
    // space follows them. The SELECT list must keep the order of the column list. Since n / 2 is
    // an integer division, events 2 and 3 share one time, so sorting by time alone leaves ties.
    const QString sql =
        QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                       "INSERT INTO e_event (entity_type, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11) "
                       "SELECT 27, 40 + n % 3, 2, 0, 0, %12, %13 + n % 10, %14 + n % 500, "
                       "1767225600000 + (n / 2) * 1000, %15 + n % 20, CAST(1000000 + n % 5000 AS TEXT) FROM s")
            .arg(eventCount)
            .arg(c(E::Code), c(E::DeviceType), c(E::RecordingsState), c(E::IsAlert), c(E::AcuId), c(E::DoorId),
                 c(E::UserId), c(E::Time), c(E::ReaderId))
            .arg(c(E::CardNumber))
            .arg(f.acu)
            .arg(f.firstDoor)
            .arg(f.firstUser)
            .arg(f.firstReader);
    // The insert bypasses the entity service but still runs inside a transaction of the same
    // store; the commit must come before the pages are read.
    backend::Transaction transaction(store.transactions());
    backend::SqlRunner::run(store.connections().database(), sql);
    transaction.commit();
}

// The same page as one statement written by hand.
QList<Row> handWritten(backend::StoreEntityService& store, int& total)
{
    const QSqlDatabase db = store.connections().database();
    // The page query is cut by LIMIT, so the total needs its own statement. It belongs to the
    // timed work, as the service also delivers a total.
    QSqlQuery count = backend::SqlRunner::run(db, QStringLiteral("SELECT COUNT(*) FROM e_event"));
    count.next();
    total = count.value(0).toInt();
    // LEFT JOIN keeps events without a matching row; the generated ones get no terminal, for
    // instance. The id breaks ties between equal times: if ids rise with n, this page starts at n
    // = 995010, whose time twin 995011 ends the page before. The reads below go by position, so a
    // change to the SELECT list must shift them too.
    QSqlQuery query = backend::SqlRunner::run(
        db,
        QStringLiteral(
            "SELECT e.id, e.code, e.\"time\", e.received_time, e.is_alert, e.device_type, e.recordings_state, "
            "e.acu_id, a.name, e.door_id, d.name, e.reader_id, r.derived_name, e.terminal_id, t.name, "
            "e.user_id, u.display_name, e.card_number FROM e_event e "
            "LEFT JOIN e_acu a ON a.id = e.acu_id LEFT JOIN e_door d ON d.id = e.door_id "
            "LEFT JOIN e_reader r ON r.id = e.reader_id "
            "LEFT JOIN e_worktime_terminal t ON t.id = e.terminal_id "
            "LEFT JOIN e_user u ON u.id = e.user_id "
            "ORDER BY e.\"time\" DESC, e.id DESC LIMIT ? OFFSET ?"),
        {limit, offset});
    // NULL must become nullopt, not an empty text or 0, or the rows would differ from the
    // service's when compared.
    const auto text = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<QString>(query.value(i).toString());
    };
    const auto number = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<int>(query.value(i).toInt());
    };
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.eventId = query.value(0).toInt();
        row.code = query.value(1).toInt();
        row.time = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong());
        row.receivedTime = query.isNull(3) ? QDateTime() : QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong());
        row.isAlert = query.value(4).toInt() != 0;
        row.isControllerEvent = query.value(5).toInt() == int(db::EventDeviceType::Controller);
        row.recordingsState = query.value(6).toInt();
        row.acuId = number(7);
        row.acuName = text(8);
        row.doorId = number(9);
        row.doorName = text(10);
        row.readerId = number(11);
        row.readerName = text(12);
        row.terminalId = number(13);
        row.terminalName = text(14);
        row.userId = number(15);
        row.userName = text(16);
        row.cardNumber = text(17);
        rows << row;
    }
    return rows;
}

// What the list shows of a page: the cells' texts (the card column needs the
// session's settings and privileges, which the benchmark has not).
int show(const QList<Row>& rows, const client::EventCellDisplay& display, const QStandardItemModel& table)
{
    // The sum makes use of every text and gives a cheap figure that must match between the two
    // sides.
    int characters = 0;
    for (const Row& row : rows) {
        const auto record = client::EventTranslator::translate(*common::EventProjection::fromEventProjectionRow(row),
                                                               client::EventTranslator::Table::EventList);
        // Column 3 is the card column left out here.
        for (int column : {0, 1, 2, 4})
            characters += display.data(record, table.index(0, column), column, Qt::DisplayRole).toString().size();
    }
    return characters;
}

} // namespace

bool runEventListPageBench()
{
    // Declared first and so destroyed last: the directory outlives the store that has its database
    // file open.
    QTemporaryDir dir;
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = dir.filePath(QStringLiteral("events.sqlite"));
    Fixture fixture{backend::StoreEntityService::create()};
    fixture.store->setConnection(data);
    fill(fixture);

    auto tasks = std::make_shared<qorb::common::AsyncTaskService>();
    // One clock is shared by the simulator and the writer, so both see the same time.
    const auto clock = std::make_shared<backend::ManualClock>();
    backend::MonitorCoreService service(
        tasks, fixture.store, [](const common::CallerContext&) { return std::optional<QString>(QString()); },
        std::make_shared<backend::DeviceSimulator>(clock),
        std::make_shared<backend::DeviceWriter>(backend::DeviceWriter::Mode::Inline, clock));
    const client::EventCellDisplay display(client::EventCellDisplay::Table::EventList,
                                           "sarvik::client::EventListTableModel", nullptr, nullptr);
    // Only supplies valid indexes for show; five columns are needed because the highest one asked
    // for is 4.
    QStandardItemModel table(1, 5);

    std::vector<double> ours, baseline;
    QList<Row> ourRows, baseRows;
    int ourTotal = 0, baseTotal = 0, ourShown = 0, baseShown = 0;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        const double o = bench::elapsedMs([&] {
            // The empty arguments leave the list unfiltered, and the two orderings correspond to
            // time and id descending in the handwritten query. Changing the order or the page on
            // one side only makes the final comparison fail.
            const auto task = service.getDataForEventListPage(
                {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, common::CallerContext(), true, true, true,
                qMakePair(limit, offset), {Ordering::event_acuTimestamp_Descending, Ordering::event_number_Descending},
                false);
            // The result is read after this call, so the measured time covers the whole task.
            task->runSync(true);
            ourRows = task->result.rows_;
            ourTotal = task->result.totalCount_;
            ourShown = show(ourRows, display, table);
        });
        const double b = bench::elapsedMs([&] {
            baseRows = handWritten(*fixture.store, baseTotal);
            baseShown = show(baseRows, display, table);
        });
        if (round > 0) {
            ours.push_back(o);
            baseline.push_back(b);
        }
    }
    // Every round overwrites the rows and totals, so this checks the last one. The empty test and
    // the exact event count keep two equally wrong results, such as two empty pages, from passing.
    if (ourRows.isEmpty() || ourRows != baseRows || ourTotal != baseTotal || ourTotal != eventCount
        || ourShown != baseShown) {
        std::fprintf(stderr, "eventlist_page: the two sides read different pages (%d/%d rows, %d/%d total)\n",
                     int(ourRows.size()), int(baseRows.size()), ourTotal, baseTotal);
        return false;
    }
    const double o = bench::median(ours), b = bench::median(baseline);
    std::printf("eventlist_page page %d of %d events: ours %.2f ms baseline %.2f ms\n", offset / limit + 1, eventCount,
                o, b);
    // Below 1 the service was faster: 12 ms against 10 ms prints 1.20.
    std::printf("ratio eventlist_page %.2f\n", o / b);
    return true;
}
