// The event list's export and the deletion of old movement events against
// hand-written baselines on one SQLite file of a year of events (80 %
// passages, 5 % of them plate reads): the export of half the year against
// one SELECT streamed into libxlsxwriter, compared by the sheets' own XML;
// the deletion against one DELETE on a copy of the same file, compared by
// the events left; page 500 of the vehicle activity page's plate events
// against one SELECT of that page, compared row by row. With a PostgreSQL
// server given, its figures are printed first; the ratios are SQLite's.
#include "BackendFixture.h"
#include "BenchStores.h"
#include "BenchTiming.h"
#include "BenchPostgres.h"
#include "StoreTestDatabase.h"
#include "StoreSql.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/monitoring/private/TruckActivityQuery.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/files/ZipEntryChecker.h"
#include "sarvik/backend/store/files/ZipEntryDevice.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncTaskService.h"

#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>

using namespace sarvik;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

// A tenth of the million the list is made for, so that a run stays under a
// minute: a million takes about five (the export of half of them some 20 s
// a side, with the same ratios).
constexpr int eventCount = 100000;
constexpr int rounds = 3;
// The LL suffix carries the product in 64 bits: it is 31,536,000,000, far beyond a 32-bit int.
constexpr qint64 year = 365LL * 24 * 3600 * 1000;
// The operator is stored under this name and serviceOn answers every caller with it, so the two
// must stay the same for the service to find the operator's privilege.
const QString OperatorName = QStringLiteral("bench");

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "events_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Stores count entities in one call and returns the id of the first. Callers reach the others as
// first id plus an offset, which relies on the ids following one another without gaps. The count
// must be at least 1, as first() needs a non-empty list.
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

// Goes from the field to its slot, from the slot to the column's index and from there to the name,
// so the SQL below follows the mapping instead of repeating column names. The field must be one
// that Event maps.
QString columnOf(backend::StoreEntityService& store, const common::Field& field)
{
    const auto* cls = store.mapping().entityClass(int(db::EntityType::Event));
    return cls->table->columns.at(store.mapping().fieldSlot(*cls, field)->column).name;
}

// The plate reads' vehicles, plates as known and as read, and a container
// on every other one.
void fillPlates(backend::StoreEntityService& store)
{
    const int truck =
        addMany<db::Truck_Truck>(store, 200, [](auto& t, int i) { t.setLicensePlate(QStringLiteral("PL-%1").arg(i)); });
    using E = db::Event;
    const auto c = [&store](const common::Field& field) { return columnOf(store, field); };
    backend::Transaction transaction(store.transactions());
    // Truck id and plate come from the same remainder, so they agree: id 260 gets the first
    // truck's id plus 60 and the plate PL-60, read as pl60, without a container, while id 280 gets
    // the container MSCU 280. In both SQL texts the space after a modulo sign matters, because
    // arg() would take %200 for the placeholder %20.
    backend::SqlRunner::run(
        store.connections().database(),
        QStringLiteral("UPDATE e_event SET %1 = %2 + id % 200, %3 = 'PL-' || (id % 200), %4 = 'pl' || (id % 200), "
                       "%5 = CASE WHEN id % 40 = 0 THEN 'MSCU ' || id END WHERE %6 = 5")
            .arg(c(E::TruckId))
            .arg(truck)
            .arg(c(E::VehiclePlate), c(E::RecognizedPlate), c(E::Container1), c(E::DeviceType)));
    transaction.commit();
}

