// The store against hand-written SQL on one SQLite file: saving users with
// their department and card through the persister against a raw prepared
// insert loop, and a predicate query against the equivalent SELECT over rows
// that hold real values. Both sides must store the same rows and find the
// same, non-empty set of matches, or the run fails. With a PostgreSQL test
// server configured, its figures come first.
#include "BenchTiming.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace sarvik;
using backend::SqlRunner;
using backend::StoreEntityService;
using common::Predicate;

namespace {

constexpr int savedUsers = 10000;
// The range in the query needs more than 20000 users to match anyone. With 100000, both halves of
// the condition find rows.
constexpr int queriedUsers = 100000;
constexpr int departments = 10;
constexpr int rounds = 3;

// One user's values, the same on both sides: every fourth is a guest
// registration named "Guest <n>", every third is marked as guest.
QString userName(int i)
{
    // The name and the guest mark are independent. User 4 is "Guest 4" without the mark, user 3 is
    // "User 3" with it, and user 12 has both.
    return (i % 4 == 0 ? QStringLiteral("Guest %1") : QStringLiteral("User %1")).arg(i);
}

// Both saves and expectedMatches() take the number from here, so a change reaches the stored rows
// and the expected count together.
int userNumber(int i)
{
    return i;
}

bool isGuest(int i)
{
    return i % 3 == 0;
}

QString cardNumber(int i)
{
    // Unique for each i, and seven digits long for the counts used here: user 42 gets "1000042".
    return QString::number(1000000 + i);
}

const Predicate& queryPredicate()
{
    // Built on the first call, which falls into the warm-up round of the query loop. The counted
    // rounds only pay for the reference.
    static const Predicate predicate = (Predicate(Predicate::GreaterOrEqual, db::User::UserId, 20000)
                                        && Predicate(Predicate::Less, db::User::UserId, 30000)
                                        && Predicate(Predicate::Equal, db::User::IsGuest, false))
        || Predicate(Predicate::StartsWith, db::User::DisplayName, QStringLiteral("Guest 9"));
    return predicate;
}

// The same condition written by hand.
QString handWrittenWhere()
{
    // The length 7 is that of 'Guest 9' and must change with the text. The condition has to stay
    // equal to queryPredicate() and to expectedMatches(), or run() ends with a mismatch.
    return QStringLiteral("entity_type = %1 AND historic_valid_to IS NULL AND ((user_id >= 20000 AND "
                          "user_id < 30000 AND is_guest = 0) OR substr(display_name, 1, 7) = 'Guest 9')")
        .arg(int(db::EntityType::User));
}

// How many of count users the condition matches, worked out here.
int expectedMatches(int count)
{
    // For 100000 users the range holds 10000 numbers, 3333 of them divisible by 3, which leaves
    // 6667. Names starting with "Guest 9" belong to multiples of 4 with a leading 9: 2 + 25 + 250
    // + 2500 = 2777. No number is in both groups, so the result is 9444.
    int matches = 0;
    for (int i = 0; i < count; ++i)
        matches += (userNumber(i) >= 20000 && userNumber(i) < 30000 && !isGuest(i))
            || userName(i).startsWith(QLatin1String("Guest 9"));
    return matches;
}

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "store_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Holds the store under test and the departments that both sides link their users to. Each save
// expects the four saved tables to be empty, so clear() comes before it and requireSaved() after
// it.
class Bench
{
public:
    explicit Bench(const common::DatabaseConnectionData& data) : _store(StoreEntityService::create())
    {
        _store->setConnection(data);
        auto set = std::make_shared<common::DataSet>();
        for (int i = 0; i < departments; ++i) {
            auto department = std::static_pointer_cast<db::Department>(_store->create(db::EntityType::Department));
            department->setName(QStringLiteral("Department %1").arg(i));
            // Kept for the whole run, because userDataSet() and departmentId() read the department
            // ids from these objects.
            _departments << department;
        }
        set->addEntities({_departments.begin(), _departments.end()}, common::DataSet::createdTag);
        _store->persistDataSet(set);
    }

    StoreEntityService& store() { return *_store; }
    QSqlDatabase db() { return _store->connections().database(); }

