#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/FilterCacheAPIServiceTags.h"

namespace sarvik::local {

// The in-process filter cache: the data of the filter lists and the news of their changes.
class LocalFilterCacheAPIService : public LocalFacade<sarvik::common::IFilterCacheAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalFilterCacheAPIService() override;

    TaskPtr listenCacheInvalidated(std::shared_ptr<common::Callback<void>> callback,
                                   common::CallerContext context) override;
    TaskPtr listenCacheChanged(std::shared_ptr<common::Callback<common::FilterEntityChanges>> callback,
                               common::CallerContext context) override;
    FunctionPtr<std::shared_ptr<common::DataSet>> getDataForFilterCache(common::CallerContext context) override;
};

} // namespace sarvik::local
