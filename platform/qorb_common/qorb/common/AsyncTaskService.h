#pragma once

#include "qorb_common_export.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QEvent;
class QThread;
class QThreadPool;

namespace qorb::common {

// Creates tasks and runs them on its own worker pool; delivers main-thread
// continuations through a dispatcher on the thread set with setMainThread.
// Must be owned by a std::shared_ptr.
class QORB_COMMON_EXPORT AsyncTaskService : public QObject, public std::enable_shared_from_this<AsyncTaskService>
{
    Q_OBJECT

public:
    explicit AsyncTaskService(QObject* parent = nullptr);
    ~AsyncTaskService() override;

    // None of the create functions starts the task.
    std::shared_ptr<AsyncTask> createTask(std::function<void(std::shared_ptr<AsyncTask>)> body);
    // Finishes on the thread that starts it.
    std::shared_ptr<AsyncTask> createNoOpTask();
    // Runs the tasks one after another; fails with the first failure.
    std::shared_ptr<AsyncTask> createSequence(QList<std::shared_ptr<AsyncTask>> tasks);
    // Runs the tasks at once; ends with the last, or fails with the first failure.
    std::shared_ptr<AsyncTask> createParallel(QList<std::shared_ptr<AsyncTask>> tasks);

    template <typename T>
    std::shared_ptr<AsyncFunction<T>> createFunction(std::function<void(std::shared_ptr<AsyncFunction<T>>)> body);
    template <typename T>
    std::shared_ptr<AsyncFunction<T>>
    createCheckedFunction(std::function<bool(std::shared_ptr<AsyncFunction<T>>)> body);

    // The thread that receives main-thread continuations; by default the
    // application's thread. Set it at start-up, before tasks run.
    void setMainThread(QThread* thread);
    QThread* getMainThread() const;

    // How shutdown waits for the bodies still running: pumping the calling
    // thread's events, so that main-thread work a body waits for can run, or
    // blocked, where re-entering the caller is not allowed (destructors).
    enum class ShutdownWait { PumpEvents, Block };

    // Rejects new starts (state 8), cancels what runs and waits until every
    // task and body has ended or the timeout has passed; true when all ended.
    bool shutdown(int timeoutMs, ShutdownWait wait = ShutdownWait::PumpEvents);

    // Pool size; by default max(8, 2 x ideal thread count).
    void setMaxThreadCount(int count);
    int maxThreadCount() const;

signals:
    // Emitted on the main thread: tasks in state 3, and started, unended ones.
    void numberOfTasksChanged(int running, int active);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private Q_SLOTS:
    void emitCounts();

private:
    friend class AsyncTask;
    struct Private;

    // Accepts a new task; false during shutdown.
    bool addTask(std::shared_ptr<AsyncTask> task);
    // Registers a starting task as active; false during shutdown.
    bool admit(AsyncTask* task);
    void retire(AsyncTask* task);
    void countTransition(int runningDelta, int activeDelta);
    void countBody(int delta);
    void post(QEvent* call);
    void scheduleTimeout(std::weak_ptr<AsyncTask> task, quint64 run, int milliseconds);
    QThreadPool* pool() const;

    std::unique_ptr<Private> d;
};

template <typename T>
std::shared_ptr<AsyncFunction<T>>
AsyncTaskService::createFunction(std::function<void(std::shared_ptr<AsyncFunction<T>>)> body)
{
    return createCheckedFunction<T>([body = std::move(body)](std::shared_ptr<AsyncFunction<T>> task) {
        body(std::move(task));
        return true;
    });
}

template <typename T>
std::shared_ptr<AsyncFunction<T>>
AsyncTaskService::createCheckedFunction(std::function<bool(std::shared_ptr<AsyncFunction<T>>)> body)
{
    auto adapter = [body = std::move(body)](std::shared_ptr<AsyncTask> task) {
        return body(AsyncFunction<T>::fromTask(task.get()));
    };
    auto task = std::make_shared<AsyncFunction<T>>(shared_from_this(), std::move(adapter));
    addTask(task);
    return task;
}

} // namespace qorb::common
