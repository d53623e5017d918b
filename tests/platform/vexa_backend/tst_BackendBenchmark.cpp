// The read benchmarks: the paged and the bulk read agree, the list
// benchmarks read the newest rows up to their limit, and a cancelled run
// stops.
#include "BackendFixture.h"

#include "sarvik/backend/benchmarks/BenchmarkCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <functional>

using namespace sarvik;
using backend::BenchmarkCoreService;
using DataSetPtr = std::shared_ptr<common::DataSet>;

namespace {

// Gathers the ids as a set, so two reads compare equal whatever order they return rows in, and a
// repeated id counts once. A type the data set does not hold gives an empty set.
QSet<int> idsOf(const DataSetPtr& data, db::EntityType type)
{
    QSet<int> ids;
    for (const auto& entity : data->getEntities().value(type))
        ids << entity->getId();
    return ids;
}

} // namespace

// Each test runs on its own fixture and store: it fills the store, takes a task from the benchmark
// service, attaches a progress handler, and only then hands the task to the fixture's run() or
// result(). The reports thus show how many pages were read as well as what the read returned.
class tst_BackendBenchmark : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagedAndBulkReadsAgree();
    void aRemovalBetweenPagesSkipsNobody();
    void aCancelledRunStops();
    void lastEventsReadTheNewestUpToTheLimit();
    void anEmptyUploadHistoryReadsNoRow();

private:
    // Declared before the service that uses its runtime, so that member destruction, which runs in
    // reverse, also drops the service first.
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<BenchmarkCoreService> benchmarks;
};

void tst_BackendBenchmark::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The service is built from the started runtime's task service and store, so this comes after
    // the fixture's start.
    benchmarks = std::make_unique<BenchmarkCoreService>(fixture->runtime().taskService(), fixture->runtime().store());
}

void tst_BackendBenchmark::cleanup()
{
    // The service goes before the fixture whose task service and store it was given.
    benchmarks.reset();
    fixture.reset();
}

void tst_BackendBenchmark::pagedAndBulkReadsAgree()
{
    auto& store = *fixture->runtime().store();
    auto set = std::make_shared<common::DataSet>();
    auto department = store.create(db::EntityType::Department);
    set->addEntities({department}, common::DataSet::createdTag);
    // More users than one page holds, some of them in the department.
    std::shared_ptr<db::User> ended;
    for (int i = 0; i < BenchmarkCoreService::UserPageSize + 2; ++i) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(QStringLiteral("User %1").arg(i, 4, 10, QLatin1Char('0')));
        set->addEntities({user}, common::DataSet::createdTag);
        // User 1 is the one ended below. It is not a multiple of 100, so it has no department link
        // and its end leaves the link count alone.
        if (i == 1)
            ended = user;
        // Links users 0, 100, 200 and so on. The six links expected below stand for users 0 to
        // 500, so the loop has to make between 501 and 600 users; a page size outside that range
        // changes the count.
        if (i % 100 == 0)
            set->addRelations({common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                                                        department->getId())},
                              common::DataSet::createdTag);
    }
    store.persistDataSet(set);
    // Ended only after the save, since the user must be stored first. Of the page size + 2 users
    // made, page size + 1 stay current.
    store.remove(db::EntityType::User, ended); // in neither read

    const auto task = benchmarks->benchmarkQueriedUserFiltersWithData();
    QList<int> progress;
    task->onProgress([&progress](std::shared_ptr<qorb::common::AsyncTask>, int value) { progress << value; }, false);
    const auto paged = BackendFixture::result(task);
    const auto bulk = BackendFixture::result(benchmarks->benchmarkUserFiltersWithData());

    // One full page and a second page with a single user make two reports, the last of them 100.
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.last(), 100);
    QCOMPARE(idsOf(paged, db::EntityType::User).size(), BenchmarkCoreService::UserPageSize + 1);
    // No access group is made here, so for that type the check is only that both reads find the
    // same ones, possibly none.
    for (const auto type : {db::EntityType::User, db::EntityType::Department, db::EntityType::AccessGroup})
        QCOMPARE(idsOf(paged, type), idsOf(bulk, type));
    const auto links = paged->getRelations().value(db::RelationType::DepartmentUserRelation);
    QCOMPARE(links.size(), 6);
    QCOMPARE(links, bulk->getRelations().value(db::RelationType::DepartmentUserRelation));
}