    // Needed before each save, as requireSaved() compares the whole table's row count and
    // leftovers from the other side would be counted too.
    void clear()
    {
        for (const char* table : savedTables)
            SqlRunner::run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // Each side's save stores a user, a card and their two links per user.
    void requireSaved(const char* side, int count)
    {
        for (const char* table : savedTables) {
            QSqlQuery rows = SqlRunner::run(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
            // -1 can equal no expected count, so a count query without a row ends the run as well.
            const int stored = rows.next() ? rows.value(0).toInt() : -1;
            if (stored != count)
                fail(QStringLiteral("%1 stored %2 rows in %3 instead of %4")
                         .arg(QLatin1String(side))
                         .arg(stored)
                         .arg(QLatin1String(table))
                         .arg(count));
        }
    }

    // Built before the clock starts; only the save is timed.
    std::shared_ptr<common::DataSet> userDataSet(int count)
    {
        auto set = std::make_shared<common::DataSet>();
        QSet<std::shared_ptr<db::Entity>> entities;
        QSet<common::RelationWithKeys> relations;
        // Relations take the ids that the entities have right after create(), before anything is
        // saved. The user comes first in both relations, matching first_id in the baseline's
        // inserts.
        for (int i = 0; i < count; ++i) {
            auto user = std::static_pointer_cast<db::User>(_store->create(db::EntityType::User));
            user->setDisplayName(userName(i));
            user->setUserId(userNumber(i));
            user->setIsGuest(isGuest(i));
            auto card = std::static_pointer_cast<db::Card>(_store->create(db::EntityType::Card));
            card->setNumber(cardNumber(i));
            entities << user << card;
            relations << common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                                                  _departments.at(i % departments)->getId())
                      << common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), user->getId(),
                                                  card->getId());
        }
        // The created tag marks everything in the set as new, users and cards as well as their
        // links.
        set->addEntities(entities, common::DataSet::createdTag);
        set->addRelations(relations, common::DataSet::createdTag);
        return set;
    }

    // The same choice as in userDataSet(), so the baseline writes the same memberships. User 23
    // goes to the department at index 3.
    int departmentId(int i) const { return _departments.at(i % departments)->getId(); }

private:
    // The department table is left out on purpose: clear() must not delete the departments, since
    // they are stored only once, in the constructor.
    static constexpr const char* savedTables[] = {"e_user", "e_card", "r_department_user_relation",
                                                  "r_card_user_relation"};
    std::shared_ptr<StoreEntityService> _store;
    QList<std::shared_ptr<db::Department>> _departments;
};

// The columns of a table as the store created them.
struct Columns
{
    QStringList names; // unquoted
    // Parallel to names: the same index means the same column, which rowValues() relies on.
    QList<db::ValueKind> kinds;
};

// Follows the class's bindings to the table's columns, so the hand-written statements touch the
// columns the store has mapped. The statements add id and entity_type themselves.
Columns columnsOf(StoreEntityService& store, db::EntityType type)
{
    Columns columns;
    const auto* cls = store.mapping().entityClass(int(type));
    for (const auto& binding : cls->bindings) {
        const auto& column = cls->table->columns.at(binding.column);
        columns.names << column.name;
        columns.kinds << column.kind;
    }
    return columns;
}

