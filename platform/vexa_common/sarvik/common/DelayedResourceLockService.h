#pragma once

#include "sarvik/common/IDelayedResourceLockService.h"

#include <memory>

class QObject;

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {

class IResourceLockOperations;
class IResourceLockService;

class VEXA_COMMON_EXPORT DelayedResourceLockService : public IDelayedResourceLockService
{
public:
    static constexpr int DefaultGracePeriodMs = 2000;

    // The grace periods are timed on the task service's main thread.
    DelayedResourceLockService(std::shared_ptr<IResourceLockOperations> lockService,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService);
    // Over the resource-lock service itself, as the container binds it.
    DelayedResourceLockService(std::shared_ptr<IResourceLockService> lockService,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService);
    // Releases at once whatever is still waiting for its grace period.
    ~DelayedResourceLockService() override;
    DelayedResourceLockService(const DelayedResourceLockService&) = delete;
    DelayedResourceLockService& operator=(const DelayedResourceLockService&) = delete;

    std::shared_ptr<qorb::common::AsyncFunction<bool>> acquireLocks(QMap<LockableResource, ResourceLockType> locks,
                                                                    CallerContext context) override;
    void releaseLocksDelayed(QMap<LockableResource, ResourceLockType> locks, CallerContext context) override;

    // Applies to releases requested afterwards.
    void setGracePeriod(int milliseconds);

private:
    struct State;
    std::shared_ptr<State> _state;
    QObject* _timerContext;
};

} // namespace sarvik::common
