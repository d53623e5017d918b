#include "local/LocalFilterCacheAPIService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalFilterCacheAPIService::~LocalFilterCacheAPIService() = default;

TaskPtr LocalFilterCacheAPIService::listenCacheInvalidated(std::shared_ptr<Callback<void>> callback,
                                                           CallerContext context)
{
    return serve<FilterCacheAPIService_ListenCacheInvalidated>(std::move(callback), std::move(context));
}

TaskPtr LocalFilterCacheAPIService::listenCacheChanged(std::shared_ptr<Callback<FilterEntityChanges>> callback,
                                                       CallerContext context)
{
    return serve<FilterCacheAPIService_ListenCacheChanged>(std::move(callback), std::move(context));
}

FunctionPtr<std::shared_ptr<DataSet>> LocalFilterCacheAPIService::getDataForFilterCache(CallerContext context)
{
    return serve<FilterCacheAPIService_GetDataForFilterCache>(std::move(context));
}

} // namespace sarvik::local
