#pragma once

#include "qorb/common/AsyncTask.h"
#include "qorb/common/QorbLogging.h"

#include <QDebug>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace qorb::common {

// A task that also delivers a value of type T. The body stores it with
// setResult while the task runs; typed continuations receive their own copy.
template <typename T>
class AsyncFunction : public AsyncTask
{
public:
    T result;
    bool hasResult;

    AsyncFunction(std::shared_ptr<AsyncTaskService> service, std::function<bool(std::shared_ptr<AsyncTask>)> body)
        : AsyncTask(std::move(service), std::move(body)), result(), hasResult(false)
    {
    }

    ~AsyncFunction() override = default;

    static std::shared_ptr<AsyncFunction<T>> fromTask(AsyncTask* task)
    {
        auto typed = std::dynamic_pointer_cast<AsyncFunction<T>>(task->shared_from_this());
        if (!typed)
            throw std::runtime_error("Cannot convert AsyncTask to desired AsyncFunction.");
        return typed;
    }

    // Stores only while running; a late value (terminated, timed out,
    // cancelled) is dropped silently; any other state is a caller error.
    void setResult(T value)
    {
        const State state = getState();
        if (state == Terminated || state == TimedOut || state == Canceled)
            return;
        if (state != Running)
            throw std::runtime_error("Result can only be set while task is running.");
        result = value;
        hasResult = true;
        qCDebug(lcQorbCommon) << "Task's (" << static_cast<qint64>(reinterpret_cast<qintptr>(this)) << ") result set.";
    }

    std::shared_ptr<AsyncFunction<T>> onFinished(std::function<void(T)> continuation, bool mainThread)
    {
        AsyncFunction<T>* self = this;
        const auto task = AsyncTask::onFinished(
            [self, continuation = std::move(continuation)](std::shared_ptr<AsyncTask>) {
                if (!self->hasResult)
                    throw std::runtime_error("Task finished without providing a result.");
                T copy = self->result;
                continuation(std::move(copy));
            },
            mainThread, nullptr);
        return fromTask(task.get());
    }

    // The typed form of a continuation tied to a context object (see AsyncTask).
    std::shared_ptr<AsyncFunction<T>> onFinished(const QObject* context, std::function<void(T)> continuation)
    {
        AsyncFunction<T>* self = this;
        const auto task =
            AsyncTask::onFinished(context, [self, continuation = std::move(continuation)](std::shared_ptr<AsyncTask>) {
                if (!self->hasResult)
                    throw std::runtime_error("Task finished without providing a result.");
                T copy = self->result;
                continuation(std::move(copy));
            });
        return fromTask(task.get());
    }

protected:
    void initialize() override
    {
        AsyncTask::onStarted([this](std::shared_ptr<AsyncTask>) { hasResult = false; }, false, nullptr);
        AsyncTask::initialize();
    }
};

} // namespace qorb::common
