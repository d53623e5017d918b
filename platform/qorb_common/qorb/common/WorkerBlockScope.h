#pragma once

#include "qorb_common_export.h"

class QThreadPool;

namespace qorb::common {

// Wrap every blocking wait in one of these. On a task worker it lends the
// worker's pool slot for the duration of the wait (QThreadPool::releaseThread
// before, reserveThread after), so waiting tasks can never starve the pool;
// on any other thread it does nothing. Nested scopes lend the slot once.
class QORB_COMMON_EXPORT WorkerBlockScope
{
public:
    WorkerBlockScope();
    ~WorkerBlockScope();
    WorkerBlockScope(const WorkerBlockScope&) = delete;
    WorkerBlockScope& operator=(const WorkerBlockScope&) = delete;

    // Called by the task runner on each worker before it runs a task.
    static void markWorkerThread(QThreadPool* pool);
    // The pool whose worker the calling thread is, or null.
    static QThreadPool* currentPool();

private:
    QThreadPool* _lentPool = nullptr;
};

} // namespace qorb::common
