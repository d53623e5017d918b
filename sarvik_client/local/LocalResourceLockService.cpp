#include "local/LocalResourceLockService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalResourceLockService::~LocalResourceLockService() = default;

FunctionPtr<bool> LocalResourceLockService::acquireLocks(QMap<LockableResource, ResourceLockType> locks,
                                                         CallerContext context)
{
    return serve<ResourceLockService_AcquireLocks>(std::move(locks), std::move(context));
}

FunctionPtr<bool> LocalResourceLockService::renewLocksIfPossible(QMap<LockableResource, ResourceLockType> locks,
                                                                 CallerContext context)
{
    return serve<ResourceLockService_RenewLocksIfPossible>(std::move(locks), std::move(context));
}

TaskPtr LocalResourceLockService::releaseLocks(QMap<LockableResource, ResourceLockType> locks, CallerContext context)
{
    return serve<ResourceLockService_ReleaseLocks>(std::move(locks), std::move(context));
}

FunctionPtr<QSet<QPair<QString, QString>>> LocalResourceLockService::getConcurrentLockOwnerNames(
    QMap<LockableResource, ResourceLockType> locks, CallerContext context)
{
    return serve<ResourceLockService_GetConcurrentLockOwnerNames>(std::move(locks), std::move(context));
}

TaskPtr LocalResourceLockService::listenLocksChanged(QString token, std::shared_ptr<Callback<void>> callback,
                                                     QList<db::EntityType> entityTypes, bool flag)
{
    return serve<ResourceLockService_ListenLocksChanged>(std::move(token), std::move(callback), std::move(entityTypes),
                                                         std::move(flag));
}

TaskPtr LocalResourceLockService::stopListenLocksChanged(std::shared_ptr<Callback<void>> callback)
{
    return serve<ResourceLockService_StopListenLocksChanged>(std::move(callback));
}

FunctionPtr<QMap<int, QString>> LocalResourceLockService::getLocks(db::EntityType entityType)
{
    return serve<ResourceLockService_GetLocks>(std::move(entityType));
}

} // namespace sarvik::local
