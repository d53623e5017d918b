/*
 * Runs store reads as tasks, either handing back the data set or dropping it. Each public method
 * picks a read, a bulk one over a fixed selection or the paged one for users, and passes it to
 * withData or withoutData. These run it in the task's body with a callback that reports progress
 * and tells the read whether to go on. Both variants of a benchmark thus do the same reading.
 */
#include "sarvik/backend/BenchmarkCoreService.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

#include <algorithm>

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;
using DataSetPtr = std::shared_ptr<DataSet>;

namespace {

// The paged read takes its relation types from here too, so a relation added here is loaded by
// both ways of reading users.
const BulkDataReader::Selection userFilters{
    {EntityType::User, EntityType::Department, EntityType::AccessGroup},
    {RelationType::DepartmentUserRelation, RelationType::AccessGroupUserRelation},
    EntityQueryMethod::Current};

const BulkDataReader::Selection calendarEntries{{EntityType::UserCalendar, EntityType::UserCalendarEntryAbstract},
                                                {RelationType::UserCalendarEntriesRelation},
                                                EntityQueryMethod::Current};

const BulkDataReader::Selection controllers{{EntityType::ACU}, {}, EntityQueryMethod::Current};

// The callback returns false once cancelling was requested, which tells the read to stop. It holds
// the task by reference, so it must not be kept beyond the task's body.
BulkDataReader::Progress progressOf(qorb::common::AsyncTask& task)
{
    return [&task](int percent) {
        task.reportProgress(percent);
        return !task.isCancelRequested();
    };
}

// The data set gets clones, not the entity objects the store returned.
void addClones(DataSet& data, const QList<std::shared_ptr<db::Entity>>& entities)
{
    const auto clones = StoreEntityService::cloned(entities);
    data.addEntities(DataSet::EntitySet(clones.begin(), clones.end()));
}

DataSetPtr readQueriedUserFilters(StoreEntityService& store, const BulkDataReader::Progress& progress)
{
    // Departments and access groups are loaded whole; only the users are paged, each page with the
    // links of its own ids.
    auto data = std::make_shared<DataSet>();
    for (const auto type : {EntityType::Department, EntityType::AccessGroup})
        addClones(*data, store.getMany(type, common::ConstantPredicate::All, EntityQueryMethod::Current));
    // Paged by key: each page starts after the last id read.
    const int total = store.getCount(EntityType::User, common::ConstantPredicate::All, EntityQueryMethod::Current);
    for (int lastId = 0, read = 0;;) {
        const common::Predicate after(common::Predicate::Greater, db::Entity::Id, lastId);
        const auto users =
            store.getRange(EntityType::User, after, EntityQueryMethod::Current, BenchmarkCoreService::UserPageSize);
        addClones(*data, users);
        QList<int> ids;
        for (const auto& user : users)
            ids << user->getId();
        for (const auto type : userFilters.relations)
            data->addRelations(BulkDataReader::relationsOf(store, type, ids, EntityQueryMethod::Current));
        read += users.size();
        // A page that is not full is the last one. With exactly 1000 users, a third, empty page
        // ends the loop; ids.last() is reached only for a full page, so the list is not empty
        // there.
        const bool more = users.size() == BenchmarkCoreService::UserPageSize;
        if (more)
            lastId = ids.last();
        // With 1200 users the pages report 41, 83 and 100. The cap of 99 keeps 100 for the last
        // page, even when users added since the count push the sum past the total, and the lower
        // bound of 1 avoids dividing by zero. A cancelled read returns the pages gathered so far.
        if (!progress(more ? std::min(99, read * 100 / std::max(1, total)) : 100) || !more)
            return data;
    }
}

// The selection is captured by reference and used when the task runs, so it has to outlive the
// task, as the constants above do; a local selection would dangle.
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

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::withData(Read read)
{
    // The body holds its own share of the store and a copy of the read, so it does not depend on
    // this service still existing when it runs.
    return _taskService->createFunction<DataSetPtr>(
        [store = _store, read](std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> task) {
            task->setResult(read(*store, progressOf(*task)));
        });
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::withoutData(Read read)
{
    // The returned data set is destroyed as soon as the read ends, so the task carries progress
    // and completion but no rows.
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
    return withData(bulk(calendarEntries));
}

std::shared_ptr<qorb::common::AsyncTask> BenchmarkCoreService::benchmarkCalendarEntries()
{
    return withoutData(bulk(calendarEntries));
}

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> BenchmarkCoreService::getDataForStressTestDialog()
{
    // The controller selection names no relations, so the dialog gets the controllers without
    // links.
    return withData(bulk(controllers));
}

} // namespace sarvik::backend
