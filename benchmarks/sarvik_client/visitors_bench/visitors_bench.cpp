// The visitors tab's page against hand-written SQL, on a store of 100,000
// visitors in 10 companies with guest types, vehicles, cards and their
// issuers: page 50 at 100 visitors a page of one company's visitors, ordered
// by name. Ours: the users service's facade, as the visitors tab calls it.
// The baseline: one statement for the page's rows and the total. Both must
// give the same non-empty rows and the same total. The ratio comes from
// SQLite; with a PostgreSQL test server configured, its figures are printed
// first.
#include "StoresBenchTest.h"
#include "BenchTiming.h"
#include "FakeSettingsCache.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"

#include <QApplication>
#include <QDateTime>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace sarvik;
using Row = db::UserQuery::getProjectionForVisitorsRow;
using Ordering = db::UserQuery::getProjectionForVisitorsOrdering;

namespace {

// fillStore() repeats this count as the literals 100000 and 50000 in its name and plate formulas,
// so a change here needs theirs to follow.
constexpr qint64 visitors = 100000;
constexpr qint64 companies = 10;
constexpr qint64 guestTypes = 5;
constexpr int issuers = 5;
constexpr int pageSize = 100;
// Counted from 0: the baseline skips 50 * 100 = 5,000 rows. One company has 100,000 / 10 = 10,000
// visitors, so the page is full.
constexpr int pageNumber = 50;
constexpr int rounds = 5;
const qint64 linkedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();

// Serves as the SQL helper's failure handler too. It ends the process at once, so callers need no
// path after it, and the destructors of measure()'s locals do not run.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "visitors_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}

    // Zero padding makes text sort as the numbers do: 42 in 5 digits becomes 00042. An expression
    // needs a space after its modulo sign, since arg(digits) runs over the inserted text and would
    // take a percent sign with a digit behind it for a marker.
    QString padded(const QString& expression, int digits) const
    {
        return sqlite ? QStringLiteral("printf('%0") + QString::number(digits) + QStringLiteral("d', ") + expression
                + QLatin1Char(')')
                      : QStringLiteral("lpad((%1)::text, %2, '0')").arg(expression).arg(digits);
    }
    // SQLite compares text by bytes unless told otherwise; the C collation makes PostgreSQL do so
    // as well, whatever the database's locale. Another order would put other visitors on page 50.
    QString key(const QString& expression) const
    {
        return sqlite ? expression : expression + QStringLiteral(" COLLATE \"C\"");
    }
};

// Everything by hand in one transaction: ids are consecutive from each
// table's first, so that the links are arithmetic on the row numbers. Every
// other visitor has a vehicle, two of three a card.
void fillStore(Sql& sql)
{
    sql.run(QStringLiteral("BEGIN"));
    sql.series(companies, QStringLiteral("INSERT INTO e_visitor_company (entity_type, name)"),
               QStringLiteral("SELECT 267, 'Company ' || ") + sql.text(QStringLiteral("i")));
    sql.series(guestTypes, QStringLiteral("INSERT INTO e_guest_type (entity_type, name)"),
               QStringLiteral("SELECT 136, 'Guest type ' || ") + sql.text(QStringLiteral("i")));
    sql.series(issuers, QStringLiteral("INSERT INTO e_administrator (entity_type, username, full_name, is_active)"),
               QStringLiteral("SELECT 9, 'issuer' || %1, 'Issuer ' || %1, 1").arg(sql.text(QStringLiteral("i"))));
    // 7919 has no factor in common with 100000, so the remainders all differ and no two visitors
    // share a name: i = 1 gives Visitor 07919, i = 13 gives 102947 % 100000, Visitor 02947. Name
    // order thus differs from insertion order.
    sql.series(visitors,
               QStringLiteral("INSERT INTO e_user (entity_type, display_name, user_id, is_guest, is_active, "
                              "is_anonymous, valid_from)"),
               QStringLiteral("SELECT 63, 'Visitor ' || %1, i + 1, 1, CASE WHEN i % 7 = 0 THEN 0 ELSE 1 END, 0, ?")
                   .arg(sql.padded(QStringLiteral("(i * 7919) % 100000"), 5)),
               {linkedAt});
    // Plates are unique in the same way, as 31 and 50000 share no factor: i = 1613 gives 50003 %
    // 50000, plate PL-00003.
    sql.series(visitors / 2, QStringLiteral("INSERT INTO e_truck_truck (entity_type, license_plate, is_guest)"),
               QStringLiteral("SELECT 146, 'PL-' || %1, 1").arg(sql.padded(QStringLiteral("(i * 31) % 50000"), 5)));
    // The largest product is 99,999 * 7919 = 791,892,081, below the modulus, so the numbers stay
    // distinct, have ten digits and fit in a signed 32-bit integer.
    const QString number = QStringLiteral("(1000000000 + (i * 7919) % 1000000000)");
    sql.series(visitors, QStringLiteral("INSERT INTO e_card (entity_type, number)"),
               QStringLiteral("SELECT 19, ") + sql.text(number));
    const qint64 company = sql.firstId(QStringLiteral("e_visitor_company"));
    const qint64 type = sql.firstId(QStringLiteral("e_guest_type"));
    const qint64 admin = sql.firstId(QStringLiteral("e_administrator"));
    const qint64 user = sql.firstId(QStringLiteral("e_user"));
    const qint64 truck = sql.firstId(QStringLiteral("e_truck_truck"));
    const qint64 card = sql.firstId(QStringLiteral("e_card"));
    // i % 10 deals the visitors out evenly, 10,000 to a company; row 23 goes to the company with
    // first id + 3.
    sql.series(visitors, QStringLiteral("INSERT INTO r_visitor_company_user_relation (first_id, second_id)"),
               QStringLiteral("SELECT %1 + i % %2, %3 + i").arg(company).arg(companies).arg(user));
    const QString links = QStringLiteral("INSERT INTO %1 (first_id, second_id, historic_valid_from)");
    sql.series(visitors, links.arg(QStringLiteral("r_guest_type_users_relation")),
               QStringLiteral("SELECT %1 + i % %2, %3 + i, ?").arg(type).arg(guestTypes).arg(user), {linkedAt});
    // Vehicle i goes to visitor 2 * i, so vehicle 3 belongs to visitor row 6 and odd rows have
    // none.
    sql.series(visitors / 2, QStringLiteral("INSERT INTO r_user_truck_relation (first_id, second_id)"),
               QStringLiteral("SELECT %1 + 2 * i, %2 + i").arg(user).arg(truck));
    // Visitor j = i + i / 2 + 1 runs over those not divisible by 3.
    sql.series(visitors * 2 / 3, links.arg(QStringLiteral("r_card_user_relation")),
               QStringLiteral("SELECT %1 + i + i / 2 + 1, %2 + i + i / 2 + 1, ?").arg(user).arg(card), {linkedAt});
    // Each card gets an issuer, including the third of the cards that no visitor holds.
    sql.series(visitors, links.arg(QStringLiteral("r_card_issuer_relation")),
               QStringLiteral("SELECT %1 + i, %2 + i % %3, ?").arg(card).arg(admin).arg(issuers), {linkedAt});
    sql.run(QStringLiteral("COMMIT"));
}

