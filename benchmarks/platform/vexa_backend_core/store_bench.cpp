// The store against hand-written SQL on one SQLite file: saving users with
// their department and card through the persister against a raw prepared
// insert loop, and a predicate query against the equivalent SELECT. With a
// PostgreSQL test server configured, its figures come first.
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace sarvik;
using backend::SqlRunner;
using backend::StoreEntityService;
using common::Predicate;

namespace {

constexpr int savedUsers = 10000;
constexpr int queriedUsers = 100000;
constexpr int departments = 10;
constexpr int rounds = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timed(const std::function<void()>& fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    return timer.nsecsElapsed() / 1e6;
}

// One user's values in the store's own form, for both sides.
QString userName(int i)
{
    return QStringLiteral("User %1").arg(i);
}

const Predicate& queryPredicate()
{
    static const Predicate predicate = (Predicate(Predicate::GreaterOrEqual, db::User::UserId, 20000)
                                        && Predicate(Predicate::Less, db::User::UserId, 30000)
                                        && Predicate(Predicate::Equal, db::User::IsGuest, false))
        || Predicate(Predicate::StartsWith, db::User::DisplayName, QStringLiteral("Guest 9"));
    return predicate;
}

// The same condition written by hand.
const char* handWrittenWhere = "entity_type = 63 AND historic_valid_to IS NULL AND ((user_id >= 20000 AND "
                               "user_id < 30000 AND is_guest = 0) OR substr(display_name, 1, 7) = 'Guest 9')";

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
            _departments << department;
        }
        set->addEntities({_departments.begin(), _departments.end()}, common::DataSet::createdTag);
        _store->persistDataSet(set);
    }

    StoreEntityService& store() { return *_store; }
    QSqlDatabase db() { return _store->connections().database(); }

    void clear()
    {
        for (const char* table : {"e_user", "e_card", "r_department_user_relation", "r_card_user_relation"})
            SqlRunner::run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // Built before the clock starts; only the save is timed.
    std::shared_ptr<common::DataSet> userDataSet(int count)
    {
        auto set = std::make_shared<common::DataSet>();
        QSet<std::shared_ptr<db::Entity>> entities;
        QSet<common::RelationWithKeys> relations;
        for (int i = 0; i < count; ++i) {
            auto user = std::static_pointer_cast<db::User>(_store->create(db::EntityType::User));
            user->setDisplayName(userName(i));
            user->setUserId(i);
            user->setIsGuest(i % 3 == 0);
            auto card = std::static_pointer_cast<db::Card>(_store->create(db::EntityType::Card));
            card->setNumber(QString::number(1000000 + i));
            entities << user << card;
            relations << common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                                                  _departments.at(i % departments)->getId())
                      << common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), user->getId(),
                                                  card->getId());
        }
        set->addEntities(entities, common::DataSet::createdTag);
        set->addRelations(relations, common::DataSet::createdTag);
        return set;
    }

    int departmentId(int i) const { return _departments.at(i % departments)->getId(); }

private:
    std::shared_ptr<StoreEntityService> _store;
    QList<std::shared_ptr<db::Department>> _departments;
};

// The columns of a table as the store created them, bound with the values a
// plain loop would bind: text empty, numbers 0, date-times NULL.
struct Columns
{
    QStringList names;
    QList<int> kinds; // 0 text, 1 integer, 2 null
};

Columns columnsOf(StoreEntityService& store, const QString& table)
{
    Columns columns;
    const auto* cls = table == QLatin1String("e_user") ? store.mapping().entityClass(int(db::EntityType::User))
                                                       : store.mapping().entityClass(int(db::EntityType::Card));
    for (const auto& binding : cls->bindings) {
        const auto& column = cls->table->columns.at(binding.column);
        columns.names << QLatin1Char('"') + column.name + QLatin1Char('"');
        const bool text = column.kind == db::ValueKind::String;
        const bool dateTime = column.kind == db::ValueKind::DateTime || column.kind == db::ValueKind::Date;
        columns.kinds << (text ? 0 : dateTime ? 2 : 1);
    }
    return columns;
}

