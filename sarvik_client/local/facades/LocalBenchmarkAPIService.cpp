#include "local/facades/LocalBenchmarkAPIService.h"

namespace sarvik::local {

LocalBenchmarkAPIService::~LocalBenchmarkAPIService() = default;

} // namespace sarvik::local