// --- the two sides ----------------------------------------------------------------

struct Page
{
    int total = 0;
    QList<Row> rows;
    // Rows are compared in order, so the same visitors sorted differently count as a mismatch.
    bool operator==(const Page& other) const { return total == other.total && rows == other.rows; }
};

Page ours(common::IUsersAPIService& users, const common::CallerContext& context, int company)
{
    // The pair holds the page size first, then the page number counted from 0. The company is the
    // one list filter that is filled in.
    const auto task = users.getDataForVisitorsTab(
        {}, {company}, {}, QString(), QString(), common::CardDisplayFormat::F6h10d, std::nullopt, std::nullopt, false,
        context, QPair<int, int>(pageSize, pageNumber), {Ordering::user_displayName_Ascending}, false, false);
    const QString failure = ProgramHarness::failureOf(task);
    if (!failure.isEmpty() || !task->hasResult)
        fail(QStringLiteral("the users service failed: ") + failure);
    return {task->result.totalCount_, task->result.rows_};
}

// The page's visitors and their total in one statement, then what is around them.
QString baselineStatement(const Sql& sql)
{
    // The inner query settles the 100 ids first, so the outer joins touch only those. The window
    // count is taken before LIMIT and gives 10,000, not 100. Left joins keep visitors without a
    // card or vehicle, and as fillStore() gives at most one link of each kind, they add no rows.
    // The order is repeated outside because a join need not keep the inner one.
    return QStringLiteral(
               "WITH page AS (SELECT u.id AS id, %1 AS k, COUNT(*) OVER () AS total FROM e_user u "
               "JOIN r_visitor_company_user_relation f ON f.second_id = u.id AND f.first_id = ? "
               "WHERE u.historic_valid_to IS NULL AND u.is_guest = 1 ORDER BY k, u.id LIMIT %2 OFFSET %3) "
               "SELECT u.id, u.is_anonymous, u.is_active, u.display_name, u.valid_from, u.valid_to, g.first_id, "
               "co.name, es.display_name, c.id, c.number, t.license_plate, "
               "COALESCE(NULLIF(a.full_name, ''), a.username), page.total FROM page JOIN e_user u ON u.id = page.id "
               "LEFT JOIN r_guest_type_users_relation g ON g.second_id = u.id AND g.historic_valid_to IS NULL "
               "LEFT JOIN r_visitor_company_user_relation cl ON cl.second_id = u.id "
               "LEFT JOIN e_visitor_company co ON co.id = cl.first_id "
               "LEFT JOIN r_guest_escorting_user_relation el ON el.first_id = u.id "
               "LEFT JOIN e_user es ON es.id = el.second_id AND es.historic_valid_to IS NULL "
               "LEFT JOIN r_user_truck_relation tl ON tl.first_id = u.id "
               "LEFT JOIN e_truck_truck t ON t.id = tl.second_id "
               "LEFT JOIN r_card_user_relation cu ON cu.first_id = u.id AND cu.historic_valid_to IS NULL "
               "LEFT JOIN e_card c ON c.id = cu.second_id "
               "LEFT JOIN r_card_issuer_relation ci ON ci.first_id = c.id AND ci.historic_valid_to IS NULL "
               "LEFT JOIN e_administrator a ON a.id = ci.second_id ORDER BY page.k, page.id")
        .arg(sql.key(QStringLiteral("lower(COALESCE(u.display_name, ''))")))
        .arg(pageSize)
        .arg(qint64(pageSize) * pageNumber);
}