// Quoting the names keeps a column that is also an SQL keyword usable. The first placeholder is
// for entity_type, which is why rowValues() puts the type in front of the column values.
QString insertSql(const QString& table, const Columns& columns)
{
    QStringList quoted;
    for (const QString& name : columns.names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return QStringLiteral("INSERT INTO %1 (entity_type, %2) VALUES (?, %3)")
        .arg(table, quoted.join(QStringLiteral(", ")), backend::SqlRunner::placeholders(columns.names.size()));
}

// A row as a hand-written loop binds it: the named columns' values, empty
// text, 0 and NULL date-times elsewhere.
QVariantList rowValues(db::EntityType type, const Columns& columns, const QHash<QString, QVariant>& named)
{
    QVariantList values{int(type)};
    values.reserve(columns.names.size() + 1);
    // Values must come out in the order of columns, since they are bound by position. A key in
    // named that is no column is never looked up, so a misspelt one leaves the column at its
    // default.
    for (int c = 0; c < columns.names.size(); ++c) {
        const auto kind = columns.kinds.at(c);
        const bool dateTime = kind == db::ValueKind::DateTime || kind == db::ValueKind::Date;
        values << named.value(columns.names.at(c),
                              kind == db::ValueKind::String ? QVariant(QString(QLatin1String("")))
                                  : dateTime                ? QVariant()
                                                            : QVariant(0));
    }
    return values;
}

QVariantList userRow(const Columns& users, int i)
{
    // The keys have to be the column names as the mapping spells them. The guest mark is bound as
    // 1 or 0, the form in which handWrittenWhere() compares it.
    return rowValues(db::EntityType::User, users,
                     {{QStringLiteral("display_name"), userName(i)},
                      {QStringLiteral("user_id"), userNumber(i)},
                      {QStringLiteral("is_guest"), isGuest(i) ? 1 : 0}});
}

QVariantList cardRow(const Columns& cards, int i)
{
    return rowValues(db::EntityType::Card, cards, {{QStringLiteral("number"), cardNumber(i)}});
}

// --- SQLite baseline: the C API ----------------------------------------------

void sqliteBaselineSave(const QString& path, StoreEntityService& store, Bench& bench, int count)
{
    // Opens a connection of its own to the file the store is using. The timeout lets it wait up to
    // five seconds for a lock held by the store's connection instead of failing at once.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    const Columns users = columnsOf(store, db::EntityType::User);
    const Columns cards = columnsOf(store, db::EntityType::Card);
    // Each statement is compiled once and run for every user, so parsing the SQL is not repeated
    // per row.
    const auto prepare = [db](const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        return statement;
    };
    sqlite3_stmt* insertUser = prepare(insertSql(QStringLiteral("e_user"), users));
    sqlite3_stmt* insertCard = prepare(insertSql(QStringLiteral("e_card"), cards));
    sqlite3_stmt* insertMembership =
        prepare(QStringLiteral("INSERT INTO r_department_user_relation (first_id, second_id) VALUES (?, ?)"));
    sqlite3_stmt* insertOwnership =
        prepare(QStringLiteral("INSERT INTO r_card_user_relation (first_id, second_id) VALUES (?, ?)"));
    // SQLite numbers its parameters from 1, hence c + 1. The null test comes first, as a null
    // value would otherwise be bound as text or 0.
    const auto bindRow = [](sqlite3_stmt* statement, const QVariantList& values) {
        for (int c = 0; c < values.size(); ++c) {
            const QVariant& value = values.at(c);
            if (value.isNull()) {
                sqlite3_bind_null(statement, c + 1);
            } else if (value.userType() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes. The byte array is gone at the end
                // of this branch, before the statement is stepped.
                sqlite3_bind_text(statement, c + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(statement, c + 1, value.toLongLong());
            }
        }
    };
    // The reset makes the statement ready for the next row. It does not clear the bindings, so
    // each row has to bind every parameter again.
    const auto step = [](sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    };
    // One transaction spans all rows; without it every insert would be committed on its own.
    // IMMEDIATE takes the write lock here rather than at the first insert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        bindRow(insertUser, userRow(users, i));
        step(insertUser);
        // Must be read before the card is inserted, because the connection remembers only its
        // latest row id.
        const qint64 user = sqlite3_last_insert_rowid(db);
        bindRow(insertCard, cardRow(cards, i));
        step(insertCard);
        const qint64 card = sqlite3_last_insert_rowid(db);
        sqlite3_bind_int64(insertMembership, 1, user);
        sqlite3_bind_int64(insertMembership, 2, bench.departmentId(i));
        step(insertMembership);
        sqlite3_bind_int64(insertOwnership, 1, user);
        sqlite3_bind_int64(insertOwnership, 2, card);
        step(insertOwnership);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Statements have to be finalized first, as sqlite3_close() refuses to close a connection that
    // still has some.
    for (sqlite3_stmt* statement : {insertUser, insertCard, insertMembership, insertOwnership})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Reads every matching row into QVariants, although only the number of rows is returned, so that
// the baseline also pays for fetching the values. Opening and closing the connection is part of
// the measured time.
int sqliteBaselineQuery(const QString& path, StoreEntityService& store)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const Columns users = columnsOf(store, db::EntityType::User);
    // The outer quotes are in the template and the inner ones come from the separator, so names a
    // and b become "a", "b".
    const QString sql = QStringLiteral("SELECT id, entity_type, \"%1\" FROM e_user WHERE %2 ORDER BY id")
                            .arg(users.names.join(QStringLiteral("\", \"")), handWrittenWhere());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    std::vector<QVariantList> rows;
    const int width = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) {
            // The type is asked for each value, because SQLite stores it per value and not per
            // column. NULL and the types not listed become a null QVariant.
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row << qint64(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_TEXT:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                         sqlite3_column_bytes(statement, c));
                break;
            default:
                row << QVariant();
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return int(rows.size());
}

// --- PostgreSQL baseline: prepared QSqlQuery ---------------------------------

void qtBaselineSave(StoreEntityService& store, Bench& bench, int count)
{
    // Unlike the SQLite baseline, this one works on the store's own connection.
    QSqlDatabase db = bench.db();
    const Columns users = columnsOf(store, db::EntityType::User);
    const Columns cards = columnsOf(store, db::EntityType::Card);
    // All inserts share one transaction, as in the SQLite baseline, so that commits per row do not
    // dominate the time.
    SqlRunner::run(db, QStringLiteral("BEGIN"));
    // RETURNING hands back the new id with the insert itself, which saves a second query per row.
    // The result needs next() before its value can be read.
    QSqlQuery user =
        SqlRunner::prepare(db, insertSql(QStringLiteral("e_user"), users) + QStringLiteral(" RETURNING id"));
    QSqlQuery card =
        SqlRunner::prepare(db, insertSql(QStringLiteral("e_card"), cards) + QStringLiteral(" RETURNING id"));
    QSqlQuery membership = SqlRunner::prepare(
        db, QStringLiteral("INSERT INTO r_department_user_relation (first_id, second_id) VALUES (?, ?)"));
    QSqlQuery ownership =
        SqlRunner::prepare(db, QStringLiteral("INSERT INTO r_card_user_relation (first_id, second_id) VALUES (?, ?)"));
    for (int i = 0; i < count; ++i) {
        SqlRunner::rerun(user, userRow(users, i));
        user.next();
        const int userId = user.value(0).toInt();
        SqlRunner::rerun(card, cardRow(cards, i));
        card.next();
        // Both links put the user's id first, so the card's id is the second value in the
        // ownership row.
        SqlRunner::rerun(membership, {userId, bench.departmentId(i)});
        SqlRunner::rerun(ownership, {userId, card.value(0).toInt()});
    }
    SqlRunner::run(db, QStringLiteral("COMMIT"));
}

int qtBaselineQuery(StoreEntityService& store, Bench& bench)
{
    const Columns users = columnsOf(store, db::EntityType::User);
    QSqlQuery query = SqlRunner::run(bench.db(),
                                     QStringLiteral("SELECT id, entity_type, \"%1\" FROM e_user WHERE %2 ORDER BY id")
                                         .arg(users.names.join(QStringLiteral("\", \"")), handWrittenWhere()));
    std::vector<QVariantList> rows;
    // Two more than the mapped columns, for id and entity_type at the front of the SELECT.
    const int width = users.names.size() + 2;
    while (query.next()) {
        QVariantList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c)
            row << query.value(c);
        rows.push_back(std::move(row));
    }
    return int(rows.size());
}

struct Result
{
    // The four times are medians in milliseconds, and matches is the number of users the query
    // found.
    double saveOurs;
    double saveBaseline;
    double queryOurs;
    double queryBaseline;
    int matches;
};

// Measures saving first and querying second on one database. Each save is checked right after its
// clock stops, so a side that stores too little ends the run before any figure is returned.
Result run(const common::DatabaseConnectionData& data)
{
    const bool sqlite = data.type_ == common::DatabaseType::SQLite3;
    Bench bench(data);
    std::vector<double> ours, baseline;
    // The loop runs four times for three counted rounds. Both sides save in every round, each into
    // emptied tables.
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        auto set = bench.userDataSet(savedUsers);
        bench.clear();
        const double o = bench::elapsedMs([&] { bench.store().persistDataSet(set); });
        bench.requireSaved("the store", savedUsers);
        bench.clear();
        const double b = bench::elapsedMs([&] {
            if (sqlite)
                sqliteBaselineSave(data.path_, bench.store(), bench, savedUsers);
            else
                qtBaselineSave(bench.store(), bench, savedUsers);
        });
        bench.requireSaved("the baseline", savedUsers);
        if (round > 0) {
            ours.push_back(o);
            baseline.push_back(b);
        }
    }
    // The zeros are filled in after the query rounds.
    Result result{bench::median(ours), bench::median(baseline), 0, 0, 0};

    // Seeded through the baseline, which is the faster way to real rows.
    bench.clear();
    if (sqlite)
        sqliteBaselineSave(data.path_, bench.store(), bench, queriedUsers);
    else
        qtBaselineSave(bench.store(), bench, queriedUsers);
    bench.requireSaved("the seeding", queriedUsers);
    std::vector<double> queryOurs, queryBaseline;
    int ourCount = 0, baselineCount = 0;
    // Round 0 is a warm-up here too. The counts are overwritten in each round, so the check below
    // sees those of the last one.
    for (int round = 0; round <= rounds; ++round) {
        const double o = bench::elapsedMs([&] {
            ourCount = bench.store()
                           .getMany(db::EntityType::User, queryPredicate(), common::EntityQueryMethod::Current)
                           .size();
        });
        const double b = bench::elapsedMs([&] {
            baselineCount =
                sqlite ? sqliteBaselineQuery(data.path_, bench.store()) : qtBaselineQuery(bench.store(), bench);
        });
        if (round > 0) {
            queryOurs.push_back(o);
            queryBaseline.push_back(b);
        }
    }
    const int expected = expectedMatches(queriedUsers);
    // Two empty results would agree with each other, so an expected count of 0 is refused as well.
    if (expected == 0 || ourCount != expected || baselineCount != expected)
        fail(QStringLiteral("the query found %1 users and the baseline %2, not %3")
                 .arg(ourCount)
                 .arg(baselineCount)
                 .arg(expected));
    result.matches = expected;
    result.queryOurs = bench::median(queryOurs);
    result.queryBaseline = bench::median(queryBaseline);
    return result;
}