// Pages follow the last id read, so a user removed from an earlier page does
// not shift a later one past the next page's start.
void tst_BackendBenchmark::aRemovalBetweenPagesSkipsNobody()
{
    const auto All = common::EntityQueryMethod::All;
    auto& store = *fixture->runtime().store();
    auto set = std::make_shared<common::DataSet>();
    // Counting users from one with a page of N, there are N + 2. Once user 1 is gone, a second
    // page found by skipping N rows would start at user N + 2 and miss user N + 1; following the
    // last id read finds both.
    for (int i = 0; i < BenchmarkCoreService::UserPageSize + 2; ++i)
        set->addEntities({store.create(db::EntityType::User)}, common::DataSet::createdTag);
    store.persistDataSet(set);
    const auto task = benchmarks->benchmarkQueriedUserFiltersWithData();
    bool removed = false;
    task->onProgress(
        [&](std::shared_ptr<qorb::common::AsyncTask>, int) {
            // exchange() returns the old flag and sets it, so only the first report, which comes
            // between the pages, removes a user. Later reports change nothing.
            if (!std::exchange(removed, true))
                store.forceRemove(db::EntityType::User, store.getAll(db::EntityType::User, All).first());
        },
        false);
    const auto paged = BackendFixture::result(task);
    QVERIFY(removed);
    // Asked with All, which counts ended rows too. The total falls to page size + 1 because
    // forceRemove leaves no row behind, unlike the remove() used in the test above.
    const auto remaining = store.getIds(db::EntityType::User, common::ConstantPredicate::All, All);
    QCOMPARE(remaining.size(), BenchmarkCoreService::UserPageSize + 1);
    // Only containment is checked: the removed user may be in the result as well, having been read
    // with the first page before it went.
    QVERIFY(idsOf(paged, db::EntityType::User).contains(QSet<int>(remaining.begin(), remaining.end())));
}

void tst_BackendBenchmark::aCancelledRunStops()
{
    // The run is cancelled from within its own first report. A second report would mean that it
    // went on reading after the cancel.
    const auto task = benchmarks->benchmarkUserFilters();
    int reports = 0;
    task->onProgress(
        [&reports](std::shared_ptr<qorb::common::AsyncTask> running, int) {
            ++reports;
            running->cancel();
        },
        false);
    // run() has to return normally for a cancelled task, as the state is read from the task
    // afterwards.
    BackendFixture::run(task);
    QCOMPARE(task->getState(), qorb::common::AsyncTask::Canceled);
    QCOMPARE(reports, 1);
}

void tst_BackendBenchmark::lastEventsReadTheNewestUpToTheLimit()
{
    auto& store = *fixture->runtime().store();
    auto set = std::make_shared<common::DataSet>();
    const QDateTime start = fixture->now().addDays(-1);
    // Fifty rows more than the limit, so that a read that ignored the limit, or took the oldest
    // rows, would show.
    const int stored = BenchmarkCoreService::ListRows + 50;
    for (int i = 0; i < stored; ++i) {
        auto event = std::static_pointer_cast<db::Event>(store.create(db::EntityType::Event));
        event->setCode(db::EventCode::AccessGranted);
        // Event i lies i seconds after the start, so a row's time tells its place in the order of
        // storing.
        event->setTime(start.addSecs(i));
        event->setReceivedTime(start.addSecs(i));
        set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
    }
    store.persistDataSet(set);

    const auto task = benchmarks->benchmarkLastEventsWithData();
    QList<int> progress;
    task->onProgress([&progress](std::shared_ptr<qorb::common::AsyncTask>, int value) { progress << value; }, false);
    const auto rows = BackendFixture::result(task).rows_;
    QCOMPARE(rows.size(), BenchmarkCoreService::ListRows);
    // Newest first: the first row is the last event stored. The last row is event stored -
    // ListRows = 50, so events 0 to 49 are left out.
    QCOMPARE(rows.first().time, start.addSecs(stored - 1));
    QCOMPARE(rows.last().time, start.addSecs(stored - BenchmarkCoreService::ListRows));
    // One report for each page. The division is exact only while the list limit is a multiple of
    // the page size; keep it so when changing either constant.
    QCOMPARE(progress.size(), BenchmarkCoreService::ListRows / BenchmarkCoreService::ListPageSize);
    QCOMPARE(progress.last(), 100);

    // Cancelled after the first page.
    const auto cancelled = benchmarks->benchmarkLastEvents();
    int reports = 0;
    cancelled->onProgress(
        [&reports](std::shared_ptr<qorb::common::AsyncTask> running, int) {
            ++reports;
            running->cancel();
        },
        false);
    BackendFixture::run(cancelled);
    QCOMPARE(cancelled->getState(), qorb::common::AsyncTask::Canceled);
    QCOMPARE(reports, 1);
}

void tst_BackendBenchmark::anEmptyUploadHistoryReadsNoRow()
{
    const auto task = benchmarks->benchmarkUploadHistoryWithData();
    QList<int> progress;
    task->onProgress([&progress](std::shared_ptr<qorb::common::AsyncTask>, int value) { progress << value; }, false);
    // Nothing was uploaded in this test, so the list is empty, yet the run still reports once,
    // with 100, and so ends as complete.
    QCOMPARE(BackendFixture::result(task).rows_.size(), 0);
    QCOMPARE(progress, QList<int>{100});
    // The variant without data is only run to its end; a failure in it would surface here.
    BackendFixture::run(benchmarks->benchmarkUploadHistory());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(tst_BackendBenchmark)
#include "tst_BackendBenchmark.moc"
