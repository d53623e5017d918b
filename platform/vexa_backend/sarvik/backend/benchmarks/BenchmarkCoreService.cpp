/*
 * Starts benchmark reads and stress tests as tasks of the task service. A read is a function of
 * the store and a progress callback; withData and withoutData wrap it into a task that returns the
 * data or drops it, so a benchmark's two variants can share one reader. Users are read in bulk or
 * page by page, while events and uploads go through a common paging loop limited by rows and time.
 * Stress tests are handed to StressTestRuns once setStressTests has supplied it; until then the
 * base class answers.
 */
#include "sarvik/backend/benchmarks/BenchmarkCoreService.h"
#include "sarvik/backend/attendance/WorktimeReadScope.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/monitoring/EventListQuery.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/benchmarks/StressTestRuns.h"
#include "sarvik/backend/upload/UploadHistoryQuery.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"

#include <algorithm>

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;
using DataSetPtr = std::shared_ptr<DataSet>;

namespace {

// The selections live as long as the program because bulk() keeps only a reference to them. The
// paged user read takes its relation types from this one too, so a link type added here reaches
// both user benchmarks.
const BulkDataReader::Selection userFilters{
    {EntityType::User, EntityType::Department, EntityType::AccessGroup},
    {RelationType::DepartmentUserRelation, RelationType::AccessGroupUserRelation},
    EntityQueryMethod::Current};

const BulkDataReader::Selection calendarEntries{{EntityType::UserCalendar, EntityType::UserCalendarEntryAbstract},
                                                {RelationType::UserCalendarEntriesRelation},
                                                EntityQueryMethod::Current};

const BulkDataReader::Selection controllers{{EntityType::ACU}, {}, EntityQueryMethod::Current};

// Joins the reader's progress callback to the task: the percentage is reported first, then false
// tells the reader to stop. The callback refers to the task without owning it, so it must not be
// used after the task's body has ended.
BulkDataReader::Progress progressOf(qorb::common::AsyncTask& task)
{
    return [&task](int percent) {
        task.reportProgress(percent);
        return !task.isCancelRequested();
    };
}

// The data set is given clones, not the entities the store handed out.
void addClones(DataSet& data, const QList<std::shared_ptr<db::Entity>>& entities)
{
    const auto clones = StoreEntityService::cloned(entities);
    data.addEntities(DataSet::EntitySet(clones.begin(), clones.end()));
}

DataSetPtr readQueriedUserFilters(StoreEntityService& store, const BulkDataReader::Progress& progress)
{
    auto data = std::make_shared<DataSet>();
    for (const auto type : {EntityType::Department, EntityType::AccessGroup})
        addClones(*data, store.getMany(type, common::ConstantPredicate::All, EntityQueryMethod::Current));
    // Paged by key: each page starts after the last id read.
    const int total = store.getCount(EntityType::User, common::ConstantPredicate::All, EntityQueryMethod::Current);
    // Starting after id 0 takes ids to be positive. With 1200 users the pages hold 500, 500 and
    // 200, and the short one ends the loop. With exactly 1000 a third, empty page is needed to
    // learn that the list has ended.
    for (int lastId = 0, read = 0;;) {
        const common::Predicate after(common::Predicate::Greater, db::Entity::Id, lastId);
        const auto users =
            store.getRange(EntityType::User, after, EntityQueryMethod::Current, BenchmarkCoreService::UserPageSize);
        addClones(*data, users);
        QList<int> ids;
        for (const auto& user : users)
            ids << user->getId();
        // Links are read for this page's users only, so users and their links arrive together and
        // a cancelled run leaves no page without its links.
        for (const auto type : userFilters.relations)
            data->addRelations(BulkDataReader::relationsOf(store, type, ids, EntityQueryMethod::Current));
        read += users.size();
        const bool more = users.size() == BenchmarkCoreService::UserPageSize;
        // A full page is never empty, so last() has an element to return.
        if (more)
            lastId = ids.last();
        // Progress stands before the test of more, so that the last page still reports 100. For
        // 1200 users the reports are 41, 83 and 100. The cap of 99 keeps 100 for the end, even if
        // users were added after the count, and max(1, total) avoids dividing by zero. On cancel
        // the data read so far is returned.
        if (!progress(more ? std::min(99, read * 100 / std::max(1, total)) : 100) || !more)
            return data;
    }
}

// Page after page of a list, newest first, as its page reads it, until the
// rows, the time or the list run out; cancelled at the next page.
template <typename Row>
QList<Row> readList(StoreEntityService& store, qorb::common::AsyncTask& task,
                    const std::function<QList<Row>(int limit, int offset)>& page)
{
    QList<Row> rows;
    // The time limit is tested only after a page has been read, so at least one page is read
    // however slow the store is.
    const QDateTime end = store.now().addMSecs(BenchmarkCoreService::ListMs);
    while (rows.size() < BenchmarkCoreService::ListRows) {
        // The rows already held serve as the offset of the next page, and the limit shrinks so
        // that the result cannot be asked to exceed ListRows.
        const QList<Row> read = page(
            std::min(BenchmarkCoreService::ListPageSize, BenchmarkCoreService::ListRows - rows.size()), rows.size());
        rows << read;
        // A page shorter than ListPageSize means the list has run out. After 3000 rows with time
        // left the task reports 30; when the list or the time ends it jumps to 100.
        const bool more = read.size() == BenchmarkCoreService::ListPageSize && store.now() < end;
        task.reportProgress(more ? rows.size() * 100 / BenchmarkCoreService::ListRows : 100);
        if (!more || task.isCancelRequested())
            break;
    }
    return rows;
}

QList<EventListQuery::Row> lastEvents(StoreEntityService& store, qorb::common::AsyncTask& task)
{
    return readList<EventListQuery::Row>(store, task, [&store](int limit, int offset) {
        common::EventFilterData filter;
        filter.page = qMakePair(limit, offset);
        return EventListQuery(store).newest(filter, {});
    });
}

QList<UploadHistoryQuery::Row> uploadHistory(StoreEntityService& store, qorb::common::AsyncTask& task)
{
    // No filter data is read, so no viewer is needed.
    return readList<UploadHistoryQuery::Row>(store, task, [&store](int limit, int offset) {
        return UploadHistoryQuery(store, nullptr).read({}, qMakePair(limit, offset), {}, false).rows_;
    });
}

// Turns a selection into a reader for withData or withoutData. The selection is captured by
// reference and read later, when the task runs, so pass one of the constants above and never a
// local or a temporary.
auto bulk(const BulkDataReader::Selection& selection)
{
    return [&selection](StoreEntityService& store, const BulkDataReader::Progress& progress) {
        return BulkDataReader::read(store, selection, progress);
    };
}

} // namespace