// A year of events up to now: passages at readers (a twentieth of them
// plate reads without a reader) and door events of the controller.
void fill(backend::StoreEntityService& store, qint64 start)
{
    const int user =
        addMany<db::User>(store, 500, [](auto& u, int i) { u.setDisplayName(QStringLiteral("User %1").arg(i)); });
    const int door = addMany<db::Door>(store, 10, [](auto& d, int i) { d.setName(QStringLiteral("Door %1").arg(i)); });
    const int reader =
        addMany<db::Reader>(store, 20, [](auto& r, int i) { r.setDerivedName(QStringLiteral("Reader %1").arg(i)); });
    const int acu = addMany<db::ACU>(store, 1, [](auto& a, int) { a.setName(QStringLiteral("Controller")); });
    using E = db::Event;
    const auto c = [&store](const common::Field& field) { return columnOf(store, field); };
    // The test for 0 must stand before the one for <= 15, which 0 would pass as well. Of every
    // twenty events one is of type 5, fifteen are of type 2 and four of type 1.
    const QString kind = QStringLiteral("CASE WHEN n % 20 = 0 THEN 5 WHEN n % 20 <= 15 THEN 2 ELSE 1 END");
    // Row 50 shows the pattern: remainder 10 of twenty makes it a passage with code 40, it is an
    // alert, and it gets the first door, the user at offset 50, the reader at offset 10 and card
    // 1000050, 4 h 22 min 48 s after the start. Row 36 has remainder 16, so it is a door event
    // with code 432 and no user, reader or card. The cast to BIGINT is needed on PostgreSQL, where
    // the plain integer product would overflow from row 6810 on.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
            "INSERT INTO e_event (entity_type, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11) "
            "SELECT 27, CASE WHEN n % 20 <= 15 THEN 40 ELSE 432 END, %12, 0, CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END, "
            "%13, %14 + n % 10, "
            "CASE WHEN n % 20 <= 15 THEN %15 + n % 500 END, %16 + CAST(n AS BIGINT) * %17, "
            "CASE WHEN n % 20 BETWEEN 1 AND 15 THEN %18 + n % 20 END, "
            "CASE WHEN n % 20 <= 15 THEN CAST(1000000 + n % 5000 AS TEXT) END FROM s")
            .arg(eventCount)
            .arg(c(E::Code), c(E::DeviceType), c(E::RecordingsState), c(E::IsAlert), c(E::AcuId), c(E::DoorId),
                 c(E::UserId), c(E::Time), c(E::ReaderId))
            .arg(c(E::CardNumber), kind)
            .arg(acu)
            .arg(door)
            .arg(user)
            .arg(start)
            .arg(year / eventCount)
            .arg(reader);
    // The rows are committed before fillPlates runs, which updates them in a transaction of its
    // own.
    backend::Transaction transaction(store.transactions());
    backend::SqlRunner::run(store.connections().database(), sql);
    transaction.commit();
    fillPlates(store);
}

// Each call makes a store of its own on the file. The file stays in use until the last pointer to
// that store is gone, which the callers arrange by scope or reset.
std::shared_ptr<backend::StoreEntityService> open(const QString& path)
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = path;
    auto store = backend::StoreEntityService::create();
    store->setConnection(data);
    return store;
}

// The caller lookup ignores its context, so the empty contexts passed in this bench all act as the
// stored operator. The service shares ownership of the store: releasing the caller's pointer alone
// does not close it.
std::unique_ptr<backend::MonitorCoreService> serviceOn(const std::shared_ptr<backend::StoreEntityService>& store)
{
    const auto clock = std::make_shared<backend::ManualClock>();
    return std::make_unique<backend::MonitorCoreService>(
        std::make_shared<qorb::common::AsyncTaskService>(), store,
        [](const common::CallerContext&) { return std::optional<QString>(OperatorName); },
        std::make_shared<backend::DeviceSimulator>(clock),
        std::make_shared<backend::DeviceWriter>(backend::DeviceWriter::Mode::Inline, clock));
}

// Both exports take their formats from here, so the date patterns of the two workbooks cannot
// drift apart.
common::ExportFormats englishFormats()
{
    common::ExportFormats formats;
    formats.language = QStringLiteral("en");
    return formats;
}

const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                    QStringLiteral("Halvek sp. k.")};

