// The card list's page against hand-written SQL, on a store of 1,000,000
// cards (types, states, issuers) of 200,000 owners in 1,000 departments, the
// first of them large: (a) page 500 at 100 cards a page of the large
// department's cards ordered by owner, (b) page 500 of the cards whose
// number holds "77", ordered by number. Ours: the users service's facade,
// as the card list page calls it, into CardListTableModel. The baseline: one
// statement for the page's rows and the total, into a second model. Both
// must show the same non-empty rows and the same total. The ratios come
// from SQLite; with a PostgreSQL test server configured, its figures are
// printed first.
#include "StoresBenchTest.h"
#include "BenchTiming.h"
#include "FakeSettingsCache.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "models/CardListTableModel.h"
#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QApplication>
#include <QDateTime>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace sarvik;
using Row = db::CardQuery::getProjectionForCardListRow;
using Ordering = db::CardQuery::getProjectionForCardListOrdering;

namespace {

constexpr qint64 cards = 1000000;
constexpr qint64 owners = 200000;
constexpr qint64 unownedFrom = 950000; // the last 50,000 cards have no owner
constexpr qint64 departments = 1000;
constexpr qint64 largeDepartment = 20000; // owners 0..19,999 are in the first department
constexpr int issuers = 10;
constexpr int pageSize = 100;
constexpr int pageNumber = 500;
constexpr int rounds = 5;
const QString searched = QStringLiteral("77");
const qint64 linkedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "cardlist_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}

    // Zero-padded decimal text of an integer expression.
    QString padded(const QString& expression, int digits) const
    {
        return sqlite ? QStringLiteral("printf('%0") + QString::number(digits) + QStringLiteral("d', ") + expression
                + QLatin1Char(')')
                      : QStringLiteral("lpad((%1)::text, %2, '0')").arg(expression).arg(digits);
    }
    QString contains(const QString& column) const
    {
        return sqlite ? QStringLiteral("instr(%1, ?) > 0").arg(column)
                      : QStringLiteral("strpos(%1, ?) > 0").arg(column);
    }
    QString key(const QString& expression) const
    {
        return sqlite ? expression : expression + QStringLiteral(" COLLATE \"C\"");
    }
};

