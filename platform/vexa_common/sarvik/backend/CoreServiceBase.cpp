/*
 * Gives services one uniform failure for methods they do not offer, built in a single place and
 * delivered either at once by a throw or later through a task.
 */
#include "sarvik/backend/CoreServiceBase.h"

#include "sarvik/common/APIException.h"

namespace sarvik::backend {

CoreServiceBase::CoreServiceBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 const QString& serviceName)
    : _taskService(std::move(taskService)), _serviceName(serviceName)
{
}

CoreServiceBase::~CoreServiceBase() = default;

std::shared_ptr<qorb::common::AsyncTask> CoreServiceBase::notAvailableTask(const char* method) const
{
    // The exception is built now and captured by value, so the task needs neither this service nor
    // the method pointer when it runs.
    return _taskService->createTask([failure = notAvailable(method)](std::shared_ptr<qorb::common::AsyncTask>) {
        std::rethrow_exception(failure);
    });
}

void CoreServiceBase::throwNotAvailable(const char* method) const
{
    std::rethrow_exception(notAvailable(method));
}

std::exception_ptr CoreServiceBase::notAvailable(const char* method) const
{
    // Service "Orders" and method "load" give "Orders::load is not available".
    return std::make_exception_ptr(common::APIException(common::APIException::NotSupported,
                                                        _serviceName + QStringLiteral("::") + QLatin1String(method)
                                                            + QStringLiteral(" is not available")));
}

} // namespace sarvik::backend
