#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/FilterCacheAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::FilterCacheAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IFilterCacheAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IFilterCacheAPIService>;

// The in-process filter cache: the data of the filter lists and the news of their changes.
class LocalFilterCacheAPIService : public LocalFacade<sarvik::common::IFilterCacheAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalFilterCacheAPIService() override;
};

} // namespace sarvik::local
