#pragma once

#include "sarvik/backend/FilterCacheAPIServiceBase.h"
#include "sarvik/backend/store/BackendClock.h"

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// The data behind the operators' filter lists (BulkDataReader::filterData)
// and the news about it. A session loads the whole set at most once per
// cool-down; afterwards it follows the changes: every committed change of
// those types reaches the change listeners as a FilterEntityChanges of its
// own. Listening registers and finishes at once and lasts until the
// listener's callback is cleaned up.
class FilterCacheCoreService : public FilterCacheAPIServiceBase
{
public:
    static constexpr qint64 CooldownMs = 10000;

    // The clock times the cool-down.
    FilterCacheCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<StoreEntityService> store, BackendClock clock);
    ~FilterCacheCoreService() override;

    std::shared_ptr<qorb::common::AsyncTask> listenCacheInvalidated(std::shared_ptr<common::Callback<void>> callback,
                                                                    common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    listenCacheChanged(std::shared_ptr<common::Callback<common::FilterEntityChanges>> callback,
                       common::CallerContext context) override;
    // Fails with APIException(CooldownActive) when the same session (its
    // token, else its user name) was served less than CooldownMs ago.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForFilterCache(common::CallerContext context) override;

    // Tells every invalidation listener to load the whole set again; for
    // changes that come without their details, such as another database.
    void invalidate();

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
