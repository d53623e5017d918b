#pragma once

#include "qorb_common_export.h"

#include "qorb/common/DelegateConnection.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace qorb::common {

class AbstractTaskManager;
class AsyncTaskService;

// A unit of asynchronous work with its continuations.
//
// Continuations flagged mainThread are always queued to the service's main
// thread, even from there, so no caller is re-entered; the others run on the
// thread where the event happens. When a run ends, the flag-false ones run
// first, then the main-thread ones are posted in one call, then waiters wake.
// A continuation attached after its (end) event runs once at once.
// cancel/terminate/timeout end the run for everyone immediately; the body only
// stops when it polls isCancelRequested, and its late outcome is dropped.
// giveUp asks the body to give its work up and leaves the run to end with
// what became of the work.
class QORB_COMMON_EXPORT AsyncTask : public QObject, public std::enable_shared_from_this<AsyncTask>
{
    Q_OBJECT

public:
    // The values are fixed: callers compare with 3 and with 1, 9 and 11.
    enum State {
        Created = 0,
        Terminated = 1,
        Queued = 2,
        Running = 3,
        Finishing = 4,
        Finished = 5,
        Failing = 6,
        Failed = 7,
        Rejected = 8,
        TimedOut = 9,
        CanceledBeforeStart = 10,
        Canceled = 11,
    };

    // Pool priority, -20 (lowest) to 20 (highest); none means 0.
    using Priority = int;

    using Body = std::function<bool(std::shared_ptr<AsyncTask>)>;
    using Handler = std::function<void(std::shared_ptr<AsyncTask>)>;
    using ProgressHandler = std::function<void(std::shared_ptr<AsyncTask>, int)>;
    using EndHandler = std::function<void(std::shared_ptr<AsyncTask>, bool)>;

    // The body returns false (or throws) to fail the run.
    AsyncTask(std::shared_ptr<AsyncTaskService> service, Body body);
    ~AsyncTask() override;

    std::shared_ptr<AsyncTask> onStarted(Handler handler, bool mainThread, DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onProgress(ProgressHandler handler, bool mainThread,
                                          DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onFinished(Handler handler, bool mainThread, DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onFailed(Handler handler, bool mainThread, DelegateConnection* connection = nullptr);
    // The bool tells whether the run finished successfully.
    std::shared_ptr<AsyncTask> onEnded(EndHandler handler, bool mainThread, DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onCanceled(Handler handler, bool mainThread, DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onTimeout(Handler handler, bool mainThread, DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onTerminated(Handler handler, bool mainThread, DelegateConnection* connection = nullptr);
    // Runs on the thread that gives the run up (giveUp), while it is queued or running.
    std::shared_ptr<AsyncTask> onGiveUp(Handler handler);

    // Main-thread continuations tied to a context object, as a connection with a context is: each runs
    // only while the context lives, never after. The context lives on the main thread.
    std::shared_ptr<AsyncTask> onStarted(const QObject* context, Handler handler);
    std::shared_ptr<AsyncTask> onProgress(const QObject* context, ProgressHandler handler);
    std::shared_ptr<AsyncTask> onFinished(const QObject* context, Handler handler);
    std::shared_ptr<AsyncTask> onFailed(const QObject* context, Handler handler);
    std::shared_ptr<AsyncTask> onEnded(const QObject* context, EndHandler handler);
    std::shared_ptr<AsyncTask> onCanceled(const QObject* context, Handler handler);
    std::shared_ptr<AsyncTask> onTerminated(const QObject* context, Handler handler);

    void cancel();
    void terminate();
    // Asks a queued or running run to give its work up, through the handlers of onGiveUp (a composite asks its
    // running children), and leaves the run to end as the work ends: a body whose work can still be undone for good
    // (a write not yet committed) ends the run as a cancellation does; one whose work is done or under way (a commit
    // begun) lets it end as it would have. So the outcome the continuations hear is what became of the work. A task
    // without such handlers runs on.
    void giveUp();
    // Applies from the next start, or at once to a run in progress; 0 = none.
    void setTimeout(int milliseconds);
    bool isCancelRequested() const;

    void reportProgress(int progress);
    int getProgress() const;

    State getState() const;
    // Started and not yet ended.
    bool isRunning() const;
    bool isEnded() const;
    bool isFinished() const;
    bool isTerminated() const;

    // The failure of a failed run (state 7), else null.
    std::exception_ptr getStoredException() const;
    void throwStoredException() const;

    // Keeps the object until the current (or next) run ends; its deleter
    // chooses the thread, or releaseOnMainThread releases it there.
    void addMaintainedObject(std::shared_ptr<QObject> object, bool releaseOnMainThread);

    void setDescription(const QString& description);
    QString getDescription() const;

    // A start while queued or running is ignored; an ended task starts anew.
    std::shared_ptr<AsyncTask> runUnmanaged(std::optional<Priority> priority = std::nullopt);
    std::shared_ptr<AsyncTask> runManaged(AbstractTaskManager* manager,
                                          std::optional<Priority> priority = std::nullopt);
    // Runs a plain body on the calling thread, or awaits a composite, and
    // returns once the flag-false continuations have run. With rethrow a
    // failure (never a cancellation, timeout or termination) is rethrown.
    std::shared_ptr<AsyncTask> runSync(bool rethrow, std::optional<Priority> priority = std::nullopt);

protected:
    // For tasks without a body of their own (composites).
    explicit AsyncTask(std::shared_ptr<AsyncTaskService> service);

    // Called once, before the first start.
    virtual void initialize();
    // Starts the queued run: the base submits the body to the worker pool.
    virtual void runCore(Priority priority);
    // Records a state change; called with the task's lock held.
    virtual void setState(const State& state);

    quint64 currentRun() const;
    // Queued -> Running for the given run, raising the started event.
    bool markRunning(quint64 run);
    // Runs the body of the given run on the calling thread.
    void executeBody(quint64 run);
    // Ends a running run: success without a failure, else failed.
    void completeRun(quint64 run, std::exception_ptr failure);

private:
    friend class AbstractTaskManager;
    friend class AsyncTaskService;
    friend class CompositeTask;
    class Runner;
    struct Private;

    quint64 startRun(std::optional<Priority> priority, bool inlineBody);
    // Calls back when the run has ended and delivered; gives the final state
    // instead when that has already happened.
    std::optional<State> whenRunDone(quint64 run, std::function<void(State)> callback);
    void expire(quint64 run);
    // The service's list of active tasks runs through the tasks themselves.
    static void linkActive(AsyncTask*& head, AsyncTask* task);
    static void unlinkActive(AsyncTask*& head, AsyncTask* task);
    static AsyncTask* nextActive(AsyncTask* task);
    std::shared_ptr<AsyncTask> attach(int event, bool mainThread, DelegateConnection* connection, Handler plain,
                                      ProgressHandler progress, EndHandler ended);

    std::unique_ptr<Private> d;
};

} // namespace qorb::common
