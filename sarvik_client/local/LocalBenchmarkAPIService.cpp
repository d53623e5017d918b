#include "local/LocalBenchmarkAPIService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalBenchmarkAPIService::~LocalBenchmarkAPIService() = default;

FunctionPtr<std::shared_ptr<DataSet>> LocalBenchmarkAPIService::benchmarkUserFiltersWithData()
{
    return serve<BenchmarkAPIService_BenchmarkUserFiltersWithData>();
}

TaskPtr LocalBenchmarkAPIService::benchmarkUserFilters()
{
    return serve<BenchmarkAPIService_BenchmarkUserFilters>();
}

FunctionPtr<std::shared_ptr<DataSet>> LocalBenchmarkAPIService::benchmarkQueriedUserFiltersWithData()
{
    return serve<BenchmarkAPIService_BenchmarkQueriedUserFiltersWithData>();
}

TaskPtr LocalBenchmarkAPIService::benchmarkQueriedUserFilters()
{
    return serve<BenchmarkAPIService_BenchmarkQueriedUserFilters>();
}

FunctionPtr<std::shared_ptr<DataSet>> LocalBenchmarkAPIService::benchmarkCalendarEntriesWithData()
{
    return serve<BenchmarkAPIService_BenchmarkCalendarEntriesWithData>();
}

TaskPtr LocalBenchmarkAPIService::benchmarkCalendarEntries()
{
    return serve<BenchmarkAPIService_BenchmarkCalendarEntries>();
}

FunctionPtr<ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>>
LocalBenchmarkAPIService::benchmarkLastEventsWithData()
{
    return serve<BenchmarkAPIService_BenchmarkLastEventsWithData>();
}

TaskPtr LocalBenchmarkAPIService::benchmarkLastEvents()
{
    return serve<BenchmarkAPIService_BenchmarkLastEvents>();
}

FunctionPtr<ProjectionDataResponse<db::UploadLogQuery::getProjectionForUploadLogRow>>
LocalBenchmarkAPIService::benchmarkUploadHistoryWithData()
{
    return serve<BenchmarkAPIService_BenchmarkUploadHistoryWithData>();
}

TaskPtr LocalBenchmarkAPIService::benchmarkUploadHistory()
{
    return serve<BenchmarkAPIService_BenchmarkUploadHistory>();
}

FunctionPtr<std::shared_ptr<DataSet>> LocalBenchmarkAPIService::getDataForStressTestDialog()
{
    return serve<BenchmarkAPIService_GetDataForStressTestDialog>();
}

TaskPtr LocalBenchmarkAPIService::executeGuestStressTest(GuestStressTestParameters parameters, CallerContext context)
{
    return serve<BenchmarkAPIService_ExecuteGuestStressTest>(std::move(parameters), std::move(context));
}

TaskPtr LocalBenchmarkAPIService::executeEventStressTest(EventStressTestParameters parameters, CallerContext context)
{
    return serve<BenchmarkAPIService_ExecuteEventStressTest>(std::move(parameters), std::move(context));
}

} // namespace sarvik::local