QString insertSql(const QString& table, const Columns& columns)
{
    QStringList marks;
    for (int i = 0; i <= columns.names.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (entity_type, %2) VALUES (%3)")
        .arg(table, columns.names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// --- SQLite baseline: the C API ----------------------------------------------

void sqliteBaselineSave(const QString& path, StoreEntityService& store, Bench& bench, int count)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    const Columns users = columnsOf(store, QStringLiteral("e_user"));
    const Columns cards = columnsOf(store, QStringLiteral("e_card"));
    const auto prepare = [db](const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        return statement;
    };
    sqlite3_stmt* insertUser = prepare(insertSql(QStringLiteral("e_user"), users));
    sqlite3_stmt* insertCard = prepare(insertSql(QStringLiteral("e_card"), cards));
    sqlite3_stmt* insertMembership
        = prepare(QStringLiteral("INSERT INTO r_department_user_relation (first_id, second_id) VALUES (?, ?)"));
    sqlite3_stmt* insertOwnership
        = prepare(QStringLiteral("INSERT INTO r_card_user_relation (first_id, second_id) VALUES (?, ?)"));
    const auto bindRow = [](sqlite3_stmt* statement, int type, const Columns& columns, const QList<QByteArray>& texts,
                            const QList<qint64>& numbers) {
        sqlite3_bind_int(statement, 1, type);
        int text = 0;
        int number = 0;
        for (int c = 0; c < columns.kinds.size(); ++c) {
            if (columns.kinds.at(c) == 0) {
                const QByteArray& value = text < texts.size() ? texts.at(text) : QByteArray();
                ++text;
                sqlite3_bind_text(statement, c + 2, value.constData(), value.size(), SQLITE_TRANSIENT);
            } else if (columns.kinds.at(c) == 1) {
                sqlite3_bind_int64(statement, c + 2, number < numbers.size() ? numbers.at(number) : 0);
                ++number;
            } else {
                sqlite3_bind_null(statement, c + 2);
            }
        }
    };
    const auto step = [](sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    };
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        bindRow(insertUser, int(db::EntityType::User), users, {userName(i).toUtf8()}, {});
        step(insertUser);
        const qint64 user = sqlite3_last_insert_rowid(db);
        bindRow(insertCard, int(db::EntityType::Card), cards, {QByteArray::number(1000000 + i)}, {});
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
    for (sqlite3_stmt* statement : {insertUser, insertCard, insertMembership, insertOwnership})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

int sqliteBaselineQuery(const QString& path, StoreEntityService& store)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const Columns users = columnsOf(store, QStringLiteral("e_user"));
    const QString sql = QStringLiteral("SELECT id, entity_type, %1 FROM e_user WHERE %2 ORDER BY id")
                            .arg(users.names.join(QStringLiteral(", ")), QLatin1String(handWrittenWhere));
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    std::vector<QVariantList> rows;
    const int width = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) {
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
    QSqlDatabase db = bench.db();
    const Columns users = columnsOf(store, QStringLiteral("e_user"));
    const Columns cards = columnsOf(store, QStringLiteral("e_card"));
    const auto values = [](int type, const Columns& columns, const QString& text) {
        QVariantList out{type};
        bool first = true;
        for (int kind : columns.kinds) {
            out << (kind == 0       ? QVariant(first ? text : QString(QLatin1String("")))
                        : kind == 1 ? QVariant(0)
                                    : QVariant());
            first = first && kind != 0;
        }
        return out;
    };
    SqlRunner::run(db, QStringLiteral("BEGIN"));
    QSqlQuery user
        = SqlRunner::prepare(db, insertSql(QStringLiteral("e_user"), users) + QStringLiteral(" RETURNING id"));
    QSqlQuery card
        = SqlRunner::prepare(db, insertSql(QStringLiteral("e_card"), cards) + QStringLiteral(" RETURNING id"));
    QSqlQuery membership = SqlRunner::prepare(
        db, QStringLiteral("INSERT INTO r_department_user_relation (first_id, second_id) VALUES (?, ?)"));
    QSqlQuery ownership = SqlRunner::prepare(
        db, QStringLiteral("INSERT INTO r_card_user_relation (first_id, second_id) VALUES (?, ?)"));
    for (int i = 0; i < count; ++i) {
        SqlRunner::rerun(user, values(int(db::EntityType::User), users, userName(i)));
        user.next();
        const int userId = user.value(0).toInt();
        SqlRunner::rerun(card, values(int(db::EntityType::Card), cards, QString::number(1000000 + i)));
        card.next();
        SqlRunner::rerun(membership, {userId, bench.departmentId(i)});
        SqlRunner::rerun(ownership, {userId, card.value(0).toInt()});
    }
    SqlRunner::run(db, QStringLiteral("COMMIT"));
}

int qtBaselineQuery(StoreEntityService& store, Bench& bench)
{
    const Columns users = columnsOf(store, QStringLiteral("e_user"));
    QSqlQuery query = SqlRunner::run(bench.db(),
                                     QStringLiteral("SELECT id, entity_type, %1 FROM e_user WHERE %2 ORDER BY id")
                                         .arg(users.names.join(QStringLiteral(", ")), QLatin1String(handWrittenWhere)));
    std::vector<QVariantList> rows;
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
    double saveOurs;
    double saveBaseline;
    double queryOurs;
    double queryBaseline;
};

Result run(const common::DatabaseConnectionData& data)
{
    const bool sqlite = data.type_ == common::DatabaseType::SQLite3;
    Bench bench(data);
    std::vector<double> ours, baseline;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        auto set = bench.userDataSet(savedUsers);
        bench.clear();
        const double o = timed([&] { bench.store().persistDataSet(set); });
        bench.clear();
        const double b = timed([&] {
            if (sqlite)
                sqliteBaselineSave(data.path_, bench.store(), bench, savedUsers);
            else
                qtBaselineSave(bench.store(), bench, savedUsers);
        });
        if (round > 0) {
            ours.push_back(o);
            baseline.push_back(b);
        }
    }
    Result result{median(ours), median(baseline), 0, 0};

    bench.clear();
    if (sqlite)
        sqliteBaselineSave(data.path_, bench.store(), bench, queriedUsers);
    else
        qtBaselineSave(bench.store(), bench, queriedUsers);
    std::vector<double> queryOurs, queryBaseline;
    int ourCount = 0, baselineCount = 0;
    for (int round = 0; round <= rounds; ++round) {
        const double o = timed([&] {
            ourCount = bench.store()
                           .getMany(db::EntityType::User, queryPredicate(), common::EntityQueryMethod::Current)
                           .size();
        });
        const double b = timed([&] {
            baselineCount
                = sqlite ? sqliteBaselineQuery(data.path_, bench.store()) : qtBaselineQuery(bench.store(), bench);
        });
        if (round > 0) {
            queryOurs.push_back(o);
            queryBaseline.push_back(b);
        }
    }
    if (ourCount != baselineCount)
        std::fprintf(stderr, "query results differ: %d against %d\n", ourCount, baselineCount);
    result.queryOurs = median(queryOurs);
    result.queryBaseline = median(queryBaseline);
    return result;
}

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
    data.databaseName_ = QStringLiteral("vexa_bench_") + QUuid::createUuid().toString(QUuid::Id128);
    const auto admin = [&](const QString& sql) {
        {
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
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(data.databaseName_));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("store: %d users with department and card saved, predicate query over %d users, median of %d\n",
                savedUsers, queriedUsers, rounds);
    common::DatabaseConnectionData server;
    if (postgresServer(server)) {
        withPostgresDatabase(server, [](const common::DatabaseConnectionData& data) {
            const Result pg = run(data);
            std::printf("postgres store_save ours %.1f ms baseline %.1f ms\n", pg.saveOurs, pg.saveBaseline);
            std::printf("postgres store_query ours %.1f ms baseline %.1f ms\n", pg.queryOurs, pg.queryBaseline);
        });
    }
    QTemporaryDir dir;
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = dir.filePath(QStringLiteral("bench.db"));
    const Result r = run(data);
    std::printf("sqlite store_save ours %.1f ms baseline %.1f ms\n", r.saveOurs, r.saveBaseline);
    std::printf("sqlite store_query ours %.1f ms baseline %.1f ms\n", r.queryOurs, r.queryBaseline);
    std::printf("ratio store_save %.2f\n", r.saveOurs / r.saveBaseline);
    std::printf("ratio store_query %.2f\n", r.queryOurs / r.queryBaseline);
    return 0;
}