// Returns true only if host, port, user and database are all given. A port that is unset or not a
// number reads as 0 and so counts as not given. For PostgreSQL path_ carries the host, for SQLite
// the file.
bool postgresServer(common::DatabaseConnectionData& data)
{
    data.type_ = common::DatabaseType::PostgreSQL;
    data.path_ = qEnvironmentVariable("PORVANE_TEST_PG_HOST");
    data.port_ = qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT");
    data.username_ = qEnvironmentVariable("PORVANE_TEST_PG_USER");
    data.databaseName_ = qEnvironmentVariable("PORVANE_TEST_PG_DATABASE");
    return !data.path_.isEmpty() && data.port_ > 0 && !data.username_.isEmpty() && !data.databaseName_.isEmpty();
}

// A database of its own on the server, dropped afterwards.
void withPostgresDatabase(const common::DatabaseConnectionData& server,
                          const std::function<void(const common::DatabaseConnectionData&)>& fn)
{
    common::DatabaseConnectionData data = server;
    // Id128 gives 32 hex digits without braces or hyphens, so the name can stand unquoted in SQL.
    // At 43 characters it also stays below PostgreSQL's limit for identifiers.
    data.databaseName_ = QStringLiteral("vexa_bench_") + QUuid::createUuid().toString(QUuid::Id128);
    // Connects to the configured database and not to the new one, which does not exist before
    // CREATE and cannot be dropped from a session of its own.
    const auto admin = [&](const QString& sql) {
        {
            // The inner block ends the life of the handle and its query before removeDatabase() is
            // called, which Qt requires for a connection to be removed properly.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
            db.setHostName(server.path_);
            db.setPort(server.port_);
            db.setUserName(server.username_);
            db.setDatabaseName(server.databaseName_);
            if (db.open())
                QSqlQuery(db).exec(sql);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    };
    admin(QStringLiteral("CREATE DATABASE %1").arg(data.databaseName_));
    fn(data);
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(data.databaseName_));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object to load its SQL driver plugins, so it comes before any
    // database is opened.
    QCoreApplication app(argc, argv);
    std::printf("store: %d users with department and card saved, predicate query over %d users, median of %d\n",
                savedUsers, queriedUsers, rounds);
    common::DatabaseConnectionData server;
    if (postgresServer(server)) {
        withPostgresDatabase(server, [](const common::DatabaseConnectionData& data) {
            const Result pg = run(data);
            std::printf("postgres store_save ours %.1f ms baseline %.1f ms\n", pg.saveOurs, pg.saveBaseline);
            std::printf("postgres store_query ours %.1f ms baseline %.1f ms, %d matches\n", pg.queryOurs,
                        pg.queryBaseline, pg.matches);
        });
    }
    // The directory and the database file in it are deleted when main() returns. By then run() has
    // destroyed its Bench.
    QTemporaryDir dir;
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = dir.filePath(QStringLiteral("bench.db"));
    const Result r = run(data);
    std::printf("sqlite store_save ours %.1f ms baseline %.1f ms\n", r.saveOurs, r.saveBaseline);
    std::printf("sqlite store_query ours %.1f ms baseline %.1f ms, %d matches\n", r.queryOurs, r.queryBaseline,
                r.matches);
    // Our time divided by the baseline's, so a value above 1 means the store is slower: 300 ms
    // against 200 ms prints 1.50. Only the SQLite figures go into the ratios.
    std::printf("ratio store_save %.2f\n", r.saveOurs / r.saveBaseline);
    std::printf("ratio store_query %.2f\n", r.queryOurs / r.queryBaseline);
    return 0;
}
