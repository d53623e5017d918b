#pragma once

#include "sarvik/backend/BenchmarkAPIServiceBase.h"
#include "sarvik/backend/BulkDataReader.h"

#include <functional>
#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Read benchmarks over the store. Each benchmark reads what its "WithData"
// twin returns and drops it; progress comes after each part read, and a
// cancelled run stops at the next part. The last-events and upload-history
// benchmarks and both stress tests answer NotSupported: they need the event
// and upload projections and controllers that do not exist yet. The
// stress-test dialog gets the stored controllers.
class BenchmarkCoreService : public BenchmarkAPIServiceBase
{
public:
    static constexpr int UserPageSize = 500;

    BenchmarkCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<StoreEntityService> store);
    ~BenchmarkCoreService() override;

    // Users, departments and access groups with their links, in bulk.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    benchmarkUserFiltersWithData() override;
    std::shared_ptr<qorb::common::AsyncTask> benchmarkUserFilters() override;
    // The same current data, the users page by page in name order with the
    // links of each page.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    benchmarkQueriedUserFiltersWithData() override;
    std::shared_ptr<qorb::common::AsyncTask> benchmarkQueriedUserFilters() override;
    // The users' current calendar entries with their calendars.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    benchmarkCalendarEntriesWithData() override;
    std::shared_ptr<qorb::common::AsyncTask> benchmarkCalendarEntries() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForStressTestDialog() override;

private:
    using Read = std::function<std::shared_ptr<common::DataSet>(StoreEntityService&, const BulkDataReader::Progress&)>;

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> withData(Read read);
    std::shared_ptr<qorb::common::AsyncTask> withoutData(Read read);

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
