#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/BenchmarkAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process benchmarks and stress tests.
class LocalBenchmarkAPIService : public LocalFacade<sarvik::common::IBenchmarkAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalBenchmarkAPIService() override;
};

} // namespace sarvik::local