// Columns are read by position, so the select list and these indexes must change together.
Page baseline(Sql& sql, int company)
{
    const auto result = sql.run(baselineStatement(sql), {company});
    // NULL becomes an empty optional rather than an empty string, since the comparison with the
    // service's rows tells the two apart.
    const auto text = [](const QVariant& v) {
        return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    };
    const auto time = [](const QVariant& v) {
        return v.isNull() ? std::nullopt
                          : std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(v.toLongLong(), Qt::UTC));
    };
    Page page;
    for (const QVariantList& r : result) {
        Row row;
        row.userId = r.at(0).toInt();
        row.isAnonymous = r.at(1).toInt() != 0;
        row.isActive = r.at(2).toInt() != 0;
        row.displayName = r.at(3).toString();
        row.validFrom = time(r.at(4));
        row.validTo = time(r.at(5));
        if (!r.at(6).isNull())
            row.guestTypeId = r.at(6).toInt();
        row.company = text(r.at(7));
        row.escortName = text(r.at(8));
        // The three card fields are set together or not at all; a visitor without a card keeps
        // Row's defaults.
        if (!r.at(9).isNull()) {
            row.cardId = r.at(9).toInt();
            row.cardNumber = r.at(10).toString().toULongLong();
            row.cardIssuer = text(r.at(12));
        }
        row.licensePlate = text(r.at(11));
        page.rows << row;
        // Each row carries the same total; a result without rows leaves it at 0.
        page.total = r.at(13).toInt();
    }
    return page;
}

// --- the rounds -------------------------------------------------------------------

struct Figures
{
    double ours = 0, baseline = 0;
    int total = 0;
};

// Gives no figures when the fixture does not start. The stages depend on each other: the store
// must run before it can be filled, the clerk must be acting before the caller context is taken,
// and the data must be in before the first timed call.
std::optional<Figures> measure()
{
    // The receptionist reads the visitors and may see card numbers.
    fixtures::ScreenFixture screens({{QStringLiteral("IPublishCardsPage"), 1},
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
    std::printf("seeded %lld visitors in %.0f ms\n", visitors, seedMs);
    sql.forget();
    const auto bundle = screens.bundle();
    const auto context = bundle->authContext()->getCallerContext();
    const auto users = ProgramHarness::facade<common::IUsersAPIService>();
    // The fourth company: its 10,000 visitors are the rows with i % 10 = 3.
    const int company = int(sql.firstId(QStringLiteral("e_visitor_company"))) + 3;

    Figures figures;
    std::vector<double> oursMs, baselineMs;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        Page a, b;
        const double ourMs = bench::elapsedMs([&] { a = ours(*users, context, company); });
        const double theirMs = bench::elapsedMs([&] { b = baseline(sql, company); });
        // Checked in the warm-up round too. The size test is there because two empty pages would
        // compare equal.
        if (a.rows.size() != pageSize || !(a == b)) {
            // Finds the first differing row. If only the totals differ, or one page is the start
            // of the other, the index ends up past the shorter list; value() then gives a default
            // Row, whose missing id is printed as 0.
            int row = 0;
            while (row < a.rows.size() && row < b.rows.size() && a.rows[row] == b.rows[row])
                ++row;
            fail(QStringLiteral("ours gave %1 rows of %2, the baseline %3 of %4; row %5 differs (ids %6, %7)")
                     .arg(a.rows.size())
                     .arg(a.total)
                     .arg(b.rows.size())
                     .arg(b.total)
                     .arg(row)
                     .arg(a.rows.value(row).userId.value_or(0))
                     .arg(b.rows.value(row).userId.value_or(0)));
        }
        if (round == 0)
            continue;
        oursMs.push_back(ourMs);
        baselineMs.push_back(theirMs);
        figures.total = a.total;
    }
    figures.ours = bench::median(oursMs);
    figures.baseline = bench::median(baselineMs);
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: company page (%d visitors) ours %.1f ms, baseline %.1f ms\n", store, f.total, f.ours, f.baseline);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before QApplication, which reads its environment settings while it is constructed.
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    const auto sqlite = bench::measureStoresAsTest(argc, argv, measure, print);
    if (!sqlite)
        return 1;
    // Above 1 the service is the slower side: 12 ms against 10 ms gives 1.20.
    std::printf("ratio visitors_page %.2f\n", sqlite->ours / sqlite->baseline);
    return 0;
}
