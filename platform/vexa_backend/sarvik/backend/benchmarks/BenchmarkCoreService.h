#pragma once

#include "sarvik/backend/BenchmarkAPIServiceBase.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <functional>
#include <memory>

namespace sarvik::backend {

class StoreEntityService;
class StressTestRuns;

// Read benchmarks over the store. Each benchmark reads what its "WithData"
// twin returns and drops it; progress comes after each part read, and a
// cancelled run stops at the next part. The last-events and upload-history
// benchmarks read the event list's and the upload history's pages, newest
// first, up to ListRows rows or ListMs on the store's clock. The stress-test
// dialog gets the stored controllers; the stress tests run in StressTestRuns.
class BenchmarkCoreService : public BenchmarkAPIServiceBase
{
public:
    static constexpr int UserPageSize = 500;
    static constexpr int ListPageSize = 1000;
    static constexpr int ListRows = 10000;
    static constexpr qint64 ListMs = 30 * 1000;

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
    std::shared_ptr<qorb::common::AsyncFunction<
        common::ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>>>
    benchmarkLastEventsWithData() override;
    std::shared_ptr<qorb::common::AsyncTask> benchmarkLastEvents() override;
    std::shared_ptr<
        qorb::common::AsyncFunction<common::ProjectionDataResponse<db::UploadLogQuery::getProjectionForUploadLogRow>>>
    benchmarkUploadHistoryWithData() override;
    std::shared_ptr<qorb::common::AsyncTask> benchmarkUploadHistory() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForStressTestDialog() override;

    // -- stress tests --
    void setStressTests(std::shared_ptr<StressTestRuns> runs, common::AuthorizationChecker::SessionLookup sessions);
    std::shared_ptr<qorb::common::AsyncTask> executeGuestStressTest(common::GuestStressTestParameters parameters,
                                                                    common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> executeEventStressTest(common::EventStressTestParameters parameters,
                                                                    common::CallerContext context) override;

private:
    using Read = std::function<std::shared_ptr<common::DataSet>(StoreEntityService&, const BulkDataReader::Progress&)>;

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> withData(Read read);
    std::shared_ptr<qorb::common::AsyncTask> withoutData(Read read);

    // The session's operator; AccessDeniedException without a session.
    QString operatorNameOf(const common::CallerContext& context) const;
    int operatorIdOf(const common::CallerContext& context) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StressTestRuns> _stress;
    common::AuthorizationChecker::SessionLookup _sessions;
};

} // namespace sarvik::backend
