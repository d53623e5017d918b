#include "session/FilterCacheClientService.h"

#include "session/FilterCacheListeners.h"
#include "session/FilterCacheReader.h"
#include "session/FilterCacheStore.h"
#include "session/FilterLoadData.h"
#include "session/IAuthContext.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IFilterCacheAPIService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QTimer>
#include <QUuid>

#include <mutex>
#include <utility>

namespace sarvik::client::core {

using qorb::common::AsyncFunction;
using qorb::common::AsyncTask;

struct FilterCacheClientService::Guard
{
    template <typename F>
    void run(F&& f)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (service)
            f(*service);
    }

    std::mutex mutex;
    FilterCacheClientService* service = nullptr;
};

FilterCacheClientService::FilterCacheClientService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                   std::shared_ptr<common::IFilterCacheAPIService> apiService,
                                                   std::shared_ptr<IAuthContext> authContext)
    : TaskManager(std::move(taskService)), CallbackHolder(false), apiService(std::move(apiService)),
      authContext(std::move(authContext)), store(std::make_shared<FilterCacheStore>()),
      listeners(std::make_shared<FilterCacheListeners>()), guard(std::make_shared<Guard>())
{
    guard->service = this;
}

FilterCacheClientService::~FilterCacheClientService()
{
    {
        std::lock_guard<std::mutex> lock(guard->mutex);
        guard->service = nullptr;
    }
    cancelAll();
}

void FilterCacheClientService::initialize()
{
    // The load is fetched once the subscriptions stand, so that no change
    // falls between its data and the change stream; reads wait meanwhile.
    const bool load = !cooldownActive && store->startLoading();
    const auto self = guard;
    const auto cacheListeners = listeners;
    const auto cacheStore = store;
    const auto invalidated = common::Callback<void>::create(
        this,
        [self, cacheListeners] {
            self->run([](FilterCacheClientService& service) { service.loadFilters(false); });
            cacheListeners->callAll();
        },
        nullptr, QUuid::createUuid());
    const auto changed = common::Callback<common::FilterEntityChanges>::create(
        this,
        [self, cacheStore](common::FilterEntityChanges change) {
            cacheStore->enqueue(std::move(change));
            self->run([](FilterCacheClientService& service) { service.startChangeTask(); });
        },
        nullptr, QUuid::createUuid());
    // A second call replaces the subscriptions rather than doubling them.
    for (const auto& replaced : std::exchange(serviceCallbacks, {invalidated, changed}))
        replaced->doCleanup();
    const auto context = authContext->getCallerContext();
    const auto subscriptions = getTaskService()->createSequence(
        {apiService->listenCacheInvalidated(invalidated, context), apiService->listenCacheChanged(changed, context)});
    if (load) {
        subscriptions->onEnded(
            [self, cacheStore](std::shared_ptr<AsyncTask>, bool) {
                bool fetching = false;
                self->run([&fetching](FilterCacheClientService& service) {
                    service.fetch();
                    fetching = true;
                });
                if (!fetching)
                    cacheStore->finishLoading(false);
            },
            false);
    }
    subscriptions->runManaged(this);
}

std::shared_ptr<AsyncFunction<IFilterCacheClientService::FilterData>>
FilterCacheClientService::loadDataToEntityManager(const FilterLoadData& loadData)
{
    // The task keeps the store: it may run after the session has ended.
    return getTaskService()->createFunction<FilterData>(
        [cacheStore = store, loadData](std::shared_ptr<AsyncFunction<FilterData>> task) {
            cacheStore->waitForInitialization();
            cacheStore->beginRead();
            FilterData data;
            try {
                data = FilterCacheReader::read(*cacheStore, loadData);
            } catch (...) {
                cacheStore->endRead();
                throw;
            }
            cacheStore->endRead();
            task->setResult(std::move(data));
        });
}

std::shared_ptr<AsyncTask>
FilterCacheClientService::listenChangeCallback(std::shared_ptr<common::Callback<void>> callback,
                                               const FilterLoadData& loadData)
{
    return getTaskService()->createTask(
        [cacheListeners = listeners, callback = std::move(callback), loadData](std::shared_ptr<AsyncTask>) {
            FilterCacheListeners::listen(cacheListeners, callback, loadData);
        });
}

void FilterCacheClientService::loadFilters(bool force)
{
    if ((!force && cooldownActive) || !store->startLoading())
        return;
    fetch();
}

// Asks for the whole data set of the load that has started.
void FilterCacheClientService::fetch()
{
    std::shared_ptr<AsyncFunction<std::shared_ptr<common::DataSet>>> task;
    try {
        task = apiService->getDataForFilterCache(authContext->getCallerContext());
    } catch (...) {
        store->finishLoading(false);
        throw;
    }
    // Off the main thread, so that a read waiting there is woken.
    task->onFinished([cacheStore = store](std::shared_ptr<common::DataSet> dataSet) { cacheStore->load(dataSet); },
                     false);
    task->onEnded([cacheStore = store](std::shared_ptr<AsyncTask>, bool loaded) { cacheStore->finishLoading(loaded); },
                  false);
    task->onFailed(
        [self = guard](std::shared_ptr<AsyncTask> failed) {
            const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
            if (error && error->first == common::APIException::CooldownActive.first)
                self->run([](FilterCacheClientService& service) { service.startLoadTimerAfterCooldown(); });
        },
        true);
    task->runManaged(this);
}

void FilterCacheClientService::startLoadTimerAfterCooldown()
{
    if (cooldownTimer)
        return;
    cooldownActive = true;
    cooldownTimer = new QTimer(this);
    cooldownTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early, and the backend refuses a
    // load asked a moment before its cool-down ends.
    cooldownTimer->setTimerType(Qt::PreciseTimer);
    cooldownTimer->setInterval(ApiCooldownInMs);
    connect(cooldownTimer, &QTimer::timeout, this, &FilterCacheClientService::onCooldownEnded);
    cooldownTimer->start();
}

void FilterCacheClientService::onCooldownEnded()
{
    // Cleared first: a refusal of this load may arrive before the call
    // returns, and must start a new cool-down.
    cooldownActive = false;
    cooldownTimer->deleteLater();
    cooldownTimer = nullptr;
    loadFilters(true);
}

// Applies whatever has been queued by then; a failed change reloads the cache.
void FilterCacheClientService::startChangeTask()
{
    const auto task =
        getTaskService()->createTask([cacheStore = store, cacheListeners = listeners](std::shared_ptr<AsyncTask>) {
            std::exception_ptr failure;
            cacheListeners->notify(cacheStore->applyQueued(failure));
            if (failure)
                std::rethrow_exception(failure);
        });
    task->onFailed(
        [self = guard](std::shared_ptr<AsyncTask>) {
            self->run([](FilterCacheClientService& service) { service.loadFilters(false); });
        },
        true);
    task->runManaged(this);
}

} // namespace sarvik::client::core
