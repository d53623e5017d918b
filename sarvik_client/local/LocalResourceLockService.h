#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/ResourceLockServiceTags.h"

namespace sarvik::local {

// The in-process locks on lockable resources.
class LocalResourceLockService : public LocalFacade<sarvik::common::IResourceLockService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalResourceLockService() override;

    FunctionPtr<bool> acquireLocks(QMap<common::LockableResource, common::ResourceLockType> locks,
                                   common::CallerContext context) override;
    FunctionPtr<bool> renewLocksIfPossible(QMap<common::LockableResource, common::ResourceLockType> locks,
                                           common::CallerContext context) override;
    TaskPtr releaseLocks(QMap<common::LockableResource, common::ResourceLockType> locks,
                         common::CallerContext context) override;
    FunctionPtr<QSet<QPair<QString, QString>>> getConcurrentLockOwnerNames(
        QMap<common::LockableResource, common::ResourceLockType> locks, common::CallerContext context) override;
    TaskPtr listenLocksChanged(QString token, std::shared_ptr<common::Callback<void>> callback,
                               QList<db::EntityType> entityTypes, bool flag) override;
    TaskPtr stopListenLocksChanged(std::shared_ptr<common::Callback<void>> callback) override;
    FunctionPtr<QMap<int, QString>> getLocks(db::EntityType entityType) override;
};

} // namespace sarvik::local