// Everything by hand in one transaction: ids are consecutive from each
// table's first, so that the links are arithmetic on the row numbers.
void fillStore(Sql& sql)
{
    sql.run(QStringLiteral("BEGIN"));
    const QString number = QStringLiteral("(1000000000 + (i * 7919) % 1000000000)");
    sql.series(departments, QStringLiteral("INSERT INTO e_department (entity_type, name)"),
               QStringLiteral("SELECT 23, 'Department ' || ") + sql.padded(QStringLiteral("i"), 4));
    sql.series(issuers, QStringLiteral("INSERT INTO e_administrator (entity_type, username, full_name, is_active)"),
               QStringLiteral("SELECT 9, 'issuer' || %1, 'Issuer ' || %1, 1").arg(sql.text(QStringLiteral("i"))));
    sql.series(owners, QStringLiteral("INSERT INTO e_user (entity_type, display_name, user_id, is_active)"),
               QStringLiteral("SELECT 63, 'Owner ' || %1, i + 1, 1")
                   .arg(sql.padded(QStringLiteral("(i * 7919) % 200000"), 6)));
    const QList<QPair<db::CardTypeKind, db::CardTypeFunction>> types{
        {db::CardTypeKind::Card, db::CardTypeFunction::UserCard},
        {db::CardTypeKind::Card, db::CardTypeFunction::VisitorCard},
        {db::CardTypeKind::Pin, db::CardTypeFunction::TemporaryCard},
        {db::CardTypeKind::Card, db::CardTypeFunction::EmergencyCard}};
    for (const auto& type : types)
        sql.run(QStringLiteral("INSERT INTO e_card_type (entity_type, kind, function) VALUES (20, ?, ?)"),
                {int(type.first), int(type.second)});
    sql.series(cards, QStringLiteral("INSERT INTO e_card (entity_type, number, formatted_number_data)"),
               QStringLiteral("SELECT 19, %1, %2 || ',' || %3")
                   .arg(sql.text(number), sql.padded(QStringLiteral("(%1 >> 16) & 255").arg(number), 3),
                        sql.padded(QStringLiteral("%1 & 65535").arg(number), 5)));
    sql.series(cards, QStringLiteral("INSERT INTO e_card_status (entity_type, state)"),
               QStringLiteral("SELECT 130, 1 + i % 4"));
    const qint64 department = sql.firstId(QStringLiteral("e_department"));
    const qint64 admin = sql.firstId(QStringLiteral("e_administrator"));
    const qint64 user = sql.firstId(QStringLiteral("e_user"));
    const qint64 type = sql.firstId(QStringLiteral("e_card_type"));
    const qint64 card = sql.firstId(QStringLiteral("e_card"));
    const qint64 status = sql.firstId(QStringLiteral("e_card_status"));
    const QString links = QStringLiteral("INSERT INTO %1 (first_id, second_id, historic_valid_from)");
    sql.series(owners, links.arg(QStringLiteral("r_department_user_relation")),
               QStringLiteral("SELECT %1 + i, %2 + CASE WHEN i < %3 THEN 0 ELSE 1 + i % %4 END, ?")
                   .arg(user)
                   .arg(department)
                   .arg(largeDepartment)
                   .arg(departments - 1),
               {linkedAt});
    sql.series(unownedFrom, links.arg(QStringLiteral("r_card_user_relation")),
               QStringLiteral("SELECT %1 + i % %2, %3 + i, ?").arg(user).arg(owners).arg(card), {linkedAt});
    sql.series(cards, links.arg(QStringLiteral("r_card_card_type_relation")),
               QStringLiteral("SELECT %1 + i, %2 + i % 4, ?").arg(card).arg(type), {linkedAt});
    sql.series(cards, links.arg(QStringLiteral("r_card_status_relation")),
               QStringLiteral("SELECT %1 + i, %2 + i, ?").arg(card).arg(status), {linkedAt});
    sql.series(cards, links.arg(QStringLiteral("r_card_issuer_relation")),
               QStringLiteral("SELECT %1 + i, %2 + i % %3, ?").arg(card).arg(admin).arg(issuers), {linkedAt});
    sql.run(QStringLiteral("COMMIT"));
}

// --- the two sides ----------------------------------------------------------------

struct Query
{
    QList<int> departments;
    QString number;
    Ordering ordering;
};

struct Shown
{
    int total = 0;
    QStringList cells;
    bool operator==(const Shown& other) const { return total == other.total && cells == other.cells; }
};

Shown shown(const client::CardListTableModel& model, int total)
{
    Shown out;
    out.total = total;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList line{QString::number(model.indexToId(model.index(row, 0)))};
        for (int column = 0; column < model.columnCount(); ++column)
            line << model.index(row, column).data().toString();
        out.cells << line.join(QLatin1Char('|'));
    }
    return out;
}

int ours(common::IUsersAPIService& users, const common::CallerContext& context, const Query& query,
         client::CardListTableModel& model)
{
    const auto task = users.getDataForCardListPage(
        {}, {}, query.departments, {}, {}, {}, query.number, common::CardDisplayFormat::F6h10d, {}, context, true,
        query.departments.isEmpty(), QPair<int, int>(pageSize, pageNumber), {query.ordering}, false);
    const QString failure = ProgramHarness::failureOf(task);
    if (!failure.isEmpty() || !task->hasResult)
        fail(QStringLiteral("the users service failed: ") + failure);
    model.setData(task->result.rows_);
    return task->result.totalCount_;
}

