#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/BenchmarkAPIServiceTags.h"

namespace sarvik::local {

// The in-process benchmarks and stress tests.
class LocalBenchmarkAPIService : public LocalFacade<sarvik::common::IBenchmarkAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalBenchmarkAPIService() override;

    FunctionPtr<std::shared_ptr<common::DataSet>> benchmarkUserFiltersWithData() override;
    TaskPtr benchmarkUserFilters() override;
    FunctionPtr<std::shared_ptr<common::DataSet>> benchmarkQueriedUserFiltersWithData() override;
    TaskPtr benchmarkQueriedUserFilters() override;
    FunctionPtr<std::shared_ptr<common::DataSet>> benchmarkCalendarEntriesWithData() override;
    TaskPtr benchmarkCalendarEntries() override;
    FunctionPtr<common::ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>>
    benchmarkLastEventsWithData() override;
    TaskPtr benchmarkLastEvents() override;
    FunctionPtr<common::ProjectionDataResponse<db::UploadLogQuery::getProjectionForUploadLogRow>>
    benchmarkUploadHistoryWithData() override;
    TaskPtr benchmarkUploadHistory() override;
    FunctionPtr<std::shared_ptr<common::DataSet>> getDataForStressTestDialog() override;
    TaskPtr executeGuestStressTest(common::GuestStressTestParameters parameters,
                                   common::CallerContext context) override;
    TaskPtr executeEventStressTest(common::EventStressTestParameters parameters,
                                   common::CallerContext context) override;
};

} // namespace sarvik::local