// Every filter is left empty except the start time. The order, newest first, has to match the
// baseline's ORDER BY, since the row order is part of the compared XML.
QByteArray exportWith(backend::MonitorCoreService& service, const QDateTime& from)
{
    const auto task = service.exportEventListPage(englishFormats(), from, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                  theme, common::CallerContext(), true, true, true,
                                                  {Ordering::event_acuTimestamp_Descending});
    try {
        task->runSync(true);
    } catch (const std::exception& error) {
        fail(QStringLiteral("the export failed: %1").arg(QString::fromUtf8(error.what())));
    }
    return task->result.data_;
}

// The workbook written by hand: the same formats in the same order, so that
// equal cells make an equal sheet.
QByteArray handWrittenExport(backend::StoreEntityService& store, qint64 from)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("baseline.xlsx"));
    // The options hold a bare pointer to this name, so it needs a variable that lives past the
    // assignment.
    QByteArray tmp = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = tmp.data();
    // In this mode libxlsxwriter writes a row out once a later one begins, which keeps memory flat
    // over some 50,000 rows but demands that rows be written in ascending order. Strings go into
    // the sheet itself instead of a shared table, so the sheet's digest covers the cell texts and
    // not just indexes to them.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    const auto document = backend::UserSheetExport::documentFor(englishFormats(), theme, QStringLiteral("Events"));
    lxw_format* text = workbook_add_format(book);
    format_set_num_format_index(text, 49);
    lxw_format* header = workbook_add_format(book);
    format_set_num_format_index(header, 49);
    format_set_bold(header);
    const QColor color(theme.backgroundColor_);
    // rgb() carries the alpha in its top byte; the mask cuts 0xFF5473B5 down to 0x5473B5.
    format_set_bg_color(header, lxw_color_t(color.rgb() & 0xFFFFFF));
    // The lightness is the mean of the largest and smallest channel. For this theme that is (181 +
    // 84) / 2, about 132 and below 140, so the header's text is white.
    format_set_font_color(header, color.lightness() < 140 ? LXW_COLOR_WHITE : LXW_COLOR_BLACK);
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, document.dateTimeFormat.toUtf8().constData());
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, document.dateFormat.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Events");
    // One width for each of the thirteen headers below; a column added to one list needs its entry
    // in the other.
    const QList<double> widths{10, 20, 30, 26, 18, 20, 20, 20, 20, 20, 20, 20, 8};
    for (int i = 0; i < widths.size(); ++i)
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), widths[i], nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    const QStringList headers{"Number",     "Time",     "Event",        "User",       "Card number", "Door", "Reader",
                              "Controller", "Terminal", "Access group", "Department", "Guest type",  "Alert"};
    for (int i = 0; i < headers.size(); ++i)
        worksheet_write_string(sheet, 0, lxw_col_t(i), headers[i].toUtf8().constData(), header);

    // A subquery instead of a join, as a user with several links would otherwise repeat the
    // event's row. Among the links whose column %5 is NULL the one with the highest id wins; with
    // none the name is NULL and the cell stays blank.
    const QString linked =
        QStringLiteral("(SELECT n.name FROM %1 l JOIN %2 n ON n.id = l.%3 WHERE l.%4 = e.user_id AND l.%5 IS NULL "
                       "ORDER BY l.id DESC LIMIT 1)");
    // The sides are parameters because the relations differ: access groups and departments keep
    // the user in first_id, guest types in second_id.
    const auto links = [&](db::RelationType type, const char* entityTable, const char* nameSide, const char* userSide) {
        const auto* relation = store.mapping().relationTable(int(type));
        return linked.arg(relation->name, QString::fromLatin1(entityTable), QString::fromLatin1(nameSide),
                          QString::fromLatin1(userSide), relation->columns.at(relation->slotAt(1)->column).name);
    };
    // Left joins keep events that have no user, reader or terminal. The id as second sort key
    // settles the order of events with equal times. The cells below address these columns by
    // position, so a change in the list moves their indexes.
    QSqlQuery query = backend::SqlRunner::run(
        store.connections().database(),
        QStringLiteral("SELECT e.id, e.code, e.\"time\", e.is_alert, u.display_name, d.name, r.derived_name, a.name, "
                       "t.name, %1, %2, %3 FROM e_event e LEFT JOIN e_acu a ON a.id = e.acu_id "
                       "LEFT JOIN e_door d ON d.id = e.door_id LEFT JOIN e_reader r ON r.id = e.reader_id "
                       "LEFT JOIN e_worktime_terminal t ON t.id = e.terminal_id "
                       "LEFT JOIN e_user u ON u.id = e.user_id WHERE e.\"time\" >= ? "
                       "ORDER BY e.\"time\" DESC, e.id DESC")
            .arg(links(db::RelationType::AccessGroupUserRelation, "e_access_group", "second_id", "first_id"),
                 links(db::RelationType::DepartmentUserRelation, "e_department", "second_id", "first_id"),
                 links(db::RelationType::GuestTypeUsersRelation, "e_guest_type", "first_id", "second_id")),
        {from});
    // Descriptions are looked up once per code. The filled events know two codes, so two lookups
    // serve the whole export.
    QHash<int, QByteArray> descriptions;
    // An absent or empty value is written as a blank cell with the text format. Such a cell still
    // appears in the sheet's XML, so leaving it out would change the digest.
    const auto cell = [&](lxw_row_t row, lxw_col_t column, int index) {
        if (query.isNull(index) || query.value(index).toString().isEmpty())
            worksheet_write_blank(sheet, row, column, text);
        else
            worksheet_write_string(sheet, row, column, query.value(index).toString().toUtf8().constData(), text);
    };
    lxw_row_t row = 0;
    while (query.next()) {
        ++row;
        const int code = query.value(1).toInt();
        if (!descriptions.contains(code))
            descriptions.insert(code, db::getDescription(db::EventCode(code)).toUtf8());
        worksheet_write_number(sheet, row, 0, query.value(0).toDouble(), nullptr);
        // A sheet holds a time as a plain number of days; the format alone makes it show as a
        // date.
        worksheet_write_number(
            sheet, row, 1, backend::XlsxDocument::serialOf(QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong())),
            dateTime);
        worksheet_write_string(sheet, row, 2, descriptions.value(code).constData(), text);
        // The user is the one name whose query index, 4, differs from its sheet column, 3. From
        // the door on, 5 to 11, index and column are equal.
        cell(row, 3, 4);
        for (int c = 5; c <= 11; ++c)
            cell(row, lxw_col_t(c), c);
        if (query.value(3).toInt())
            worksheet_write_string(sheet, row, 12, "Yes", text);
        else
            worksheet_write_blank(sheet, row, 12, text);
    }
    // Closing is what assembles the file, and it frees the book with its sheet and formats, so
    // none of them may be used afterwards. The bytes are read before the temporary folder goes out
    // of scope and takes the file with it.
    if (workbook_close(book) != LXW_NO_ERROR)
        fail(QStringLiteral("the baseline workbook was not written"));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The sheet's XML, hashed as it is unpacked.
