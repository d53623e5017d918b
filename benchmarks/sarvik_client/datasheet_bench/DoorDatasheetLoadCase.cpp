// The door datasheet of a door in a zone with 20,000 privileges, from open to
// filled (through the monitor facade, the entity manager and the two
// privilege tables), against hand-written SQL into two QStandardItemModels
// with the same rows. Both sides of the door lie in the zone, so both tables
// hold every privilege; the two must agree on rows and time profiles.
#include "DatasheetCases.h"

#include "BenchStores.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "FakeSettingsCache.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "monitor/DoorDatasheetVexa.h"
#include "session/SessionServiceBundle.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QEventLoop>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace sarvik;

namespace datasheet_bench {

namespace {

constexpr int privileges = 20000;
constexpr int rounds = 5;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "datasheet_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

// The door's id.
qint64 seed(Sql& sql)
{
    sql.run(QStringLiteral("BEGIN"));
    sql.run(QStringLiteral("INSERT INTO e_acu (entity_type, name, serial, udp_port) VALUES (0, 'Bench', 'B-1', 3000)"));
    sql.run(QStringLiteral("INSERT INTO e_door (entity_type, name) VALUES (24, 'Bench door')"));
    sql.series(2, "INSERT INTO e_reader (entity_type, kind, derived_name)",
               QStringLiteral("SELECT 53, 2, 'Reader ' || %1").arg(sql.text("i")));
    sql.run(QStringLiteral("INSERT INTO e_access_zone (entity_type, name) VALUES (4, 'Bench zone')"));
    sql.run(QStringLiteral("INSERT INTO e_time_profile (entity_type, name, color, number, is_built_in) "
                           "VALUES (57, 'Office hours', 0, 10, 0)"));
    sql.series(privileges, "INSERT INTO e_user (entity_type, display_name, user_id, is_active)",
               QStringLiteral("SELECT 63, 'User ' || %1, i + 1, 1").arg(sql.text("i")));
    sql.series(privileges, "INSERT INTO e_access_privilege (entity_type)", "SELECT 2");
    const qint64 acu = sql.firstId("e_acu"), door = sql.firstId("e_door"), reader = sql.firstId("e_reader"),
                 zone = sql.firstId("e_access_zone"),
                 profile = sql.run("SELECT MAX(id) FROM e_time_profile").front().front().toLongLong(),
                 user = sql.firstId("e_user"), privilege = sql.firstId("e_access_privilege");
    sql.series(2, "INSERT INTO r_reader_acu_relation (first_id, second_id, number)",
               QStringLiteral("SELECT %1 + i, %2, i + 1").arg(reader).arg(acu));
    sql.series(2, "INSERT INTO r_door_reader_relation (first_id, second_id, direction)",
               QStringLiteral("SELECT %1, %2 + i, 1 - 2 * i").arg(door).arg(reader));
    sql.run(QStringLiteral("INSERT INTO r_zone_door_relation (first_id, second_id, direction) VALUES (%1, %2, 0)")
                .arg(zone)
                .arg(door));
    const QString link = QStringLiteral("INSERT INTO %1 (first_id, second_id)");
    sql.series(privileges, link.arg("r_zone_privileges_relation"),
               QStringLiteral("SELECT %1, %2 + i").arg(zone).arg(privilege));
    sql.series(privileges, link.arg("r_user_privileges_relation"),
               QStringLiteral("SELECT %1 + i, %2 + i").arg(user).arg(privilege));
    sql.series(privileges / 2, link.arg("r_privileges_time_profile_relation"),
               QStringLiteral("SELECT %1, %2 + 2 * i").arg(profile).arg(privilege));
    sql.run(QStringLiteral("COMMIT"));
    return door;
}

// One table as text: its rows' time profiles, sorted, and its row count.
struct Table
{
    int rows = 0;
    QStringList timeProfiles;
};

Table tableOf(const QAbstractItemModel* model)
{
    Table table;
    table.rows = model ? model->rowCount() : 0;
    for (int row = 0; row < table.rows; ++row)
        table.timeProfiles << model->index(row, 1).data().toString();
    table.timeProfiles.sort();
    return table;
}

struct Sheet
{
    Table in, out;
};

Sheet ours(fixtures::ScreenFixture& screens, qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>& owner,
           qint64 door)
{
    auto* sheet = new client::DoorDatasheetVexa(
        screens.bundle(), screens.tasks(), ProgramHarness::facade<common::ISettingsAPIService>(),
        ProgramHarness::facade<common::IMonitorAPIService>(), ProgramHarness::facade<common::IEntitySignalService>(),
        &owner, {{QStringLiteral("doorId"), door}}, true, nullptr);
    QEventLoop filled;
    QObject::connect(sheet->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished, &filled,
                     &QEventLoop::quit);
    QTimer::singleShot(600000, &filled, &QEventLoop::quit);
    sheet->initialize();
    filled.exec();
    Sheet shown{tableOf(sheet->findChild<QTableView*>(QStringLiteral("inPrivilegesTableView"))->model()),
                tableOf(sheet->findChild<QTableView*>(QStringLiteral("outPrivilegesTableView"))->model())};
    delete sheet;
    return shown;
}

Sheet baseline(Sql& sql, qint64 door)
{
    const auto rows =
        sql.run(QStringLiteral("SELECT zd.direction, u.display_name, tp.name, a.full_name, p.historic_valid_from "
                               "FROM r_zone_door_relation zd "
                               "JOIN r_zone_privileges_relation zp ON zp.first_id = zd.first_id "
                               "JOIN e_access_privilege p ON p.id = zp.second_id AND p.historic_valid_to IS NULL "
                               "LEFT JOIN r_user_privileges_relation up ON up.second_id = p.id "
                               "LEFT JOIN e_user u ON u.id = up.first_id "
                               "LEFT JOIN r_privileges_time_profile_relation pt ON pt.second_id = p.id "
                               "LEFT JOIN e_time_profile tp ON tp.id = pt.first_id "
                               "LEFT JOIN r_access_privilege_grantor_relation g ON g.first_id = p.id "
                               "LEFT JOIN e_administrator a ON a.id = g.second_id "
                               "WHERE zd.second_id = ?"),
                {door});
    const QString none = QStringLiteral("None");
    QStandardItemModel in(0, 4), out(0, 4);
    for (const auto& row : rows) {
        const int direction = row.at(0).toInt();
        const auto add = [&](QStandardItemModel& model) {
            model.appendRow({new QStandardItem(row.at(1).toString()),
                             new QStandardItem(row.at(2).isNull() ? none : row.at(2).toString()),
                             new QStandardItem(row.at(3).isNull() ? none : row.at(3).toString()),
                             new QStandardItem(row.at(4).toString())});
        };
        if (direction >= 0)
            add(in);
        if (direction <= 0)
            add(out);
    }
    return {tableOf(&in), tableOf(&out)};
}

void compare(const Sheet& a, const Sheet& b)
{
    for (const auto& [mine, theirs, side] : {std::make_tuple(a.in, b.in, "IN"), std::make_tuple(a.out, b.out, "OUT")}) {
        if (mine.rows != privileges || theirs.rows != privileges)
            fail(QStringLiteral("%1 side: %2 rows against %3").arg(side).arg(mine.rows).arg(theirs.rows));
        if (mine.timeProfiles != theirs.timeProfiles)
            fail(QStringLiteral("%1 side: the time profiles differ").arg(side));
    }
}

std::optional<bench::Medians> measure()
{
    fixtures::ScreenFixture screens({{common::Privilege::of<common::IDoorsAndMapsPage>().getKey(),
                                      int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.clerk);
    // The program's cache holds every setting: names and relays read some.
    for (const auto settingKey : db::getAllSettingsDataKeyValues())
        screens.settings().values.insert(settingKey, db::getDefaultValue(settingKey));
    Sql sql(screens.store(), bench::connectionOf(screens.store()));
    qint64 door = 0;
    const double seedMs = bench::elapsedMs([&] { door = seed(sql); });
    std::printf("seeded a door in a zone with %d privileges in %.0f ms\n", privileges, seedMs);
    std::fflush(stdout);
    sql.analyze();
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> owner(screens.tasks());
    Sheet mine, theirs;
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { mine = ours(screens, owner, door); }, [&] { theirs = baseline(sql, door); },
        [&] { compare(mine, theirs); });
    screens.stop();
    return medians;
}

void print(const char* store, const bench::Medians& m)
{
    std::printf("%s: door datasheet from open to filled %.1f ms, SQL into two QStandardItemModels %.1f ms\n", store,
                m.ours, m.baseline);
}

} // namespace

std::optional<double> runDoorDatasheetLoadCase()
{
    const auto sqlite = bench::measureStores(measure, print);
    if (!sqlite)
        return std::nullopt;
    return sqlite->ours / sqlite->baseline;
}

} // namespace datasheet_bench
