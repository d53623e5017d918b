#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/FilterCacheAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process filter cache: the data of the filter lists and the news of their changes.
class LocalFilterCacheAPIService : public LocalFacade<sarvik::common::IFilterCacheAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalFilterCacheAPIService() override;
};

} // namespace sarvik::local