QByteArray sheetDigest(const QByteArray& workbook)
{
    backend::ZipEntryChecker::Limits limits;
    // Both limits are raised to 1 TiB so that a large sheet is not refused by the checker.
    limits.entryBytes = limits.totalBytes = 1LL << 40;
    for (const auto& entry : backend::ZipEntryChecker::entries(workbook, limits)) {
        if (entry.name != QLatin1String("xl/worksheets/sheet1.xml"))
            continue;
        // The hash reads straight from the unpacking device, so the unpacked sheet is never held
        // in memory as a whole here.
        backend::ZipEntryDevice device(workbook, entry.dataOffset, entry.packedSize, entry.deflated);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&device))
            fail(QStringLiteral("the sheet cannot be unpacked"));
        return hash.result();
    }
    // No return is needed after this, since fail does not come back.
    fail(QStringLiteral("the workbook has no sheet"));
}

using TruckOrdering = db::EventQuery::getProjectionForTruckEventsOrdering;
constexpr int truckPageSize = 10;
// Ten rows a page put this page at offset 4990. One event in twenty is a plate read, which gives
// 5000 of them, so this is the last full page, with the rows 4991 to 5000. A smaller eventCount
// would leave it short and fail the size check.
constexpr int truckPage = 500;

QString tableOf(backend::StoreEntityService& store, db::EntityType type)
{
    return store.mapping().entityClass(int(type))->table->name;
}

