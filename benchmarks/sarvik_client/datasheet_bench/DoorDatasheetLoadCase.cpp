// The door datasheet of a door in a zone with 20,000 privileges, from open to
// filled (through the monitor facade: the door's data and the first page of
// each privilege table, sorted by subject in the database), against
// hand-written SQL of the same pages and totals into two QStandardItemModels.
// Both sides of the door lie in the zone, so both tables count every
// privilege; the two must agree on the totals and on the pages' subjects and
// time profiles, row by row.
#include "DatasheetCases.h"

#include "BenchMemory.h"
#include "BenchStores.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "FakeSettingsCache.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "monitor/DoorDatasheetVexa.h"
#include "monitor/DoorPrivilegesModel.h"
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
#include <vector>
#include <cstdio>
#include <cstdlib>

using namespace sarvik;

namespace datasheet_bench {

namespace {

// Seeds a store with a door, a zone and its privileges, then loads the same two tables through the
// datasheet widget and through plain SQL. measure() drives this: seed() returns the door's id,
// which ours() and baseline() both take, and each reduces its result to a Sheet of text that
// compare() can check. The check has to pass in the first round before any times are collected. A
// mismatch ends the process through fail(), while a fixture that does not start yields no figures.
constexpr int privileges = 20000;
constexpr int rounds = 5;

// Never returns, so callers need no error path after it. std::exit does not unwind the stack, so
// local objects such as the fixture in measure() are not destroyed.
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
    // One transaction around all the inserts, so that the statements do not each commit on their
    // own.
    sql.run(QStringLiteral("BEGIN"));
    sql.run(QStringLiteral("INSERT INTO e_acu (entity_type, name, serial, udp_port) VALUES (0, 'Bench', 'B-1', 3000)"));
    sql.run(QStringLiteral("INSERT INTO e_door (entity_type, name) VALUES (24, 'Bench door')"));
    sql.series(2, "INSERT INTO e_reader (entity_type, kind, derived_name)",
               QStringLiteral("SELECT 53, 2, 'Reader ' || %1").arg(sql.text("i")));
    sql.run(QStringLiteral("INSERT INTO e_access_zone (entity_type, name) VALUES (4, 'Bench zone')"));
    sql.run(QStringLiteral("INSERT INTO e_time_profile (entity_type, name, color, number, is_built_in) "
                           "VALUES (57, 'Office hours', 0, 10, 0)"));
    // Names sort as text and not by number, so a page begins User 0, User 1, User 10, User 100.
    sql.series(privileges, "INSERT INTO e_user (entity_type, display_name, user_id, is_active)",
               QStringLiteral("SELECT 63, 'User ' || %1, i + 1, 1").arg(sql.text("i")));
    sql.series(privileges, "INSERT INTO e_access_privilege (entity_type)", "SELECT 2");
    // The links below address rows as first id + i, which relies on each series having received
    // consecutive ids. The profile is found by the highest id instead, which is the row just
    // inserted even if the table already held others.
    const qint64 acu = sql.firstId("e_acu"), door = sql.firstId("e_door"), reader = sql.firstId("e_reader"),
                 zone = sql.firstId("e_access_zone"),
                 profile = sql.run("SELECT MAX(id) FROM e_time_profile").front().front().toLongLong(),
                 user = sql.firstId("e_user"), privilege = sql.firstId("e_access_privilege");
    sql.series(2, "INSERT INTO r_reader_acu_relation (first_id, second_id, number)",
               QStringLiteral("SELECT %1 + i, %2, i + 1").arg(reader).arg(acu));
    // i runs over 0 and 1, so the first reader gets direction 1 and the second -1.
    sql.series(2, "INSERT INTO r_door_reader_relation (first_id, second_id, direction)",
               QStringLiteral("SELECT %1, %2 + i, 1 - 2 * i").arg(door).arg(reader));
    // Direction 0 matches both IN (1, 0) and IN (-1, 0) in the baseline's queries, which is why
    // each side counts all the privileges.
    sql.run(QStringLiteral("INSERT INTO r_zone_door_relation (first_id, second_id, direction) VALUES (%1, %2, 0)")
                .arg(zone)
                .arg(door));
    const QString link = QStringLiteral("INSERT INTO %1 (first_id, second_id)");
    sql.series(privileges, link.arg("r_zone_privileges_relation"),
               QStringLiteral("SELECT %1, %2 + i").arg(zone).arg(privilege));
    sql.series(privileges, link.arg("r_user_privileges_relation"),
               QStringLiteral("SELECT %1 + i, %2 + i").arg(user).arg(privilege));
    // Links offsets 0, 2, 4 up to 19998, so every other privilege has a time profile and the rest
    // exercise the case without one.
    sql.series(privileges / 2, link.arg("r_privileges_time_profile_relation"),
               QStringLiteral("SELECT %1, %2 + 2 * i").arg(profile).arg(privilege));
    sql.run(QStringLiteral("COMMIT"));
    return door;
}

// One table as text: its total and its rows' subjects and time profiles, in order.
struct Table
{
    // Counts the whole table, 20,000 here, while rows holds just the page that was loaded.
    int total = 0;
    QStringList rows;
};

Table tableOf(const QAbstractItemModel* model, int total)
{
    Table table;
    table.total = total;
    for (int row = 0; model && row < model->rowCount(); ++row)
        table.rows << model->index(row, 0).data().toString() + QLatin1Char('|')
                + model->index(row, 1).data().toString();
    return table;
}

struct Sheet
{
    // in is the side with direction 1, out the side with direction -1.
    Table in, out;
};

Table shownTable(QWidget* sheet, const char* name)
{
    const auto* model =
        qobject_cast<const QTableView*>(sheet->findChild<QTableView*>(QString::fromLatin1(name)))->model();
    // Any other model gives a total of -1, which compare() rejects.
    const auto* paged = dynamic_cast<const client::DoorPrivilegesModel*>(model);
    return tableOf(model, paged ? paged->totalCount() : -1);
}

// Timed as a whole by measure(), so building the widget, waiting for its data, reading the tables
// and deleting it all count. baseline() likewise includes building, reading and destroying its
// models.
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
    // Ends the wait after ten minutes, so a load that never finishes cannot hang the program; the
    // tables are then read as they stand. With the loop as receiver, the timer does nothing once
    // the loop is gone.
    QTimer::singleShot(600000, &filled, &QEventLoop::quit);
    sheet->initialize();
    filled.exec();
    // The rows are copied out as text first, because the views are children of the sheet and go
    // with it.
    Sheet shown{shownTable(sheet, "inPrivilegesTableView"), shownTable(sheet, "outPrivilegesTableView")};
    delete sheet;
    return shown;
}

