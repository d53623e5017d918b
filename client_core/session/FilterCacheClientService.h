#pragma once

#include "porvane_client_core_export.h"
#include "session/IFilterCacheClientService.h"

#include "sarvik/common/CallbackHolder.h"

#include "qorb/common/TaskManager.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <memory>

class QTimer;

namespace sarvik::common {
class ICallback;
class IFilterCacheAPIService;
struct FilterEntityChanges;
} // namespace sarvik::common

namespace sarvik::client::core {

class FilterCacheListeners;
class FilterCacheStore;
class IAuthContext;

// The session's filter cache over the backend's filter-cache service: one
// full load, then the backend's changes and invalidations. A load that the
// backend refuses for its cool-down is retried, forced, once the cool-down
// has passed; other load requests are dropped meanwhile, and while a load
// runs.
class PORVANE_CLIENT_CORE_EXPORT FilterCacheClientService
    : public QObject,
      public IFilterCacheClientService,
      public qorb::common::TaskManager<qorb::common::CancellableOnly>,
      public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    static constexpr int ApiCooldownInMs = 10000;

    FilterCacheClientService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<sarvik::common::IFilterCacheAPIService> apiService,
                             std::shared_ptr<IAuthContext> authContext);
    ~FilterCacheClientService() override;

    void initialize() override;
    std::shared_ptr<qorb::common::AsyncFunction<FilterData>>
    loadDataToEntityManager(const FilterLoadData& loadData) override;
    std::shared_ptr<qorb::common::AsyncTask>
    listenChangeCallback(std::shared_ptr<sarvik::common::Callback<void>> callback,
                         const FilterLoadData& loadData) override;

private:
    // Lets the stream handlers and continuations reach the service while it
    // lives; the destructor waits for one that is using it.
    struct Guard;

    void loadFilters(bool force);
    void fetch();
    void startLoadTimerAfterCooldown();
    void onCooldownEnded();
    void startChangeTask();

    std::shared_ptr<sarvik::common::IFilterCacheAPIService> apiService;
    std::shared_ptr<IAuthContext> authContext;
    std::shared_ptr<FilterCacheStore> store;
    std::shared_ptr<FilterCacheListeners> listeners;
    // The backend asked to wait before loading again.
    std::atomic<bool> cooldownActive{false};
    // The two subscriptions, invalidation first.
    QList<std::shared_ptr<sarvik::common::ICallback>> serviceCallbacks;
    // Main thread only.
    QTimer* cooldownTimer = nullptr;
    std::shared_ptr<Guard> guard;
};

} // namespace sarvik::client::core
