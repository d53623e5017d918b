#pragma once

#include "porvane_client_core_export.h"
#include "session/IFilterCacheClientService.h"

namespace sarvik::client::core {

class FilterCacheStore;
struct FilterLoadData;

// One read of the filter cache: copies of the current entities and relations
// that the filter data asks for, filtered by historic state and the user
// condition. A relation is taken only when both its ends are returned.
class PORVANE_CLIENT_CORE_EXPORT FilterCacheReader
{
public:
    using FilterData = IFilterCacheClientService::FilterData;

    // Takes the store's current-manager lock only around each fetch.
    static FilterData read(FilterCacheStore& store, const FilterLoadData& loadData);
};

} // namespace sarvik::client::core