QString columnIn(backend::StoreEntityService& store, db::EntityType type, const common::Field& field)
{
    const auto* cls = store.mapping().entityClass(int(type));
    return cls->table->columns.at(store.mapping().fieldSlot(*cls, field)->column).name;
}

// One row as both sides compare it.
QString truckRowText(int id, const QVariant& plate, const QVariant& read, const QVariant& user,
                     const QVariant& department, const QVariant& door, const QVariant& container)
{
    return QStringList{QString::number(id),   plate.toString(), read.toString(),     user.toString(),
                       department.toString(), door.toString(),  container.toString()}
        .join(QLatin1Char('|'));
}

// Page 500 of the plate events, newest first, as the page asks for it.
QStringList truckPageWith(backend::MonitorCoreService& service)
{
    // The pair is page size first, then offset: (10, 4990). The two orderings, time and then
    // number, correspond to the baseline's time and id.
    const auto task = service.getDataForTruckActivityPage(
        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, false, false, true, true, true, false,
        QPair<int, int>(truckPageSize, (truckPage - 1) * truckPageSize),
        {TruckOrdering::event_acuTimestamp_Descending, TruckOrdering::event_number_Descending}, true);
    try {
        task->runSync(true);
    } catch (const std::exception& error) {
        fail(QStringLiteral("the vehicle activity page failed: %1").arg(QString::fromUtf8(error.what())));
    }
    QStringList rows;
    const auto text = [](const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); };
    for (const auto& row : task->result.rows_)
        rows << truckRowText(row.eventId, text(row.vehiclePlate), text(row.recognizedPlate), text(row.userName),
                             text(row.departmentName), text(row.doorName), text(row.container1));
    return rows;
}