Sheet baseline(Sql& sql, qint64 door)
{
    // The inner query finds only the ids of the first page, so the profile and grantor joins run
    // for those rows and not for all 20,000. A subject is a user or an access group, whichever is
    // linked. The id breaks ties between equal names, which keeps the page the same from run to
    // run. The outer query has to sort again, since a join does not promise to keep the inner
    // order. The placeholders are door, direction and page size, in that order.
    const QString page = QStringLiteral(
        "SELECT COALESCE(u.display_name, g.name), tp.name, COALESCE(NULLIF(a.full_name, ''), a.username), "
        "p.historic_valid_from "
        "FROM (SELECT p.id FROM r_zone_door_relation zd "
        "JOIN r_zone_privileges_relation zp ON zp.first_id = zd.first_id "
        "JOIN e_access_privilege p ON p.id = zp.second_id AND p.historic_valid_to IS NULL "
        "LEFT JOIN r_user_privileges_relation up ON up.second_id = p.id "
        "LEFT JOIN e_user u ON u.id = up.first_id "
        "LEFT JOIN r_access_group_privileges_relation gp ON gp.second_id = p.id "
        "LEFT JOIN e_access_group g ON g.id = gp.first_id "
        "WHERE zd.second_id = ? AND zd.direction IN (?, 0) "
        "ORDER BY lower(COALESCE(u.display_name, g.name, '')), p.id LIMIT ?) s "
        "JOIN e_access_privilege p ON p.id = s.id "
        "LEFT JOIN r_user_privileges_relation up ON up.second_id = p.id "
        "LEFT JOIN e_user u ON u.id = up.first_id "
        "LEFT JOIN r_access_group_privileges_relation gp ON gp.second_id = p.id "
        "LEFT JOIN e_access_group g ON g.id = gp.first_id "
        "LEFT JOIN r_privileges_time_profile_relation pt ON pt.second_id = p.id "
        "LEFT JOIN e_time_profile tp ON tp.id = pt.first_id "
        "LEFT JOIN r_access_privilege_grantor_relation ga ON ga.first_id = p.id "
        "LEFT JOIN e_administrator a ON a.id = ga.second_id "
        "ORDER BY lower(COALESCE(u.display_name, g.name, '')), p.id");
    const QString count =
        QStringLiteral("SELECT COUNT(*) FROM r_zone_door_relation zd "
                       "JOIN r_zone_privileges_relation zp ON zp.first_id = zd.first_id "
                       "JOIN e_access_privilege p ON p.id = zp.second_id AND p.historic_valid_to IS NULL "
                       "WHERE zd.second_id = ? AND zd.direction IN (?, 0)");
    // Has to be the text the datasheet shows for a missing time profile, as compare() matches that
    // column.
    const QString none = QStringLiteral("None");
    const auto side = [&](int direction) {
        QStandardItemModel model(0, 4);
        // All four columns are filled as part of the work being timed, though tableOf() reads only
        // the first two. The model takes ownership of the items.
        for (const auto& row : sql.run(page, {door, direction, client::DoorPrivilegesModel::PageSize}))
            model.appendRow({new QStandardItem(row.at(0).toString()),
                             new QStandardItem(row.at(1).isNull() ? none : row.at(1).toString()),
                             new QStandardItem(row.at(2).isNull() ? none : row.at(2).toString()),
                             new QStandardItem(row.at(3).toString())});
        return tableOf(&model, sql.run(count, {door, direction}).front().front().toInt());
    };
    return {side(1), side(-1)};
}

