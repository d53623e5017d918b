// The access map against hand-written SQL, on a store of 10,000 users
// (1,000 of them in 100 access groups), 500 doors with 1,000 readers, 50
// access zones and 40,000 privileges. Ours: the access-control service's
// facade, as the access map widget calls it, into AccessMapTableModel. The
// baseline: one statement for every privilege's subject, location and time
// profile into a QHash grid. Both must hold the same cells that are not
// the never profile. The ratio comes from SQLite, the median of the rounds'
// own ratios; with a PostgreSQL test server configured, its figures are
// printed first.
#include "StoresBenchTest.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "accesscontrol/AccessMapTableModel.h"
#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/db/EntityType.h"

#include <QApplication>
#include <QHash>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace sarvik;

namespace {

// The model and the SQL below work with the offsets 0 to count - 1 of each kind, so these counts
// decide who gets a privilege where. Changing one shifts the split between users and groups and
// between zones and readers.
constexpr qint64 users = 10000;
constexpr qint64 grouped = 1000; // users 0..999, ten to a group
constexpr qint64 groups = 100;
constexpr qint64 doors = 500;
constexpr qint64 readers = 1000; // two to a door
constexpr qint64 zones = 50;
// With 9,100 subjects this makes four full passes over them and 3,600 privileges of a fifth, so
// the first 3,600 subjects hold five privileges and the rest four.
constexpr qint64 privileges = 40000;
constexpr int profiles = 4; // besides the store's built-in never and always profiles
// Measured rounds; the loop in measure() runs one more before them. With an odd number the median
// is a value that was really measured.
constexpr int rounds = 9;

// Does not return, so ours() can read the task's result right after its check without another
// branch.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "access_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

// The privilege i: subject s (a user in no group, or a group), location l
// (a zone or a reader); for one subject the five locations differ.
constexpr qint64 subjects = users - grouped + groups;
// Zones take the first offsets: l = 49 is the last zone, l = 50 the first reader and l = 1,049 the
// last one.
constexpr qint64 locations = zones + readers;

// Writes all rows in one transaction, the entities first and then the links. A link names its ends
// as a table's first id plus an offset, so each series needs consecutive ids in the order of i,
// with no rows of the table in between.
void fillStore(Sql& sql)
{
    sql.run(QStringLiteral("BEGIN"));
    // The numbers start at 2 and is_built_in is 0, so none of these profiles meets the baseline's
    // test for the never profile, and every seeded privilege gives a cell.
    sql.series(profiles, "INSERT INTO e_time_profile (entity_type, name, color, number, is_built_in)",
               QStringLiteral("SELECT 57, 'Profile ' || %1, 1000 + i, i + 2, 0").arg(sql.text("i + 1")));
    sql.series(zones, "INSERT INTO e_access_zone (entity_type, name)",
               QStringLiteral("SELECT 4, 'Zone ' || %1").arg(sql.text("i")));
    sql.series(doors, "INSERT INTO e_door (entity_type, name, is_usable_by_vehicle)",
               QStringLiteral("SELECT 24, 'Door ' || %1, CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END").arg(sql.text("i")));
    sql.series(readers, "INSERT INTO e_reader (entity_type, kind, derived_name)",
               QStringLiteral("SELECT 53, 2, 'Reader ' || %1").arg(sql.text("i")));
    sql.series(users, "INSERT INTO e_user (entity_type, display_name, user_id, is_active)",
               QStringLiteral("SELECT 63, 'User ' || %1, i + 1, 1").arg(sql.text("i")));
    sql.series(groups, "INSERT INTO e_access_group (entity_type, name)",
               QStringLiteral("SELECT 1, 'Group ' || %1").arg(sql.text("i")));
    sql.series(privileges, "INSERT INTO e_access_privilege (entity_type)", "SELECT 2");
    // Ours come after the built-in ones the first run seeded.
    const qint64 profile =
                     sql.run("SELECT MIN(id) FROM e_time_profile WHERE is_built_in = 0").front().front().toLongLong(),
                 zone = sql.firstId("e_access_zone"), door = sql.firstId("e_door"), reader = sql.firstId("e_reader"),
                 user = sql.firstId("e_user"), group = sql.firstId("e_access_group"),
                 privilege = sql.firstId("e_access_privilege");
    const QString link = QStringLiteral("INSERT INTO %1 (first_id, second_id)");
    // Readers 2n and 2n + 1 go to door n, the even one with direction 1 and the odd one with -1.
    // Reader offsets 6 and 7, for example, both belong to door offset 3.
    sql.series(
        readers, "INSERT INTO r_door_reader_relation (first_id, second_id, direction)",
        QStringLiteral("SELECT %1 + i / 2, %2 + i, CASE WHEN i % 2 = 0 THEN 1 ELSE -1 END").arg(door).arg(reader));
    // User offsets 0 to 9 join group 0, 10 to 19 group 1, and so on up to group 99. These users
    // get no privilege of their own.
    sql.series(grouped, link.arg("r_access_group_user_relation"),
               QStringLiteral("SELECT %1 + i, %2 + i / 10").arg(user).arg(group));
    // s < 9,000: the user grouped + s; otherwise the group s - 9,000.
    const QString s = QStringLiteral("(i % %1)").arg(subjects);
    // Each further pass over the subjects moves the location by 211. The shifts 0, 211, 422, 633
    // and 844 all stay below 1,050, so no subject meets a location twice and no cell is written
    // twice. For i = 9,103: s = 3, the pass is 1 and l = 214, which is reader offset 164.
    const QString l = QStringLiteral("((%1 + (i / %2) * 211) % %3)").arg(s).arg(subjects).arg(locations);
    const qint64 people = users - grouped;
    // Both forms give 0 to 39,999. The recursive one stops by its WHERE, while generate_series
    // includes its end, hence the minus one.
    const QString numbers = sql.sqlite
        ? QStringLiteral("WITH RECURSIVE t(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM t WHERE i + 1 < %1) SELECT i "
                         "FROM t")
              .arg(privileges)
        : QStringLiteral("SELECT i FROM generate_series(0::bigint, %1) AS g(i)").arg(privileges - 1);
    const auto fromNumbers = [&](const QString& insert, const QString& select, const QString& where) {
        // The four texts go in with a single arg() call, which does not look for place markers
        // inside the texts it has just put in. The numbers query sits in a subquery so that its
        // WITH clause can follow an INSERT and SELECT.
        sql.run(QStringLiteral("%1 %2 FROM (%3) AS q %4").arg(insert, select, numbers, where));
    };
    // Subject s is user offset 1,000 + s here, so that s = 0 is the first user outside the groups.
    // This statement and the next split the privileges at s = 9,000 without overlap: each
    // privilege gets exactly one subject.
    fromNumbers(link.arg("r_user_privileges_relation"),
                QStringLiteral("SELECT %1 + %2 + %3, %4 + i").arg(user).arg(grouped).arg(s).arg(privilege),
                QStringLiteral("WHERE %1 < %2").arg(s).arg(people));
    // Subject 9,000 becomes group offset 0 and subject 9,099 group offset 99.
    fromNumbers(link.arg("r_access_group_privileges_relation"),
                QStringLiteral("SELECT %1 + %2 - %3, %4 + i").arg(group).arg(s).arg(people).arg(privilege),
                QStringLiteral("WHERE %1 >= %2").arg(s).arg(people));
    // The same split for the other end: l below 50 links a zone here, and the next statement links
    // the readers. Each privilege thus gets exactly one location, which the baseline's joins count
    // on.
    fromNumbers(link.arg("r_zone_privileges_relation"),
                QStringLiteral("SELECT %1 + %2, %3 + i").arg(zone).arg(l).arg(privilege),
                QStringLiteral("WHERE %1 < %2").arg(l).arg(zones));
    fromNumbers(link.arg("r_reader_privileges_relation"),
                QStringLiteral("SELECT %1 + %2 - %3, %4 + i").arg(reader).arg(l).arg(zones).arg(privilege),
                QStringLiteral("WHERE %1 >= %2").arg(l).arg(zones));
    // Deals the four profiles out in turn: privilege offset 6 gets profile offset 2.
    fromNumbers(link.arg("r_privileges_time_profile_relation"),
                QStringLiteral("SELECT %1 + i % %2, %3 + i").arg(profile).arg(profiles).arg(privilege), QString());
    sql.run(QStringLiteral("COMMIT"));
}

// (subject type, id, location type, id) -> time profile id
using Grid = QHash<QString, int>;

// Both sides must build their keys here, or the grids would never be equal. The types are part of
// the key because a user and a group may have the same id: 63:7/4:2 and 1:7/4:2 are different
// cells.
QString key(int subjectType, int subject, int locationType, int location)
{
    return QStringLiteral("%1:%2/%3:%4").arg(subjectType).arg(subject).arg(locationType).arg(location);
}

// Reads the finished model back through its roles, as a view would: on the headers UserRole + 1 is
// the id and UserRole + 2 the entity type, on a cell UserRole + 1 is the profile id. It runs
// outside the timers, in round 0 only.
Grid shown(const client::AccessMapTableModel& model)
{
    Grid grid;
    const int never = model.getNeverProfileId();
    for (int r = 0; r < model.rowCount(); ++r) {
        const int rowType = model.headerData(r, Qt::Vertical, Qt::UserRole + 2).toInt();
        const int rowId = model.headerData(r, Qt::Vertical, Qt::UserRole + 1).toInt();
        for (int c = 0; c < model.columnCount(); ++c) {
            // A cell without a value gives an invalid QVariant, which toInt() turns into 0, and
            // the test below drops it.
            const int profile = model.index(r, c).data(Qt::UserRole + 1).toInt();
            if (profile > 0 && profile != never)
                grid.insert(key(rowType, rowId, model.headerData(c, Qt::Horizontal, Qt::UserRole + 2).toInt(),
                                model.headerData(c, Qt::Horizontal, Qt::UserRole + 1).toInt()),
                            profile);
        }
    }
    return grid;
}

// The timed side: asks the service and fills the model, since the baseline's time also includes
// filling its grid. The row count is only for the printed figures.
int ours(common::IAccessControlAPIService& service, const common::CallerContext& context,
         client::AccessMapTableModel& model)
{
    const auto task = service.getDataForAccessMapPage(context, QDateTime());
    const QString failure = ProgramHarness::failureOf(task);
    // A task can have no failure text and still no result, so both are checked before the result
    // is read.
    if (!failure.isEmpty() || !task->hasResult)
        fail(QStringLiteral("the access-control service failed: ") + failure);
    model.setResult(std::make_shared<common::AccessMapResult>(task->result));
    return model.rowCount();
}

// Every current privilege with its three ends, in one statement.
Grid baseline(Sql& sql)
{
    // A privilege has one subject and one location, so one of each pair of left joins is null and
    // COALESCE takes the other, without multiplying rows. CASE names the type that matched, by the
    // numbers fillStore() writes: 63 user, 1 group, 4 zone, 53 reader. The join on e_time_profile
    // leaves out the never profile, as shown() does.
    const auto rows = sql.run(
        QStringLiteral("SELECT COALESCE(u.first_id, g.first_id), CASE WHEN u.first_id IS NULL THEN 1 ELSE 63 END, "
                       "COALESCE(z.first_id, r.first_id), CASE WHEN z.first_id IS NULL THEN 53 ELSE 4 END, t.first_id "
                       "FROM e_access_privilege p "
                       "JOIN r_privileges_time_profile_relation t ON t.second_id = p.id "
                       "JOIN e_time_profile tp ON tp.id = t.first_id AND NOT (tp.is_built_in = 1 AND tp.number = 0) "
                       "LEFT JOIN r_user_privileges_relation u ON u.second_id = p.id "
                       "LEFT JOIN r_access_group_privileges_relation g ON g.second_id = p.id "
                       "LEFT JOIN r_zone_privileges_relation z ON z.second_id = p.id "
                       "LEFT JOIN r_reader_privileges_relation r ON r.second_id = p.id "
                       "WHERE p.historic_valid_to IS NULL"));
    Grid grid;
    grid.reserve(int(rows.size()));
    // The statement gives each id before its type, while key() wants the type first, hence the
    // crossed column numbers.
    for (const QVariantList& row : rows)
        grid.insert(key(row.at(1).toInt(), row.at(0).toInt(), row.at(3).toInt(), row.at(2).toInt()), row.at(4).toInt());
    return grid;
}

struct Figures
{
    // Medians in milliseconds, each taken by itself, so their quotient need not be the ratio
    // below. With ours 10, 30, 20 and the baseline 10, 10, 20 the medians give 2, but the rounds'
    // ratios 1, 3, 1 give 1.
    double ours = 0, baseline = 0;
    double ratio = 0; // the median of the rounds' own ratios: a round's two sides share the machine's state
    int cells = 0, rows = 0;
};

std::optional<Figures> measure()
{
    fixtures::ScreenFixture screens({{common::Privilege::of<common::IAccessMapPage>().getKey(), 1}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.clerk);
    const auto data = bench::connectionOf(screens.store());
    Sql sql(screens.store(), data);
    const double seedMs = bench::elapsedMs([&] {
        fillStore(sql);
        sql.analyze();
    });
    std::printf("seeded %lld privileges in %.0f ms\n", privileges, seedMs);
    sql.forget();
    // Taken after actAs(), so that the service is asked in the clerk's name.
    const auto context = screens.bundle()->authContext()->getCallerContext();
    const auto service = ProgramHarness::facade<common::IAccessControlAPIService>();

    Figures figures;
    std::vector<double> ourTimes, theirTimes, ratios;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up and compares
        // A new model and entity manager in each round, built before the timer starts, so that no
        // round shows what an earlier one left in them.
        client::AccessMapTableModel model(std::make_shared<client::EntityManager>());
        Grid theirs;
        const double ourMs = bench::elapsedMs([&] { figures.rows = ours(*service, context, model); });
        const double theirMs = bench::elapsedMs([&] { theirs = baseline(sql); });
        if (round == 0) {
            const Grid mine = shown(model);
            // Two empty grids would be equal too, so an empty one counts as a failure.
            if (mine.isEmpty() || mine != theirs)
                fail(QStringLiteral("ours showed %1 cells, the baseline %2").arg(mine.size()).arg(theirs.size()));
            figures.cells = mine.size();
            // Keeps the warm-up round out of the three lists.
            continue;
        }
        ourTimes.push_back(ourMs);
        theirTimes.push_back(theirMs);
        ratios.push_back(ourMs / theirMs);
    }
    figures.ours = bench::median(ourTimes);
    figures.baseline = bench::median(theirTimes);
    figures.ratio = bench::median(ratios);
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: access map (%d rows, %d cells with a privilege) ours %.1f ms, baseline %.1f ms\n", store, f.rows,
                f.cells, f.ours, f.baseline);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before QApplication, whose constructor already reads settings from the environment.
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    const auto sqlite = bench::measureStoresAsTest(argc, argv, measure, print);
    // Without SQLite figures the program ends with 1 and prints no ratio line.
    if (!sqlite)
        return 1;
    std::printf("ratio accessmap_build %.2f\n", sqlite->ratio);
    return 0;
}
