#pragma once

#include "sarvik/common/DefaultBenchmarkAPIServiceAuthorizator.h"

namespace sarvik::backend {

// The benchmark service's rules with the backend's rule for the benchmarks
// that hand back another page's data: the settings page and that page (the
// users page for users and their calendars, the event list, the upload
// history), each at level 1, as the page itself would read them.
class BenchmarkAuthorizator : public common::DefaultBenchmarkAPIServiceAuthorizator
{
public:
    using DefaultBenchmarkAPIServiceAuthorizator::DefaultBenchmarkAPIServiceAuthorizator;

    bool benchmarkUserFiltersWithData(const common::CallerContext& caller) override;
    bool benchmarkQueriedUserFiltersWithData(const common::CallerContext& caller) override;
    bool benchmarkCalendarEntriesWithData(const common::CallerContext& caller) override;
    bool benchmarkLastEventsWithData(const common::CallerContext& caller) override;
    bool benchmarkUploadHistoryWithData(const common::CallerContext& caller) override;

private:
    bool allowWithPage(const common::CallerContext& caller, const QString& pageKey) const;
};

} // namespace sarvik::backend
