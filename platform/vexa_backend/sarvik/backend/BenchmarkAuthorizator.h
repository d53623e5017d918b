#pragma once

#include "sarvik/common/DefaultBenchmarkAPIServiceAuthorizator.h"

namespace sarvik::backend {

// The benchmark service's rules with the backend's rule for the benchmarks
// that hand back another page's rows: the settings page and that page, each
// at level 1, as the page itself would read them.
class BenchmarkAuthorizator : public common::DefaultBenchmarkAPIServiceAuthorizator
{
public:
    using DefaultBenchmarkAPIServiceAuthorizator::DefaultBenchmarkAPIServiceAuthorizator;

    bool benchmarkLastEventsWithData(const common::CallerContext& caller) override;
    bool benchmarkUploadHistoryWithData(const common::CallerContext& caller) override;

private:
    bool allowWithPage(const common::CallerContext& caller, const QString& pageKey) const;
};

} // namespace sarvik::backend
