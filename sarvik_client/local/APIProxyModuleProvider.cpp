#include "local/APIProxyModuleProvider.h"

#include "local/FacadeBinding.h"
#include "local/LocalBenchmarkAPIService.h"
#include "local/LocalFilterCacheAPIService.h"

namespace sarvik::local {

// One line per API facade, in the order of their interfaces' names.
void APIProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IBenchmarkAPIService, LocalBenchmarkAPIService>(binder);
    bindFacade<common::IFilterCacheAPIService, LocalFilterCacheAPIService>(binder);
}

} // namespace sarvik::local
