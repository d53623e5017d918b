// The controllers page and the controller editor's save against hand-written
// SQL, on a store of 1,000 controllers with 4,000 doors and 4,000 readers:
// (a) the page's rows read by the service and loaded into the page's table
// model behind its proxy sorted by name, against one SELECT into a
// QStandardItemModel behind a sort proxy; both must list the same
// controllers in the same order; the peak memory of each load is printed
// too; (b) saving one new controller with its power supply, four doors
// (each with its first status) and four readers through the editor's service
// call, against the same rows and checks (serial and address free, reader
// numbers 1-4 and distinct) written by hand in one transaction; both must
// store the same rows. A warm-up round, then
// five measured rounds, each with its own ratio; the median ratio is held.
// The ratios come from SQLite; with a PostgreSQL test server configured, its
// figures are printed first.
#include "BackendFixture.h"
#include "BenchMemory.h"
#include "BenchTiming.h"
#include "StoreSql.h"

#include "models/CustomRoles.h"
#include "settings/ControllersPageModel.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimelineOperation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QApplication>
#include <QHostAddress>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;

namespace {

constexpr int controllers = 1000;
constexpr int doorsPerController = 4;
constexpr int rounds = 5;
constexpr int savesPerRound = 8;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "controllers_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// The hand-written side's statements; a failing one ends the benchmark.
class Sql : public bench::StoreSql
{
public:
    Sql(sarvik::backend::StoreEntityService& store, const sarvik::common::DatabaseConnectionData& data)
        : StoreSql(store, data, fail)
    {
    }
};

// Stored in a shuffled order, so that both sides really sort.
int shuffled(int i)
{
    return (i * 7919) % controllers;
}

QString controllerName(int n)
{
    return QStringLiteral("Controller %1").arg(n, 4, 10, QLatin1Char('0'));
}

QString serialOf(int n)
{
    return QStringLiteral("VX-") + QString::number(n, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

quint32 addressOf(int n)
{
    return QHostAddress(QStringLiteral("10.20.0.0")).toIPv4Address() + quint32(n) + 1;
}

template <typename T>
std::shared_ptr<T> make(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// A controller as the editor sends a new one: its power supply, status,
// doors and readers with their links.
void addController(backend::StoreEntityService& store, DataSet& set, int n, bool withStatus)
{
    auto acu = make<db::ACU>(store);
    acu->setName(controllerName(n));
    acu->setSerial(serialOf(n));
    acu->setAcuType(db::ACUAcuType::Vx);
    acu->setFirmwareVersion(QStringLiteral("2.4.%1").arg(n % 10));
    acu->setHardwareVersion(QStringLiteral("1.1"));
    acu->setMacAddress(QStringLiteral("02:00:00:%1").arg(n, 6, 16, QLatin1Char('0')));
    acu->setIpAddress(int(addressOf(n)));
    acu->setUdpPort(5000);
    acu->setServicePort(80);
    acu->setIsActive(true);
    auto psu = make<db::PowerSupplyUnit>(store);
    QSet<std::shared_ptr<db::Entity>> entities{acu, psu};
    QSet<RelationWithKeys> relations{
        RelationWithKeys(std::make_shared<db::ACUPowerSupplyRelation>(), psu->getId(), acu->getId())};
    if (withStatus) {
        auto status = make<db::ACUStatus>(store);
        entities << status;
        relations << RelationWithKeys(std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acu->getId());
    }
    for (int d = 0; d < doorsPerController; ++d) {
        auto door = make<db::Door>(store);
        door->setName(QStringLiteral("%1 door %2").arg(controllerName(n)).arg(d + 1));
        door->setPrimaryRelayCode(d + 1);
        auto reader = make<db::Reader>(store);
        reader->setKind(db::ReaderKind::CardReaderKeyboard);
        auto number = std::make_shared<db::ReaderACURelation>();
        number->setNumber(d + 1);
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(db::DoorReaderRelationDirection(1));
        entities << door << reader;
        relations << RelationWithKeys(number, reader->getId(), acu->getId())
                  << RelationWithKeys(direction, door->getId(), reader->getId());
    }
    for (const auto& entity : entities)
        set.addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    set.addRelations(relations, DataSet::createdTag);
}

// --- (a) the page's load ------------------------------------------------------

// The controllers page's table: its model and its proxy sorted by name on
// the sorter role.
QStringList ourPageLoad(common::ISettingsAPIService& service)
{
    client::ControllersPageModel model;
    model.setControllers(BackendFixture::result(service.getControllersPageRows()));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(client::SorterRole);
    proxy.sort(0, Qt::AscendingOrder);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 0).data().toString();
    return names;
}

QStringList baselinePageLoad(Sql& sql)
{
    const auto rows = sql.run(QStringLiteral(
        "SELECT a.id, a.name, a.acu_type, a.serial, a.mac_address, a.hardware_version, a.firmware_version, "
        "a.ip_address, a.udp_port, s.communication_status FROM e_acu a "
        "LEFT JOIN r_acu_current_status_relation r ON r.second_id = a.id "
        "LEFT JOIN e_acu_status s ON s.id = r.first_id "
        "WHERE a.entity_type = 0 AND a.historic_valid_to IS NULL"));
    QStandardItemModel model(int(rows.size()), 9);
    for (int r = 0; r < int(rows.size()); ++r) {
        const QVariantList& row = rows[r];
        for (int c = 0; c < 9; ++c) {
            QVariant value = row.at(c + 1);
            if (c == 6)
                value = QHostAddress(quint32(value.toLongLong())).toString();
            auto* item = new QStandardItem(value.toString());
            item->setData(row.at(0), client::EntityIdRole);
            model.setItem(r, c, item);
        }
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(0, Qt::AscendingOrder);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 0).data().toString();
    return names;
}

// --- (b) one editor save --------------------------------------------------------

void baselineSave(Sql& sql, int n, qint64 now)
{
    sql.forget();
    sql.run(QStringLiteral("BEGIN"));
    const auto taken = [&](const char* column, const QVariant& value) {
        return sql.run(QStringLiteral("SELECT COUNT(*) FROM e_acu WHERE entity_type = 0 AND historic_valid_to IS "
                                      "NULL AND %1 = ?")
                           .arg(QLatin1String(column)),
                       {value})
                   .front()
                   .front()
                   .toInt()
            > 0;
    };
    if (taken("serial", serialOf(n)) || taken("ip_address", qint64(addressOf(n))))
        fail(QStringLiteral("the baseline found controller %1 taken").arg(n));
    sql.run(QStringLiteral("INSERT INTO e_acu (entity_type, historic_valid_from, name, serial, acu_type, "
                           "firmware_version, hardware_version, mac_address, ip_address, udp_port, service_port, "
                           "is_active) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, 5000, 80, 1)"),
            {now, controllerName(n), serialOf(n), int(db::ACUAcuType::Vx), QStringLiteral("2.4.%1").arg(n % 10),
             QStringLiteral("1.1"), QStringLiteral("02:00:00:%1").arg(n, 6, 16, QLatin1Char('0')),
             qint64(addressOf(n))});
    const qint64 acu = sql.lastId(QStringLiteral("e_acu"));
    sql.run(QStringLiteral("INSERT INTO e_power_supply_unit (entity_type) VALUES (%1)")
                .arg(int(EntityType::PowerSupplyUnit)));
    sql.run(QStringLiteral("INSERT INTO r_acu_power_supply_relation (first_id, second_id) VALUES (?, ?)"),
            {sql.lastId(QStringLiteral("e_power_supply_unit")), acu});
    sql.run(QStringLiteral("INSERT INTO e_acu_status (entity_type) VALUES (%1)").arg(int(EntityType::ACUStatus)));
    sql.run(QStringLiteral("INSERT INTO r_acu_current_status_relation (first_id, second_id) VALUES (?, ?)"),
            {sql.lastId(QStringLiteral("e_acu_status")), acu});
    for (int d = 0; d < doorsPerController; ++d) {
        sql.run(QStringLiteral("INSERT INTO e_door (entity_type, historic_valid_from, name, primary_relay_code) "
                               "VALUES (%1, ?, ?, ?)")
                    .arg(int(EntityType::Door)),
                {now, QStringLiteral("%1 door %2").arg(controllerName(n)).arg(d + 1), d + 1});
        const qint64 door = sql.lastId(QStringLiteral("e_door"));
        sql.run(QStringLiteral("INSERT INTO e_reader (entity_type, historic_valid_from, kind) VALUES (%1, ?, ?)")
                    .arg(int(EntityType::Reader)),
                {now, int(db::ReaderKind::CardReaderKeyboard)});
        const qint64 reader = sql.lastId(QStringLiteral("e_reader"));
        sql.run(QStringLiteral("INSERT INTO r_reader_acu_relation (first_id, second_id, historic_valid_from, number) "
                               "VALUES (?, ?, ?, ?)"),
                {reader, acu, now, d + 1});
        sql.run(QStringLiteral("INSERT INTO r_door_reader_relation (first_id, second_id, historic_valid_from, "
                               "direction) VALUES (?, ?, ?, 1)"),
                {door, reader, now});
        // The door's first status, in the controlled mode, as its controller's communication.
        sql.run(QStringLiteral("INSERT INTO e_door_status (entity_type, current_mode, current_profile) VALUES "
                               "(%1, ?, 0)")
                    .arg(int(EntityType::DoorStatus)),
                {int(db::DoorTimelineOperation::Controlled)});
        sql.run(QStringLiteral("INSERT INTO r_door_current_status_relation (first_id, second_id) VALUES (?, ?)"),
                {sql.lastId(QStringLiteral("e_door_status")), door});
    }
    const auto bad = sql.run(QStringLiteral("SELECT COUNT(*) FROM r_reader_acu_relation WHERE second_id = ? AND "
                                            "historic_valid_to IS NULL AND (number < 1 OR number > 4 OR number IN "
                                            "(SELECT number FROM r_reader_acu_relation WHERE second_id = ? AND "
                                            "historic_valid_to IS NULL GROUP BY number HAVING COUNT(*) > 1))"),
                             {acu, acu});
    if (bad.front().front().toInt() != 0)
        fail(QStringLiteral("the baseline stored inconsistent readers"));
    sql.run(QStringLiteral("COMMIT"));
}

int currentRows(Sql& sql, const char* table, bool historic)
{
    return sql
        .run(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                 .arg(QLatin1String(table), historic ? QStringLiteral(" WHERE historic_valid_to IS NULL") : QString()))
        .front()
        .front()
        .toInt();
}

// What a save stores, table by table.
QList<int> storedRows(Sql& sql)
{
    return {currentRows(sql, "e_acu", true),
            currentRows(sql, "e_door", true),
            currentRows(sql, "e_reader", true),
            currentRows(sql, "e_power_supply_unit", false),
            currentRows(sql, "e_acu_status", false),
            currentRows(sql, "r_reader_acu_relation", true),
            currentRows(sql, "r_door_reader_relation", true),
            currentRows(sql, "r_acu_power_supply_relation", false),
            currentRows(sql, "r_acu_current_status_relation", false),
            currentRows(sql, "e_door_status", false),
            currentRows(sql, "r_door_current_status_relation", false)};
}

struct Figures
{
    std::vector<double> pageOurs, pageBaseline, saveOurs, saveBaseline;
    qint64 pageOursKb = 0, pageBaselineKb = 0;
};

std::vector<double> ratios(const std::vector<double>& ours, const std::vector<double>& baseline)
{
    std::vector<double> out;
    for (size_t i = 0; i < ours.size(); ++i)
        out.push_back(ours[i] / baseline[i]);
    return out;
}

void checkSameNames(const QStringList& ours, const QStringList& baseline)
{
    if (ours.size() != controllers || ours != baseline)
        fail(QStringLiteral("the page listed %1 controllers, the baseline %2, or in another order")
                 .arg(ours.size())
                 .arg(baseline.size()));
}

// One save each side; both must have stored the same new rows.
void saveBoth(BackendFixture& fixture, Sql& sql, common::ISettingsAPIService& service, int n, double& ours,
              double& baseline)
{
    auto& store = *fixture.runtime().store();
    const QList<int> before = storedRows(sql);
    auto set = std::make_shared<DataSet>();
    addController(store, *set, n, false);
    const int tempId = set->getEntities().value(EntityType::ACU).values().first()->getId();
    ours = bench::elapsedMs(
        [&] { BackendFixture::run(service.saveDataForEditControllerDialog(tempId, set, fixture.operatorContext())); });
    const QList<int> afterOurs = storedRows(sql);
    baseline = bench::elapsedMs([&] { baselineSave(sql, n + 1, fixture.now().toMSecsSinceEpoch()); });
    const QList<int> afterBaseline = storedRows(sql);
    QList<int> ourRows, baselineRows;
    for (int t = 0; t < before.size(); ++t) {
        ourRows << afterOurs.at(t) - before.at(t);
        baselineRows << afterBaseline.at(t) - afterOurs.at(t);
    }
    if (ourRows != baselineRows || ourRows.first() != 1)
        fail(QStringLiteral("a save stored other rows than the baseline"));
}

Figures measure()
{
    BackendFixture fixture;
    if (const QString reason = fixture.start(); !reason.isEmpty())
        fail(reason);
    auto& store = *fixture.runtime().store();
    auto& service = *fixture.runtime().get<common::ISettingsAPIService>();
    {
        auto set = std::make_shared<DataSet>();
        for (int i = 0; i < controllers; ++i)
            addController(store, *set, shuffled(i), true);
        store.persistDataSet(set);
    }
    Sql sql(store, fixture.database().data());
    Figures figures;

    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        QStringList ourNames, baselineNames;
        const double o = bench::elapsedMs([&] { ourNames = ourPageLoad(service); });
        const double b = bench::elapsedMs([&] { baselineNames = baselinePageLoad(sql); });
        checkSameNames(ourNames, baselineNames);
        if (round > 0) {
            figures.pageOurs.push_back(o);
            figures.pageBaseline.push_back(b);
        }
    }
    QStringList ourNames, baselineNames;
    figures.pageOursKb = bench::peakKbOf([&] { ourNames = ourPageLoad(service); });
    figures.pageBaselineKb = bench::peakKbOf([&] { baselineNames = baselinePageLoad(sql); });
    checkSameNames(ourNames, baselineNames);

    int next = controllers;
    for (int round = 0; round <= rounds; ++round) {
        std::vector<double> ourSaves(savesPerRound), baselineSaves(savesPerRound);
        for (int s = 0; s < savesPerRound; ++s, next += 2)
            saveBoth(fixture, sql, service, next, ourSaves[s], baselineSaves[s]);
        if (round > 0) {
            figures.saveOurs.push_back(bench::median(ourSaves));
            figures.saveBaseline.push_back(bench::median(baselineSaves));
        }
    }
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: page load ours %.1f ms, baseline %.1f ms; one save ours %.2f ms, baseline %.2f ms\n", store,
                bench::median(f.pageOurs), bench::median(f.pageBaseline), bench::median(f.saveOurs),
                bench::median(f.saveBaseline));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsEmpty("PORVANE_TEST_PG_HOST")) {
        qputenv("VEXA_TEST_STORE", "postgres");
        const Figures postgres = measure();
        print("PostgreSQL", postgres);
        std::printf("PostgreSQL: page load ratio %.2f, save ratio %.2f\n",
                    bench::median(ratios(postgres.pageOurs, postgres.pageBaseline)),
                    bench::median(ratios(postgres.saveOurs, postgres.saveBaseline)));
    }
    qunsetenv("VEXA_TEST_STORE");
    const Figures sqlite = measure();
    print("SQLite", sqlite);
    bench::printPeakMemory("controllers page load", sqlite.pageOursKb, sqlite.pageBaselineKb);
    bench::printMedianRatio("controllers_page", ratios(sqlite.pageOurs, sqlite.pageBaseline));
    bench::printMedianRatio("controller_save", ratios(sqlite.saveOurs, sqlite.saveBaseline));
    return 0;
}
