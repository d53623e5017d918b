// The upload service against hand-written SQL, on the store's own database.
// Pending changes: see PendingCase.h.
// History page: 1,000,000 upload transactions of one controller and 100,000
// of another, ten to a log, the logs shared by two operators. Ours: the
// upload service's facade asked for the first 500 rows of the first
// controller, newest first, as the upload history page asks; the baseline:
// one statement for the same window and its count. Both must give the same
// rows. The ratios come from SQLite; with a PostgreSQL test server
// configured, its figures are printed first.
#include "BenchStores.h"
#include "BenchTiming.h"
#include "PendingCase.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/UploadLogQuery.h"

#include <QApplication>
#include <QDateTime>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace sarvik;

namespace {

// Both counts are multiples of perLog, so no log mixes the two controllers: transaction 999,999
// falls in log 99,999 and transaction 1,000,000 opens log 100,000. Keep that when changing the
// sizes.
constexpr qint64 shownTransactions = 1000000; // of the controller the page shows
constexpr qint64 otherTransactions = 100000;
constexpr qint64 perLog = 10;
constexpr int pageRows = 500;
constexpr int rounds = 5;
// Milliseconds in UTC, so the seeded start times are the same in whatever time zone the benchmark
// runs.
const qint64 baseMs = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();

// Ends the process on the spot: std::exit does not unwind the stack, so destructors of local
// objects, the screen fixture's among them, do not run. Sql also hands this function to StoreSql.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "upload_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

// Times are medians in milliseconds. rows is the size of the window shown, total the count of all
// transactions that match, so 500 and 1,000,000 here.
struct Figures
{
    double ours = 0, baseline = 0;
    int rows = 0;
    int total = 0;
};

// Two controllers and an operator through the store; returns their ids.
QList<qint64> storeOwners(backend::StoreEntityService& store)
{
    // The order of made is the order of the returned ids, and callers index it: 0 is the
    // controller shown, 1 the other one, 2 the operator.
    auto set = std::make_shared<common::DataSet>();
    QList<std::shared_ptr<db::Entity>> made;
    for (const QString& name : {QStringLiteral("Shown controller"), QStringLiteral("Other controller")}) {
        auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
        acu->setName(name);
        // Gives "SHOWN" and "OTHER"; names that share their first five letters would share a
        // serial.
        acu->setSerial(name.left(5).toUpper());
        made << acu;
    }
    auto admin = std::static_pointer_cast<db::Administrator>(store.create(db::EntityType::Administrator));
    admin->setUsername(QStringLiteral("uploader"));
    made << admin;
    for (const auto& entity : made)
        set->addEntities({entity}, common::DataSet::createdTag);
    store.persistDataSet(set);
    QList<qint64> ids;
    for (const auto& entity : made)
        ids << entity->getId();
    return ids;
}

// Transaction i: started a minute after i - 1, every tenth of a controller's
// with a message; the first million go to the shown controller.
void fillHistory(Sql& sql, const QList<qint64>& owners)
{
    const qint64 all = shownTransactions + otherTransactions;
    // One database transaction around the whole seeding spares a commit for each insert.
    sql.run(QStringLiteral("BEGIN"));
    // Starts are a minute apart and so unique, which leaves one possible order when sorting by
    // start alone. Each transaction ends 30 seconds after its start.
    sql.series(all, "INSERT INTO e_upload_transaction (entity_type, started, finished, message)",
               QStringLiteral("SELECT 62, %1 + i * 60000, %1 + i * 60000 + 30000, CASE WHEN i % 10 = 3 THEN 'Timeout' "
                              "ELSE '' END")
                   .arg(baseMs));
    sql.series(all / perLog, "INSERT INTO e_upload_log (entity_type, method, status)", "SELECT 61, i % 3, 2");
    // Read once the rows are in. The relations below compute ids as first id + i, so they hold
    // only if each table's new ids run on without gaps.
    const qint64 transaction = sql.firstId("e_upload_transaction"), log = sql.firstId("e_upload_log");
    // Starts grow with i, so the other controller owns the newest 100,000 transactions. A query
    // that walks by start, newest first, must pass all of them before it meets the first row of
    // the shown controller, i = 999,999.
    sql.series(all, "INSERT INTO r_upload_transaction_acu_relation (first_id, second_id, historic_valid_from)",
               QStringLiteral("SELECT %1 + i, CASE WHEN i < %2 THEN %3 ELSE %4 END, %5 + i * 60000")
                   .arg(transaction)
                   .arg(shownTransactions)
                   .arg(owners[0])
                   .arg(owners[1])
                   .arg(baseMs));
    // Integer division groups the transactions: i = 0 to 9 go to the first log, i = 25 to the
    // third.
    sql.series(all, "INSERT INTO r_upload_log_transactions_relation (first_id, second_id)",
               QStringLiteral("SELECT %1 + i / %2, %3 + i").arg(log).arg(perLog).arg(transaction));
    // One operator for each log and one log for each transaction: the baseline's joins then give
    // one row per transaction, and its count is not inflated.
    sql.series(all / perLog, "INSERT INTO r_upload_log_administrator_relation (first_id, second_id)",
               QStringLiteral("SELECT %1 + i, %2").arg(log).arg(owners[2]));
    sql.run(QStringLiteral("COMMIT"));
}

// What both sides must agree on: id, start, message, controller, operator.
using Shown = std::vector<QVariantList>;

// Builds the same column order and value types as baselineHistory, so the two lists can be
// compared directly. A missing message becomes a null QString, which equals an empty one. The
// start has no fallback and must be set.
Shown shownOf(const QList<db::UploadLogQuery::getProjectionForUploadLogRow>& rows)
{
    Shown shown;
    for (const auto& row : rows)
        shown.push_back({qint64(row.uploadTransactionId.value_or(0)), row.transactionStarted->toMSecsSinceEpoch(),
                         row.transactionMessage.value_or(QString()), row.acuName.value_or(QString()),
                         row.adminUsername.value_or(QString())});
    return shown;
}

int oursHistory(common::IUploadAPIService& service, const common::CallerContext& context, qint64 acu, Shown& shown)
{
    using Ordering = db::UploadLogQuery::getProjectionForUploadLogOrdering;
    const auto task = service.getDataForUploadHistoryPage(QDateTime(), QDateTime(), {}, {int(acu)}, {}, context,
                                                          QPair<int, int>(pageRows, 0),
                                                          {Ordering::uploadlog_transactions_started_Descending}, false);
    // The result is read only after both checks; a failed call ends the run rather than being
    // timed as a quick one.
    const QString failure = ProgramHarness::failureOf(task);
    if (!failure.isEmpty() || !task->hasResult)
        fail(QStringLiteral("the upload service failed: ") + failure);
    shown = shownOf(task->result.rows_);
    return task->result.totalCount_;
}

// The window and its count in one statement.
int baselineHistory(Sql& sql, qint64 acu, Shown& shown)
{
    // COUNT(*) OVER () is worked out before LIMIT cuts the rows, so each of the 500 rows carries
    // the full 1,000,000. The LEFT JOINs would keep a transaction that has no log or operator.
    const auto rows =
        sql.run(QStringLiteral("SELECT t.id, t.started, t.message, a.name, o.username, COUNT(*) OVER () "
                               "FROM e_upload_transaction t "
                               "JOIN r_upload_transaction_acu_relation ta ON ta.first_id = t.id AND ta.second_id = ? "
                               "JOIN e_acu a ON a.id = ta.second_id "
                               "LEFT JOIN r_upload_log_transactions_relation lt ON lt.second_id = t.id "
                               "LEFT JOIN r_upload_log_administrator_relation la ON la.first_id = lt.first_id "
                               "LEFT JOIN e_administrator o ON o.id = la.second_id "
                               "ORDER BY t.started DESC, t.id DESC LIMIT %1")
                    .arg(pageRows),
                {acu});
    // The caller passes the same list in each round; without this the rows would pile up.
    shown.clear();
    int total = 0;
    for (const QVariantList& row : rows) {
        shown.push_back({row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toString(), row.at(3).toString(),
                         row.at(4).toString()});
        // Every row repeats the same count, so the last one read serves; with no rows the total
        // stays 0.
        total = row.at(5).toInt();
    }
    return total;
}

// Returns nothing when the screens did not start; a mismatch or a failed call ends the process
// instead.
std::optional<Figures> measureHistory()
{
    fixtures::ScreenFixture screens({{common::Privilege::of<common::IUploadHistoryPage>().getKey(), 1}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    // Comes before getCallerContext below, so the context is taken while the clerk is the acting
    // user.
    screens.actAs(screens.clerk);
    const auto data = bench::connectionOf(screens.store());
    Sql sql(screens.store(), data);
    const QList<qint64> owners = storeOwners(screens.store());
    // Seeding is timed for information only and stays out of the figures. The statistics are
    // gathered after the inserts, so that they describe the full tables.
    const double seedMs = bench::elapsedMs([&] {
        fillHistory(sql, owners);
        sql.analyze();
    });
    std::printf("seeded %lld upload transactions in %.0f ms\n", shownTransactions + otherTransactions, seedMs);
    sql.forget();
    const auto context = screens.bundle()->authContext()->getCallerContext();
    const auto service = ProgramHarness::facade<common::IUploadAPIService>();

    Figures figures;
    // Filled by the two timed lambdas and read by the check, all by reference.
    Shown mine, theirs;
    int ourTotal = 0, theirTotal = 0;
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { ourTotal = oursHistory(*service, context, owners[0], mine); },
        [&] { theirTotal = baselineHistory(sql, owners[0], theirs); },
        [&] {
            // Equality alone would accept two empty lists, or two sides wrong in the same way: if
            // both ignored the controller, both would count 1,100,000. Hence the tests for
            // emptiness and against shownTransactions.
            if (mine.empty() || mine != theirs || ourTotal != theirTotal || ourTotal != shownTransactions)
                fail(QStringLiteral("ours showed %1 of %2 rows, the baseline %3 of %4")
                         .arg(mine.size())
                         .arg(ourTotal)
                         .arg(theirs.size())
                         .arg(theirTotal));
            figures.rows = int(mine.size());
            figures.total = ourTotal;
        });
    figures.ours = medians.ours;
    figures.baseline = medians.baseline;
    screens.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: upload history page (%d of %d rows) ours %.1f ms, baseline %.1f ms\n", store, f.rows, f.total,
                f.ours, f.baseline);
}

} // namespace

