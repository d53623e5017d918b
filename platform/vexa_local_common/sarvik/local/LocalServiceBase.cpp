/*
 * Keeps the services handed to the constructor for derived facades and defines the single operator
 * record that all of them share.
 */
#include "sarvik/local/LocalServiceBase.h"

#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IEntityService.h"

#include "qorb/common/AsyncTaskService.h"

namespace sarvik::local {

// Being static, it is one object for all facades: a log-in written through one is what the others
// read next.
CurrentUserName LocalServiceBase::_currentUserName;

LocalServiceBase::LocalServiceBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IEntityService> entityService,
                                   std::shared_ptr<common::EntityCacheService> entityCacheService,
                                   const QString& serviceName)
    : common::CallbackHolder(false), _taskService(std::move(taskService)), _entityService(std::move(entityService)),
      _entityCacheService(std::move(entityCacheService)), _serviceName(serviceName)
{
}

LocalServiceBase::~LocalServiceBase() = default;

} // namespace sarvik::local