void compare(const Sheet& a, const Sheet& b)
{
    for (const auto& [mine, theirs, side] : {std::make_tuple(a.in, b.in, "IN"), std::make_tuple(a.out, b.out, "OUT")}) {
        // Each total is held against the seeded number and not just against the other, so two
        // sides that are wrong in the same way still fail.
        if (mine.total != privileges || theirs.total != privileges)
            fail(QStringLiteral("%1 side: %2 rows counted against %3").arg(side).arg(mine.total).arg(theirs.total));
        // Requiring a full page keeps two empty tables from passing as equal. value(0) gives an
        // empty string when a side has no rows.
        if (mine.rows.size() != client::DoorPrivilegesModel::PageSize || mine.rows != theirs.rows)
            fail(QStringLiteral("%1 side: the pages differ (%2 rows against %3; first %4 against %5)")
                     .arg(side)
                     .arg(mine.rows.size())
                     .arg(theirs.rows.size())
                     .arg(mine.rows.value(0), theirs.rows.value(0)));
    }
}

struct Figures
{
    bench::Medians medians;
    // Kept apart from the medians because it is taken over the rounds' own ratios and need not
    // equal their quotient. With times 10, 20, 30 against 10, 10, 30 the ratios are 1, 2, 1 and
    // their median is 1, while the medians give 20 / 10 = 2.
    double ratio = 0;
};

std::optional<Figures> measure()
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
    // Makes the line appear before the long rounds even when the output is buffered.
    std::fflush(stdout);
    sql.analyze();
    // Shared by the sheets of all rounds. It outlives them, since ours() deletes its sheet before
    // returning.
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> owner(screens.tasks());
    const bool postgres = qgetenv("VEXA_TEST_STORE") == "postgres";
    Sheet mine, theirs;
    // Round 0 warms up and is checked; the five after it are timed.
    std::vector<double> ourTimes, theirTimes, ratios;
    // Runs six passes, 0 to 5. Both sides run back to back in each, so a slow spell on the machine
    // tends to hit both halves of a ratio.
    for (int round = 0; round <= rounds; ++round) {
        const double ourMs = bench::elapsedMs([&] { mine = ours(screens, owner, door); });
        const double theirMs = bench::elapsedMs([&] { theirs = baseline(sql, door); });
        if (round == 0) {
            compare(mine, theirs);
            continue;
        }
        ourTimes.push_back(ourMs);
        theirTimes.push_back(theirMs);
        ratios.push_back(ourMs / theirMs);
    }
    // Memory is taken in extra runs after the timed ones, so that measuring it cannot affect the
    // times.
    const qint64 ourKb = bench::peakKbOf([&] { mine = ours(screens, owner, door); });
    const qint64 theirKb = bench::peakKbOf([&] { theirs = baseline(sql, door); });
    bench::printPeakMemory(postgres ? "door datasheet (PostgreSQL)" : "door datasheet (SQLite)", ourKb, theirKb);
    Figures figures;
    figures.medians = {bench::median(ourTimes), bench::median(theirTimes)};
    figures.ratio = bench::printMedianRatio(postgres ? "door_datasheet_load_postgres" : "door_datasheet_load", ratios);
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& figures)
{
    std::printf("%s: door datasheet from open to filled %.1f ms, SQL into two QStandardItemModels %.1f ms\n", store,
                figures.medians.ours, figures.medians.baseline);
}

} // namespace

std::optional<double> runDoorDatasheetLoadCase()
{
    const auto sqlite = bench::measureStores(measure, print);
    if (!sqlite)
        return std::nullopt;
    return sqlite->ratio;
}

} // namespace datasheet_bench
