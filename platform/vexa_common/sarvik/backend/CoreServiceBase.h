#pragma once

#include "vexa_common_export.h"

#include "qorb/common/AsyncTaskService.h"

#include <QString>

#include <exception>
#include <memory>

namespace sarvik::backend {

// Shared part of the generated <Service>Base classes: the task service and
// the answer of a method the backend does not serve.
class VEXA_COMMON_EXPORT CoreServiceBase
{
public:
    CoreServiceBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QString& serviceName);

protected:
    ~CoreServiceBase();

    // Unstarted tasks that fail, when run, with
    // APIException(NotSupported, "<Service>::<method> is not available").
    std::shared_ptr<qorb::common::AsyncTask> notAvailableTask(const char* method) const;
    template <typename T>
    std::shared_ptr<qorb::common::AsyncFunction<T>> notAvailableFunction(const char* method) const
    {
        return _taskService->createCheckedFunction<T>(
            [failure = notAvailable(method)](std::shared_ptr<qorb::common::AsyncFunction<T>>) -> bool {
                std::rethrow_exception(failure);
            });
    }
    // The same exception at once, for methods that return no task.
    [[noreturn]] void throwNotAvailable(const char* method) const;

    std::shared_ptr<qorb::common::AsyncTaskService> _taskService;

private:
    std::exception_ptr notAvailable(const char* method) const;

    QString _serviceName;
};

} // namespace sarvik::backend
