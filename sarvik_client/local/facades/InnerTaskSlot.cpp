#include "local/facades/InnerTaskSlot.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/backend/store/CancellableWrites.h"

#include <utility>

namespace sarvik::local {

InnerTaskSlot::InnerTaskSlot(const QString& described) : _writes(backend::CancellableWrites::create(described)) {}

void InnerTaskSlot::set(std::shared_ptr<qorb::common::AsyncTask> task)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _task = std::move(task);
}

void InnerTaskSlot::clear()
{
    std::shared_ptr<qorb::common::AsyncTask> released;
    std::lock_guard<std::mutex> lock(_mutex);
    released.swap(_task);
}

void InnerTaskSlot::cancel()
{
    if (const auto task = get())
        task->cancel();
}

void InnerTaskSlot::terminate()
{
    if (const auto task = get())
        task->terminate();
}

std::shared_ptr<qorb::common::AsyncTask> InnerTaskSlot::get()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _task;
}

} // namespace sarvik::local