BenchmarkCoreService::BenchmarkCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<StoreEntityService> store)
    : BenchmarkAPIServiceBase(std::move(taskService)), _store(std::move(store))
{
}

BenchmarkCoreService::~BenchmarkCoreService() = default;

// The task holds its own shared pointer to the store, so the store stays alive until the read is
// over. After a cancel the result is still set, with whatever the reader had gathered.
std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::withData(Read read)
{
    return _taskService->createFunction<DataSetPtr>(
        [store = _store, read](std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> task) {
            task->setResult(read(*store, progressOf(*task)));
        });
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::withoutData(Read read)
{
    return _taskService->createTask(
        [store = _store, read](std::shared_ptr<qorb::common::AsyncTask> task) { read(*store, progressOf(*task)); });
}

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::benchmarkUserFiltersWithData()
{
    return withData(bulk(userFilters));
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::benchmarkUserFilters()
{
    return withoutData(bulk(userFilters));
}

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::benchmarkQueriedUserFiltersWithData()
{
    return withData(readQueriedUserFilters);
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::benchmarkQueriedUserFilters()
{
    return withoutData(readQueriedUserFilters);
}

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::benchmarkCalendarEntriesWithData()
{
    // The calendars pass through WorktimeReadScope before they are handed out. The variant without
    // data leaves that step out, since nothing of what it reads reaches the caller.
    return withData([](StoreEntityService& store, const BulkDataReader::Progress& progress) {
        auto data = BulkDataReader::read(store, calendarEntries, progress);
        WorktimeReadScope::limitCalendars(store, *data);
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::benchmarkCalendarEntries()
{
    return withoutData(bulk(calendarEntries));
}

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::getDataForStressTestDialog()
{
    return withData(bulk(controllers));
}

std::shared_ptr<qorb::common::AsyncFunction<EventListQuery::Response>>
BenchmarkCoreService::benchmarkLastEventsWithData()
{
    return _taskService->createFunction<EventListQuery::Response>(
        [store = _store](std::shared_ptr<qorb::common::AsyncFunction<EventListQuery::Response>> task) {
            EventListQuery::Response response;
            response.rows_ = lastEvents(*store, *task);
            // The count is that of the rows read, at most ListRows, and not the length of the
            // whole event list. The data set is empty but not null.
            response.totalCount_ = response.rows_.size();
            response.dataSet_ = std::make_shared<DataSet>();
            task->setResult(response);
        });
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::benchmarkLastEvents()
{
    return _taskService->createTask(
        [store = _store](std::shared_ptr<qorb::common::AsyncTask> task) { lastEvents(*store, *task); });
}

std::shared_ptr<qorb::common::AsyncFunction<UploadHistoryQuery::Response>>
BenchmarkCoreService::benchmarkUploadHistoryWithData()
{
    return _taskService->createFunction<UploadHistoryQuery::Response>(
        [store = _store](std::shared_ptr<qorb::common::AsyncFunction<UploadHistoryQuery::Response>> task) {
            UploadHistoryQuery::Response response;
            response.rows_ = uploadHistory(*store, *task);
            // As with the events, this counts the rows read here and not the whole upload history.
            response.totalCount_ = response.rows_.size();
            response.dataSet_ = std::make_shared<DataSet>();
            task->setResult(response);
        });
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::benchmarkUploadHistory()
{
    return _taskService->createTask(
        [store = _store](std::shared_ptr<qorb::common::AsyncTask> task) { uploadHistory(*store, *task); });
}

// -- stress tests --
void BenchmarkCoreService::setStressTests(std::shared_ptr<StressTestRuns> runs,
                                          common::AuthorizationChecker::SessionLookup sessions)
{
    // The runs decide whether the execute methods use StressTestRuns or the base class, and the
    // sessions name the operator. Both are looked at when a test is started or run, not when the
    // service is built.
    _stress = std::move(runs);
    _sessions = std::move(sessions);
}

QString BenchmarkCoreService::operatorNameOf(const common::CallerContext& context) const
{
    // A lookup that was never set is treated like a missing session, so the caller is refused and
    // no empty name gets through.
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return *userName;
}

int BenchmarkCoreService::operatorIdOf(const common::CallerContext& context) const
{
    const auto admin = OperatorStore(_store).findByName(operatorNameOf(context));
    // A session whose name matches no stored operator gives id 0, not an error.
    return admin ? admin->getId() : 0;
}

std::shared_ptr<qorb::common::AsyncTask>
BenchmarkCoreService::executeGuestStressTest(common::GuestStressTestParameters parameters,
                                             common::CallerContext context)
{
    if (!_stress)
        return BenchmarkAPIServiceBase::executeGuestStressTest(parameters, context);
    // The operator is looked up inside the task, so a missing session fails the task and not this
    // call.
    return _taskService->createTask([this, parameters, context](std::shared_ptr<qorb::common::AsyncTask> task) {
        _stress->runGuests(parameters, operatorIdOf(context), operatorNameOf(context), *task);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
BenchmarkCoreService::executeEventStressTest(common::EventStressTestParameters parameters,
                                             common::CallerContext context)
{
    if (!_stress)
        return BenchmarkAPIServiceBase::executeEventStressTest(parameters, context);
    // The number is taken when the request arrives, not when its task starts. A request to stop is
    // compared with runs by this number, so the order of asking counts even if the tasks start in
    // another order.
    const quint64 asked = _stress->askForEvents();
    return _taskService->createTask([this, parameters, asked, context](std::shared_ptr<qorb::common::AsyncTask> task) {
        _stress->runEvents(parameters, asked, operatorNameOf(context), *task);
    });
}

} // namespace sarvik::backend