// The same page by one SELECT of every column the page's row holds.
QStringList handWrittenTruckPage(backend::StoreEntityService& store)
{
    using E = db::Event;
    // The return type is spelled out because with Qt's string builder the sum would be an
    // expression that refers to temporaries, not a finished string.
    const auto e = [&store](const common::Field& field) -> QString {
        return QStringLiteral("e.") + columnIn(store, db::EntityType::Event, field);
    };
    // Counts NULL and the empty string alike as not filled.
    const auto filled = [](const QString& column) { return QStringLiteral("COALESCE(%1, '') <> ''").arg(column); };
    const auto* departments = store.mapping().relationTable(int(db::RelationType::DepartmentUserRelation));
    // Here the first department by name is taken, not the newest link as in the export, so the two
    // subqueries are not interchangeable.
    const QString department =
        QStringLiteral("(SELECT n.name FROM %1 l JOIN e_department n ON n.id = l.second_id WHERE l.first_id = "
                       "e.user_id AND l.%2 IS NULL ORDER BY n.name, n.id LIMIT 1)")
            .arg(departments->name, departments->columns.at(departments->slotAt(1)->column).name);
    const QString group =
        QStringLiteral("(SELECT n.name FROM %1 l JOIN %2 n ON n.id = l.first_id WHERE l.second_id = e.%3 "
                       "ORDER BY n.name, n.id LIMIT 1)")
            .arg(store.mapping().relationTable(int(db::RelationType::Truck_VehicleGroupTrucksRelation))->name,
                 tableOf(store, db::EntityType::Truck_VehicleGroup),
                 columnIn(store, db::EntityType::Event, E::TruckId));
    const QString company =
        QStringLiteral("(SELECT n.name FROM %1 l JOIN %2 n ON n.id = l.first_id WHERE l.second_id = e.user_id "
                       "ORDER BY n.name, n.id LIMIT 1)")
            .arg(store.mapping().relationTable(int(db::RelationType::VisitorCompanyUserRelation))->name,
                 tableOf(store, db::EntityType::VisitorCompany));
    // The first seven columns stand in the order truckRowText takes them. The others are not
    // compared; they are selected so that this side fetches as much as the page's row holds.
    QString sql =
        QStringLiteral("SELECT e.id, %1, %2, u.display_name, %3, d.name, %4, e.code, e.\"time\", e.is_alert, "
                       "e.recordings_state, %5, %6, tr.%7, %8, %9, %10, %11, e.user_id, u.is_guest, %12, e.door_id, "
                       "e.reader_id, r.derived_name, e.card_number, %13, %14 FROM e_event e ")
            .arg(e(E::VehiclePlate), e(E::RecognizedPlate), department, e(E::Container1), e(E::SecondRecordingsState),
                 e(E::TruckId), columnIn(store, db::EntityType::Truck_Truck, db::Truck_Truck::IsGuest), group,
                 e(E::RecognizedContainer1))
            .arg(e(E::Container2), e(E::RecognizedContainer2), company, e(E::Recordings), e(E::SecondRecordings));
    // The condition picks events with a vehicle, a plate or a container. In the filled data those
    // are the plate reads, as fillPlates writes these columns for no other type.
    sql += QStringLiteral("LEFT JOIN %1 tr ON tr.id = %2 LEFT JOIN e_user u ON u.id = e.user_id "
                          "LEFT JOIN e_door d ON d.id = e.door_id LEFT JOIN e_reader r ON r.id = e.reader_id "
                          "WHERE (%2 IS NOT NULL OR %3 OR %4 OR %5 OR %6 OR %7 OR %8) "
                          "ORDER BY e.\"time\" DESC, e.id DESC LIMIT ? OFFSET ?")
               .arg(tableOf(store, db::EntityType::Truck_Truck), e(E::TruckId), filled(e(E::VehiclePlate)),
                    filled(e(E::RecognizedPlate)), filled(e(E::Container1)), filled(e(E::RecognizedContainer1)),
                    filled(e(E::Container2)), filled(e(E::RecognizedContainer2)));
    QSqlQuery query =
        backend::SqlRunner::run(store.connections().database(), sql, {truckPageSize, (truckPage - 1) * truckPageSize});
    QStringList rows;
    while (query.next())
        rows << truckRowText(query.value(0).toInt(), query.value(1), query.value(2), query.value(3), query.value(4),
                             query.value(5), query.value(6));
    return rows;
}

