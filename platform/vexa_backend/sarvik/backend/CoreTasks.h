#pragma once

#include "qorb/common/AsyncTaskService.h"

#include <functional>
#include <memory>

namespace sarvik::backend {

// The unstarted task of a core method whose work is fn; an exception of fn
// fails the task.
inline std::shared_ptr<qorb::common::AsyncTask> makeCoreTask(qorb::common::AsyncTaskService& service,
                                                             std::function<void()> fn)
{
    return service.createTask([fn = std::move(fn)](std::shared_ptr<qorb::common::AsyncTask>) { fn(); });
}

// The same for a method with a result: fn's value becomes the task's result.
template <typename T>
std::shared_ptr<qorb::common::AsyncFunction<T>> makeCoreFunction(qorb::common::AsyncTaskService& service,
                                                                 std::function<T()> fn)
{
    return service.createFunction<T>(
        [fn = std::move(fn)](std::shared_ptr<qorb::common::AsyncFunction<T>> task) { task->setResult(fn()); });
}

} // namespace sarvik::backend