// QtTest runs the private slots in the order they are declared, so pending changes are measured
// first. The results are kept in public members because main prints them after qExec returns.
class UploadBench : public QObject
{
    Q_OBJECT

public:
    std::optional<Figures> history;
    std::optional<double> pending;

private slots:
    void pendingChanges()
    {
        // An empty result fails the test here, which makes qExec return nonzero.
        pending = upload_bench::runPendingCase();
        QVERIFY(pending);
    }
    void historyPage()
    {
        history = bench::measureStores(measureHistory, print);
        QVERIFY(history);
    }
};

int main(int argc, char** argv)
{
    // Must stay ahead of QApplication, which reads environment settings while it is constructed.
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    UploadBench bench;
    // The optionals are tested as well as the exit code: naming a single test function on the
    // command line gives 0 failures but leaves the other result empty, and it is dereferenced
    // below.
    if (QTest::qExec(&bench, argc, argv) != 0 || !bench.history || !bench.pending)
        return 1;
    // runPendingCase already returns a ratio, while the history figures are divided here. Above 1
    // means ours is slower: 30 ms against 20 ms prints 1.50.
    std::printf("ratio upload_pending %.2f\n", *bench.pending);
    std::printf("ratio upload_history_page %.2f\n", bench.history->ours / bench.history->baseline);
    return 0;
}

#include "upload_bench.moc"
