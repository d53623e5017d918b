#pragma once

#include "qorb_common_export.h"

#include "qorb/common/ManagedTaskBehaviour.h"

#include <memory>

namespace qorb::common {

class AsyncTask;
class AsyncTaskService;
class TaskManagerNotifier;

// Tracks the tasks of a page, dialog or widget so that its owner can tell
// whether work is pending and wait for or cancel it before going away.
// A manager also answers for the tasks of its child managers.
class QORB_COMMON_EXPORT AbstractTaskManager
{
public:
    virtual ~AbstractTaskManager();
    AbstractTaskManager(const AbstractTaskManager&) = delete;
    AbstractTaskManager& operator=(const AbstractTaskManager&) = delete;

    // Register before starting the task: it counts as pending at once.
    void addManagedTaskBase(std::weak_ptr<AsyncTask> task, bool countsAsPending, ManagedTaskBehaviour behaviour);
    bool hasPendingManagedTask() const;
    TaskManagerNotifier* tasksUpdated() const;
    // Cancels what may be cancelled and waits for the rest, unless told not
    // to wait (the program's end waits for no screen's save). On the main
    // thread the wait runs an event loop that excludes user input, so queued
    // continuations keep flowing.
    enum class Saves { Awaited, LeftRunning };
    void prepareForDeletion(Saves saves = Saves::Awaited);
    void cancelAll();
    std::shared_ptr<AsyncTaskService> getTaskService() const;

protected:
    enum class ExitPolicy { WaitForSaves, CancelEverything };

    AbstractTaskManager(std::shared_ptr<AsyncTaskService> service, ExitPolicy policy, AbstractTaskManager* parent);

private:
    struct Private;
    // Shared so that task continuations can outlive the manager safely.
    std::shared_ptr<Private> d;
};

} // namespace qorb::common
