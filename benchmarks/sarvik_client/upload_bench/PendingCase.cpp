// What waits for the controllers against hand-written SQL. The store: 100
// controllers with two doors and four readers each, 100 access groups (one
// privilege at a reader of one controller each), 100,000 users (a thousand
// to a group) and 150,000 cards; every controller has received it all,
// then 1,000 users get a PIN. Ours: getPendingChangeData through the
// facade. The baseline: the users and cards each controller should hold,
// against a plain copy of what it was sent, in one statement each. Both
// must name the same waiting items.
#include "PendingCase.h"

#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "sarvik/backend/devices/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/EntityType.h"

#include <QSet>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace sarvik;

namespace upload_bench {

namespace {

// Also the number of access groups and privileges: group i leads to controller i alone.
constexpr qint64 controllers = 100;
constexpr qint64 users = 100000;
// Card 100,000 wraps around to user 0, so the first 50,000 users hold two cards and the rest hold
// one.
constexpr qint64 cards = 150000; // card j belongs to user j % users
// Also the exact number of waiting items expected, because each changed user belongs to one group
// and so to one controller.
constexpr qint64 changed = 1000;
constexpr int rounds = 5;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "upload_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
    // Null-safe inequality.
    QString differs(const QString& a, const QString& b) const
    {
        // With a plain <> a comparison against NULL gives NULL, and a PIN going from NULL to a
        // value would not count as a change. Each database has its own operator for this.
        return QStringLiteral("%1 %2 %3")
            .arg(a, sqlite ? QStringLiteral("IS NOT") : QStringLiteral("IS DISTINCT FROM"), b);
    }
};

// Inserts the entities first, then reads their first ids and links them by arithmetic. A relation
// names a row as first id plus i, so the ids in each table must run without gaps from there.
void fillStore(Sql& sql)
{
    sql.run(QStringLiteral("BEGIN"));
    sql.series(controllers, "INSERT INTO e_acu (entity_type, name, serial, udp_port)",
               QStringLiteral("SELECT 0, 'Controller ' || %1, 'S-' || %1, 3000").arg(sql.text("i")));
    sql.series(controllers * 2, "INSERT INTO e_door (entity_type, name)",
               QStringLiteral("SELECT 24, 'Door ' || %1").arg(sql.text("i")));
    sql.series(controllers * 4, "INSERT INTO e_reader (entity_type, kind, derived_name)",
               QStringLiteral("SELECT 53, 2, 'Reader ' || %1").arg(sql.text("i")));
    sql.run(QStringLiteral("INSERT INTO e_time_profile (entity_type, name, color, number, is_built_in) "
                           "VALUES (57, 'Office hours', 0, 10, 0)"));
    sql.series(controllers, "INSERT INTO e_access_group (entity_type, name)",
               QStringLiteral("SELECT 1, 'Group ' || %1").arg(sql.text("i")));
    sql.series(controllers, "INSERT INTO e_access_privilege (entity_type)", "SELECT 2");
    sql.series(users, "INSERT INTO e_user (entity_type, display_name, user_id, is_active)",
               QStringLiteral("SELECT 63, 'User ' || %1, i + 1, 1").arg(sql.text("i")));
    sql.series(cards, "INSERT INTO e_card (entity_type, number)",
               QStringLiteral("SELECT 19, %1").arg(sql.text("i + 1000000")));
    // The profile is looked up by the highest id, which is the row inserted above even if the
    // table already held other profiles.
    const qint64 acu = sql.firstId("e_acu"), door = sql.firstId("e_door"), reader = sql.firstId("e_reader"),
                 profile = sql.run("SELECT MAX(id) FROM e_time_profile").front().front().toLongLong(),
                 group = sql.firstId("e_access_group"), privilege = sql.firstId("e_access_privilege"),
                 user = sql.firstId("e_user"), card = sql.firstId("e_card");
    const QString link = QStringLiteral("INSERT INTO %1 (first_id, second_id)");
    // Integer division puts four readers in a row on one controller: reader i = 6 goes to
    // controller 1 as its number 3.
    sql.series(controllers * 4, "INSERT INTO r_reader_acu_relation (first_id, second_id, number)",
               QStringLiteral("SELECT %1 + i, %2 + i / 4, i % 4 + 1").arg(reader).arg(acu));
    // Two readers in a row share a door, so reader i = 6 is at door 3, and doors 2 and 3 both fall
    // to controller 1.
    sql.series(controllers * 4, "INSERT INTO r_door_reader_relation (first_id, second_id, direction)",
               QStringLiteral("SELECT %1 + i / 2, %2 + i, 1").arg(door).arg(reader));
    sql.series(controllers, link.arg("r_access_group_privileges_relation"),
               QStringLiteral("SELECT %1 + i, %2 + i").arg(group).arg(privilege));
    // Reader 4 * i is the first one of controller i. This link is what makes privilege i, and with
    // it group i, reach a single controller.
    sql.series(controllers, link.arg("r_reader_privileges_relation"),
               QStringLiteral("SELECT %1 + 4 * i, %2 + i").arg(reader).arg(privilege));
    // All privileges share the one time profile, so its id stays fixed while the privilege moves
    // on with i.
    sql.series(controllers, link.arg("r_privileges_time_profile_relation"),
               QStringLiteral("SELECT %1, %2 + i").arg(profile).arg(privilege));
    // User i = 250 lands in group 50 and therefore on controller 50; each group gets 100,000 / 100
    // = 1,000 users.
    sql.series(users, link.arg("r_access_group_user_relation"),
               QStringLiteral("SELECT %1 + i, %2 + i % %3").arg(user).arg(group).arg(controllers));
    // Card i = 100,003 goes to user 3, who already has card 3.
    sql.series(cards, link.arg("r_card_user_relation"),
               QStringLiteral("SELECT %1 + i % %2, %3 + i").arg(user).arg(users).arg(card));
    sql.run(QStringLiteral("COMMIT"));
}

// Per controller, the users it should hold with what it gets of them.
const QString wantedUsers =
    QStringLiteral("SELECT DISTINCT ra.second_id AS acu, u.id AS uid, u.display_name AS name, u.pin AS pin, "
                   "u.valid_from AS valid_from, u.valid_to AS valid_to, u.is_active AS active, gu.second_id AS grp "
                   "FROM e_user u "
                   "JOIN r_access_group_user_relation gu ON gu.first_id = u.id AND gu.historic_valid_to IS NULL "
                   "JOIN r_access_group_privileges_relation gp ON gp.first_id = gu.second_id "
                   "JOIN e_access_privilege p ON p.id = gp.second_id AND p.historic_valid_to IS NULL "
                   "JOIN r_reader_privileges_relation rp ON rp.second_id = p.id "
                   "JOIN r_reader_acu_relation ra ON ra.first_id = rp.first_id AND ra.historic_valid_to IS NULL "
                   "WHERE u.historic_valid_to IS NULL");

// A card follows its holder, so the users' statement is nested here as w and gives the
// controllers. The left joins keep cards without a type or status, with NULL in those columns. It
// must stay below wantedUsers, since constants in one source file are initialized in order of
// definition.
const QString wantedCards =
    QStringLiteral(
        "SELECT w.acu AS acu, c.id AS cid, c.number AS number, c.valid_from AS valid_from, c.valid_to AS valid_to, "
        "ct.second_id AS ctype, s.state AS state FROM (%1) w "
        "JOIN r_card_user_relation cu ON cu.first_id = w.uid AND cu.historic_valid_to IS NULL "
        "JOIN e_card c ON c.id = cu.second_id "
        "LEFT JOIN r_card_card_type_relation ct ON ct.first_id = c.id AND ct.historic_valid_to IS NULL "
        "LEFT JOIN r_card_status_relation cs ON cs.first_id = c.id AND cs.historic_valid_to IS NULL "
        "LEFT JOIN e_card_status s ON s.id = cs.second_id")
        .arg(wantedUsers);

// The baseline's record of what each controller was sent.
void keepWhatWasSent(Sql& sql, backend::StoreEntityService& store)
{
    // PostgreSQL prepares no table definitions.
    const auto define = [&](const QString& ddl) {
        if (sql.sqlite)
            sql.run(ddl);
        else if (!QSqlQuery(store.connections().database()).exec(ddl))
            fail(ddl);
    };
    // The key allows one row per controller and user. A user in two groups that reach the same
    // controller would appear twice in wantedUsers, with different grp values, and break the
    // insert; the seed gives each user one group.
    define(QStringLiteral("CREATE TABLE bench_sent_user (acu INTEGER, uid INTEGER, name TEXT, pin TEXT, "
                          "valid_from BIGINT, valid_to BIGINT, active INTEGER, grp INTEGER, PRIMARY KEY (acu, uid))"));
    define(QStringLiteral("CREATE TABLE bench_sent_card (acu INTEGER, cid INTEGER, number TEXT, valid_from BIGINT, "
                          "valid_to BIGINT, ctype INTEGER, state INTEGER, PRIMARY KEY (acu, cid))"));
    sql.run(QStringLiteral("BEGIN"));
    // The columns are matched by position, so the select lists of wantedUsers and wantedCards must
    // keep the order of these two tables.
    sql.run(QStringLiteral("INSERT INTO bench_sent_user %1").arg(wantedUsers));
    sql.run(QStringLiteral("INSERT INTO bench_sent_card %1").arg(wantedCards));
    sql.run(QStringLiteral("COMMIT"));
}

// (controller id, entity type, key) of every waiting item.
using Keys = QSet<QString>;

// Controller 7, type 2 and key "abc" give "7/2/abc". The two numbers contain no slash, so
// different items cannot collide, and the key is filled in last so that a percent sign in it is
// not taken for a place marker.
QString keyOf(int acu, int type, const QString& key)
{
    return QStringLiteral("%1/%2/%3").arg(acu).arg(type).arg(key);
}

// Each statement has two halves: what is wanted but was not sent or differs now, and what was sent
// but is no longer wanted. A NULL id from the left join marks a row without a partner.
Keys baseline(Sql& sql)
{
    // Inside this function the name hides the constant users. The arguments go in with one arg()
    // call, which does not search the inserted SQL for further place markers.
    const QString users =
        QStringLiteral(
            "WITH w AS (%1) "
            "SELECT w.acu, w.name FROM w LEFT JOIN bench_sent_user s ON s.acu = w.acu AND s.uid = w.uid "
            "WHERE s.uid IS NULL OR %2 OR %3 OR %4 OR %5 OR %6 OR %7 "
            "UNION ALL SELECT s.acu, s.name FROM bench_sent_user s LEFT JOIN w ON w.acu = s.acu AND w.uid = s.uid "
            "WHERE w.uid IS NULL")
            .arg(wantedUsers, sql.differs("w.name", "s.name"), sql.differs("w.pin", "s.pin"),
                 sql.differs("w.valid_from", "s.valid_from"), sql.differs("w.valid_to", "s.valid_to"),
                 sql.differs("w.active", "s.active"), sql.differs("w.grp", "s.grp"));
    // The PIN is not among the compared columns, so the change made in measure() leaves no card
    // waiting here.
    const QString cards =
        QStringLiteral(
            "WITH w AS (%1) "
            "SELECT w.acu, w.number FROM w LEFT JOIN bench_sent_card s ON s.acu = w.acu AND s.cid = w.cid "
            "WHERE s.cid IS NULL OR %2 OR %3 OR %4 OR %5 OR %6 "
            "UNION ALL SELECT s.acu, s.number FROM bench_sent_card s LEFT JOIN w ON w.acu = s.acu AND w.cid = s.cid "
            "WHERE w.cid IS NULL")
            .arg(wantedCards, sql.differs("w.number", "s.number"), sql.differs("w.valid_from", "s.valid_from"),
                 sql.differs("w.valid_to", "s.valid_to"), sql.differs("w.ctype", "s.ctype"),
                 sql.differs("w.state", "s.state"));
    Keys keys;
    // Items are named by display name and card number, which must be the same text the service
    // uses as its keys. The seeded names and numbers are unique, so the set merges no two items.
    for (const QVariantList& row : sql.run(users))
        keys.insert(keyOf(row.at(0).toInt(), int(db::EntityType::User), row.at(1).toString()));
    for (const QVariantList& row : sql.run(cards))
        keys.insert(keyOf(row.at(0).toInt(), int(db::EntityType::Card), row.at(1).toString()));
    return keys;
}

// Calls the service and flattens its answer, nested by controller, entity type and key, into the
// same form as baseline(). This runs inside the timed job, just as building the set does on the
// other side.
Keys ours(common::IUploadAPIService& service)
{
    const auto task = service.getPendingChangeData();
    const QString failure = ProgramHarness::failureOf(task);
    // A task may report no failure and still carry no result, so both are checked before the
    // result is read.
    if (!failure.isEmpty() || !task->hasResult)
        fail(QStringLiteral("the upload service failed: ") + failure);
    Keys keys;
    for (auto acu = task->result.begin(); acu != task->result.end(); ++acu) {
        for (auto type = acu->begin(); type != acu->end(); ++type) {
            for (auto key = type->begin(); key != type->end(); ++key)
                keys.insert(keyOf(acu.key()->getId(), int(type.key()), key.key()));
        }
    }
    return keys;
}

struct Figures
{
    double ours = 0, baseline = 0, seedMs = 0;
    int keys = 0;
};

// Any driver other than QSQLITE counts as PostgreSQL. Just the type and the database name are
// filled in.
common::DatabaseConnectionData connectionOf(backend::StoreEntityService& store)
{
    const QSqlDatabase database = store.connections().database();
    common::DatabaseConnectionData data;
    data.type_ = database.driverName() == QLatin1String("QSQLITE") ? common::DatabaseType::SQLite3
                                                                   : common::DatabaseType::PostgreSQL;
    data.path_ = database.databaseName();
    return data;
}

// Every controller receives what it is asked to hold.
void receiveAll(backend::StoreEntityService& store)
{
    // Not owned: the fixture keeps the store.
    const std::shared_ptr<backend::StoreEntityService> shared(std::shared_ptr<void>(), &store);
    // The pointer handed over has no control block and deletes nothing, so the store must outlive
    // this object; it does, as this one ends with the function.
    backend::PendingChangeStore pending(shared);
    QList<int> ids;
    for (const auto& acu : pending.pendingChanges().keys())
        ids << acu->getId();
    // Marks everything that waits at this moment as received. It has to run after the store is
    // filled and before the PINs change, or the two sides would start from different records.
    pending.markReceived(pending.pendingItems(ids));
}

// Fills the store, lets both sides record it as sent, makes the change and then times how each
// side finds it. Returns nothing when the fixture did not start.
std::optional<Figures> measure()
{
    fixtures::ScreenFixture screens({{common::Privilege::of<common::IUploadPage>().getKey(), 1}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.clerk);
    const auto data = connectionOf(screens.store());
    Sql sql(screens.store(), data);
    Figures figures;
    figures.seedMs = bench::elapsedMs([&] {
        fillStore(sql);
        sql.analyze();
        sql.forget();
        receiveAll(screens.store());
        keepWhatWasSent(sql, screens.store());
        // Runs a second time because the two tables of sent items were created after the first.
        sql.analyze();
        // Comes after both records are taken, so it is the one difference left to find. With a
        // first id of 1 it sets the PIN of ids 1 to 1,000, each to its own id; fillStore() gave no
        // PIN.
        sql.run(QStringLiteral("UPDATE e_user SET pin = %1 WHERE id < %2")
                    .arg(sql.text("id"))
                    .arg(sql.firstId("e_user") + changed));
    });
    sql.forget();
    const auto service = ProgramHarness::facade<common::IUploadAPIService>();

    // Declared outside the jobs so that the check can compare what both found in a round.
    Keys mine, theirs;
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { mine = ours(*service); }, [&] { theirs = baseline(sql); },
        [&] {
            // Agreement alone is not enough: two empty sets would be equal too, so the number must
            // also match the users changed.
            if (mine.size() != changed || mine != theirs)
                fail(
                    QStringLiteral("ours found %1 waiting items, the baseline %2").arg(mine.size()).arg(theirs.size()));
            figures.keys = mine.size();
        });
    figures.ours = medians.ours;
    figures.baseline = medians.baseline;
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: pending changes (%d waiting items; seeded in %.0f ms) ours %.1f ms, baseline %.1f ms\n", store,
                f.keys, f.seedMs, f.ours, f.baseline);
}

} // namespace

// Measures PostgreSQL first when its host is set, and prints it without using it for the ratio. If
// that store does not start, the SQLite run still goes ahead.
std::optional<double> runPendingCase()
{
    if (!qEnvironmentVariableIsEmpty("PORVANE_TEST_PG_HOST")) {
        // Set before measure(), which builds the fixture and its store anew on each call.
        qputenv("VEXA_TEST_STORE", "postgres");
        if (const auto postgres = measure())
            print("PostgreSQL", *postgres);
    }
    // Cleared in every case, including a value inherited from outside, so that the run that gives
    // the ratio does not pick up the PostgreSQL setting.
    qunsetenv("VEXA_TEST_STORE");
    const auto sqlite = measure();
    if (!sqlite)
        return std::nullopt;
    print("SQLite", *sqlite);
    return sqlite->ours / sqlite->baseline;
}

} // namespace upload_bench