// The page's cards and their total in one statement, then their names.
QString baselineStatement(const Sql& sql, const Query& query)
{
    QString filter, key;
    if (!query.departments.isEmpty()) {
        filter =
            QStringLiteral("JOIN r_card_user_relation fcu ON fcu.second_id = c.id AND fcu.historic_valid_to IS NULL "
                           "JOIN e_user fu ON fu.id = fcu.first_id AND fu.historic_valid_to IS NULL "
                           "JOIN r_department_user_relation du ON du.first_id = fu.id AND du.historic_valid_to IS NULL "
                           "AND du.second_id = ?");
        key = sql.key(QStringLiteral("lower(COALESCE(fu.display_name, ''))"));
    } else {
        filter = QStringLiteral("WHERE ") + sql.contains(QStringLiteral("c.number")) + QStringLiteral(" OR ")
            + sql.contains(QStringLiteral("c.formatted_number_data"));
        key = sql.key(QStringLiteral("COALESCE(c.formatted_number_data, '')"));
    }
    return QStringLiteral(
               "WITH page AS (SELECT c.id AS id, %1 AS k, COUNT(*) OVER () AS total FROM e_card c %2 "
               "ORDER BY k, c.id LIMIT %3 OFFSET %4) "
               "SELECT c.id, c.number, c.formatted_number_data, c.valid_from, c.valid_to, t.id, t.kind, t.function, "
               "ct.historic_valid_from, u.id, u.display_name, u.employee_number, u.valid_to, cu.historic_valid_from, "
               "(SELECT COALESCE(d.name, '') FROM r_department_user_relation l JOIN e_department d ON d.id = "
               "l.second_id WHERE l.first_id = u.id AND l.historic_valid_to IS NULL ORDER BY l.id LIMIT 1), "
               "COALESCE(NULLIF(a.full_name, ''), a.username), s.id, s.state, page.total FROM page JOIN e_card c ON "
               "c.id = page.id "
               "LEFT JOIN r_card_card_type_relation ct ON ct.first_id = c.id AND ct.historic_valid_to IS NULL "
               "LEFT JOIN e_card_type t ON t.id = ct.second_id "
               "LEFT JOIN r_card_user_relation cu ON cu.second_id = c.id AND cu.historic_valid_to IS NULL "
               "LEFT JOIN e_user u ON u.id = cu.first_id AND u.historic_valid_to IS NULL "
               "LEFT JOIN r_card_status_relation cs ON cs.first_id = c.id AND cs.historic_valid_to IS NULL "
               "LEFT JOIN e_card_status s ON s.id = cs.second_id "
               "LEFT JOIN r_card_issuer_relation ci ON ci.first_id = c.id AND ci.historic_valid_to IS NULL "
               "LEFT JOIN e_administrator a ON a.id = ci.second_id ORDER BY page.k, page.id")
        .arg(key, filter)
        .arg(pageSize)
        .arg(qint64(pageSize) * pageNumber);
}

int baseline(Sql& sql, const Query& query, client::CardListTableModel& model)
{
    QVariantList values;
    for (const int department : query.departments)
        values << department;
    if (!query.number.isEmpty())
        values << query.number << query.number;
    const auto result = sql.run(baselineStatement(sql, query), values);
    const auto text = [](const QVariant& v) {
        const QString value = v.toString();
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    const auto time = [](const QVariant& v) {
        return v.isNull() ? std::nullopt
                          : std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(v.toLongLong(), Qt::UTC));
    };
    QList<Row> rows;
    for (const QVariantList& r : result) {
        Row row;
        row.cardId = r.at(0).toInt();
        row.cardNumber = text(r.at(1));
        row.formattedNumberData = text(r.at(2));
        row.cardValidFrom = time(r.at(3));
        row.cardValidTo = time(r.at(4));
        if (!r.at(5).isNull()) {
            row.cardTypeKind = r.at(6).toInt();
            row.cardTypeFunction = r.at(7).toInt();
            row.cardTypeAssignedOn = time(r.at(8));
        }
        if (!r.at(9).isNull()) {
            row.owner = r.at(10).toString();
            row.ownerEmployeeNumber = text(r.at(11));
            row.ownerValidTo = time(r.at(12));
            row.ownerAssignedOn = time(r.at(13));
            if (!r.at(14).isNull())
                row.ownerDepartment = r.at(14).toString();
        }
        row.issuer = text(r.at(15));
        if (!r.at(16).isNull())
            row.statusState = r.at(17).toInt();
        rows << row;
    }
    model.setData(rows);
    return result.empty() ? 0 : result.front().back().toInt();
}