// What is left: the count and a sum of the ids.
QPair<qint64, qint64> leftOf(backend::StoreEntityService& store)
{
    QSqlQuery q = backend::SqlRunner::run(store.connections().database(),
                                          QStringLiteral("SELECT COUNT(*), SUM(id) FROM e_event"));
    q.next();
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

void copy(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so from the second round on the old copy has to go first.
    // In the first round there is nothing to remove, and the result is not looked at.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("the database was not copied"));
}

// One round of each on PostgreSQL, printed only: the deletion on two
// databases filled alike, as the server has no file to copy.
void measurePostgresRound(qint64 start, const StoreTestDatabase& oursDb, const StoreTestDatabase& baseDb)
{
    // Both databases are filled from the same start, and events must also get the same ids in
    // both: the export prints them, and leftOf adds them up.
    const auto prepared = [&](const StoreTestDatabase& database) {
        auto store = backend::StoreEntityService::create();
        store->setConnection(database.data());
        fill(*store, start);
        BackendFixture::addOperator(*store, OperatorName, QStringLiteral("Bench-Secret-1"),
                                    {{common::Privilege::to(common::SpecialPrivilege::PermanentDeletion).getKey(), 2}});
        // Refreshes the planner's statistics after the bulk insert, so that neither side is
        // measured on plans made for empty tables.
        backend::SqlRunner::run(store->connections().database(), QStringLiteral("ANALYZE"));
        return store;
    };
    auto ours = prepared(oursDb);
    auto base = prepared(baseDb);
    auto service = serviceOn(ours);
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(start + year / 2);
    QByteArray ourBook, baseBook;
    const double ourExport = bench::elapsedMs([&] { ourBook = exportWith(*service, from); });
    const double baseExport = bench::elapsedMs([&] { baseBook = handWrittenExport(*base, from.toMSecsSinceEpoch()); });
    if (sheetDigest(ourBook) != sheetDigest(baseBook))
        fail(QStringLiteral("PostgreSQL: the two workbooks hold different sheets"));
    // Before the deletion, which takes the older plate reads.
    QStringList ourTrucks, baseTrucks;
    const double ourTruckPage = bench::elapsedMs([&] { ourTrucks = truckPageWith(*service); });
    const double baseTruckPage = bench::elapsedMs([&] { baseTrucks = handWrittenTruckPage(*base); });
    if (ourTrucks.size() != truckPageSize || ourTrucks != baseTrucks)
        fail(QStringLiteral("PostgreSQL: the two vehicle activity pages differ"));
    const double ourDelete = bench::elapsedMs([&] { service->deleteOldMovementEvents({})->runSync(true); });
    // The service is given no cut and finds its own, a little earlier than this one. An event that
    // aged past six months between the two would make the sides differ; events lie 315.36 s apart,
    // which leaves little room for that.
    const qint64 cut = QDateTime::currentDateTimeUtc().addMonths(-6).toMSecsSinceEpoch();
    const double baseDelete = bench::elapsedMs([&] {
        backend::SqlRunner::run(base->connections().database(),
                                QStringLiteral("DELETE FROM e_event WHERE device_type IN (2, 5) AND \"time\" < ?"),
                                {cut});
    });
    if (leftOf(*ours) != leftOf(*base))
        fail(QStringLiteral("PostgreSQL: the two deletions left different events"));
    std::printf("PostgreSQL event_export: ours %.1f ms, one SELECT into the workbook %.1f ms (%.2f)\n", ourExport,
                baseExport, ourExport / baseExport);
    std::printf("PostgreSQL movement_delete: ours %.1f ms, one DELETE %.1f ms (%.2f)\n", ourDelete, baseDelete,
                ourDelete / baseDelete);
    std::printf("PostgreSQL truck_page: ours %.1f ms, one SELECT %.1f ms (%.2f)\n", ourTruckPage, baseTruckPage,
                ourTruckPage / baseTruckPage);
}

void measurePostgres(qint64 start)
{
    bench::onTwoPostgresDatabases([start](const StoreTestDatabase& oursDb, const StoreTestDatabase& baseDb) {
        measurePostgresRound(start, oursDb, baseDb);
    });
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QCoreApplication app(argc, argv);
    db::ModelDescriptors::staticInit();
    // The year ends now because the deletion measures age from the current time; a fixed start
    // would shift the share of old events from run to run.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - year;
    measurePostgres(start);
    QTemporaryDir folder;
    const QString master = folder.filePath(QStringLiteral("events.db3"));
    {
        // The block ends the filling store's life, so the file is closed before it is opened again
        // for the measurements.
        auto store = open(master);
        fill(*store, start);
        BackendFixture::addOperator(*store, OperatorName, QStringLiteral("Bench-Secret-1"),
                                    {{common::Privilege::to(common::SpecialPrivilege::PermanentDeletion).getKey(), 2}});
    }

    // Export: the newer half of the year.
    auto store = open(master);
    auto service = serviceOn(store);
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(start + year / 2);
    QByteArray ours, baseline;
    // The digests are worked out in the third callback, apart from the two that produce the
    // workbooks.
    const auto exports = bench::medianRounds(
        rounds, [&] { ours = exportWith(*service, from); },
        [&] { baseline = handWrittenExport(*store, from.toMSecsSinceEpoch()); },
        [&] {
            if (ours.isEmpty() || sheetDigest(ours) != sheetDigest(baseline))
                fail(QStringLiteral("the two workbooks hold different sheets"));
        });
    // Page 500 of the plate events; the page's rows against one SELECT's.
    QStringList ourTrucks, baseTrucks;
    const auto trucks = bench::medianRounds(
        rounds, [&] { ourTrucks = truckPageWith(*service); }, [&] { baseTrucks = handWrittenTruckPage(*store); },
        [&] {
            // The size is tested first, as two empty pages would be equal and prove nothing.
            if (ourTrucks.size() != truckPageSize || ourTrucks != baseTrucks)
                fail(QStringLiteral("the two vehicle activity pages differ"));
        });
    // The service holds the store as well, so it must go first for the second reset to close the
    // master file. After that the file can be copied whole.
    service.reset();
    store.reset();

    // Deletion: each side on a fresh copy; only the delete is timed.
    const QString oursPath = folder.filePath(QStringLiteral("ours.db3"));
    const QString basePath = folder.filePath(QStringLiteral("baseline.db3"));
    std::vector<double> ourTimes, baseTimes;
    QPair<qint64, qint64> oursLeft, baseLeft;
    // Runs four times for three timings: round 0 warms up and is checked, but its times are
    // dropped.
    for (int round = 0; round <= rounds; ++round) {
        // A deletion uses up its data, so both copies are made anew from the untouched master in
        // every round.
        copy(master, oursPath);
        copy(master, basePath);
        {
            // Opening and closing lie outside the measured part. The scope closes this copy before
            // the next round replaces the file.
            auto copyStore = open(oursPath);
            auto copyService = serviceOn(copyStore);
            const double ms = bench::elapsedMs([&] {
                try {
                    copyService->deleteOldMovementEvents(common::CallerContext())->runSync(true);
                } catch (const std::exception& error) {
                    fail(QStringLiteral("the deletion failed: %1").arg(QString::fromUtf8(error.what())));
                }
            });
            if (round > 0)
                ourTimes.push_back(ms);
        }
        {
            auto baseStore = open(basePath);
            // Declared after the store it works on, so it is destroyed before it.
            bench::StoreSql sql(*baseStore, bench::connectionOf(*baseStore), fail);
            const qint64 cut = QDateTime::currentDateTimeUtc().addMonths(-6).toMSecsSinceEpoch();
            const double ms = bench::elapsedMs([&] {
                sql.run(QStringLiteral("DELETE FROM e_event WHERE device_type IN (2, 5) AND \"time\" < ?"), {cut});
            });
            if (round > 0)
                baseTimes.push_back(ms);
        }
        if (round == 0) {
            // The temporary store lives until the end of the full statement, long enough for
            // leftOf, and is closed right after.
            oursLeft = leftOf(*open(oursPath));
            baseLeft = leftOf(*open(basePath));
            // Two deletions that removed nothing would leave equal events, so a count that has not
            // dropped fails as well.
            if (oursLeft.first >= eventCount || oursLeft != baseLeft)
                fail(QStringLiteral("the two deletions left different events (%1 and %2)")
                         .arg(oursLeft.first)
                         .arg(baseLeft.first));
        }
    }
    const double ourDelete = bench::median(ourTimes), baseDelete = bench::median(baseTimes);
    std::printf("event_export: %d of %d events: ours %.1f ms, one SELECT into the workbook %.1f ms\n", eventCount / 2,
                eventCount, exports.ours, exports.baseline);
    // The left count is 64 bits wide and widens the subtraction, hence %lld: with 60000 events
    // left it prints 40000 deleted.
    std::printf("movement_delete: %lld of %d events deleted: ours %.1f ms, one DELETE %.1f ms\n",
                eventCount - oursLeft.first, eventCount, ourDelete, baseDelete);
    std::printf("truck_page: page %d of the plate events: ours %.1f ms, one SELECT %.1f ms\n", truckPage, trucks.ours,
                trucks.baseline);
    // As with the times above, ours stands over the baseline, so a value of 1.00 means equal speed
    // and a larger one a slower backend.
    std::printf("ratio event_export %.2f\n", exports.ours / exports.baseline);
    std::printf("ratio movement_delete %.2f\n", ourDelete / baseDelete);
    std::printf("ratio truck_page %.2f\n", trucks.ours / trucks.baseline);
    return 0;
}
