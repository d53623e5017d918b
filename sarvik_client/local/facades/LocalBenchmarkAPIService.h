#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/BenchmarkAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::BenchmarkAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IBenchmarkAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IBenchmarkAPIService>;

// The in-process benchmarks and stress tests.
class LocalBenchmarkAPIService : public LocalFacade<sarvik::common::IBenchmarkAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalBenchmarkAPIService() override;
};

} // namespace sarvik::local