// --- the rounds -------------------------------------------------------------------

struct Figures
{
    double pageOurs = 0, pageBaseline = 0, searchOurs = 0, searchBaseline = 0;
    int pageTotal = 0, searchTotal = 0;
};

std::optional<Figures> measure()
{
    // The clerk reads the page and may see card numbers.
    fixtures::ScreenFixture screens({{QStringLiteral("ICardListPage"), 1},
                                     {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), 1}});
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
    std::printf("seeded %lld cards in %.0f ms\n", cards, seedMs);
    sql.forget();
    screens.settings().values.insert(db::SettingsDataKey::DefaultCardDisplayFormat, 0);
    const auto bundle = screens.bundle();
    const auto context = bundle->authContext()->getCallerContext();
    const auto users = ProgramHarness::facade<common::IUsersAPIService>();
    const int department = sql.firstId(QStringLiteral("e_department"));
    const Query page{{department}, QString(), Ordering::card_user_displayName_Ascending};
    const Query search{{}, searched, Ordering::card_formattedNumberData_Ascending};

    Figures figures;
    std::vector<double> pageOurs, pageBaseline, searchOurs, searchBaseline;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        for (const auto* query : {&page, &search}) {
            client::CardListTableModel ourModel(bundle->settingsCache(), bundle->adminPreferenceCache(),
                                                bundle->authContext());
            client::CardListTableModel theirModel(bundle->settingsCache(), bundle->adminPreferenceCache(),
                                                  bundle->authContext());
            int ourTotal = 0, theirTotal = 0;
            const double ourMs = bench::elapsedMs([&] { ourTotal = ours(*users, context, *query, ourModel); });
            const double theirMs = bench::elapsedMs([&] { theirTotal = baseline(sql, *query, theirModel); });
            const Shown a = shown(ourModel, ourTotal);
            const Shown b = shown(theirModel, theirTotal);
            if (a.cells.size() != pageSize || !(a == b)) {
                int row = 0;
                while (row < a.cells.size() && a.cells.value(row) == b.cells.value(row))
                    ++row;
                fail(QStringLiteral("ours showed %1 rows of %2, the baseline %3 of %4; row %5 differs: %6 against %7")
                         .arg(a.cells.size())
                         .arg(a.total)
                         .arg(b.cells.size())
                         .arg(b.total)
                         .arg(row)
                         .arg(a.cells.value(row), b.cells.value(row)));
            }
            if (round == 0)
                continue;
            (query == &page ? pageOurs : searchOurs).push_back(ourMs);
            (query == &page ? pageBaseline : searchBaseline).push_back(theirMs);
            (query == &page ? figures.pageTotal : figures.searchTotal) = ourTotal;
        }
    }
    figures.pageOurs = bench::median(pageOurs);
    figures.pageBaseline = bench::median(pageBaseline);
    figures.searchOurs = bench::median(searchOurs);
    figures.searchBaseline = bench::median(searchBaseline);
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: department page (%d cards) ours %.1f ms, baseline %.1f ms; number search (%d cards) ours %.1f ms, "
                "baseline %.1f ms\n",
                store, f.pageTotal, f.pageOurs, f.pageBaseline, f.searchTotal, f.searchOurs, f.searchBaseline);
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    const auto sqlite = bench::measureStoresAsTest(argc, argv, measure, print);
    if (!sqlite)
        return 1;
    std::printf("ratio cardlist_page %.2f\n", sqlite->pageOurs / sqlite->pageBaseline);
    std::printf("ratio cardlist_search %.2f\n", sqlite->searchOurs / sqlite->searchBaseline);
    return 0;
}
