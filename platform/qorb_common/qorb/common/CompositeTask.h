#pragma once

#include "qorb/common/AsyncTask.h"

#include <QList>

#include <atomic>
#include <mutex>

namespace qorb::common {

// Runs other tasks in sequence or in parallel and holds no worker itself.
// It reacts to a child only after the child's continuations were delivered,
// so a child's main-thread continuations always precede the composite's.
// A failed child fails the composite with the child's exception; any other
// unsuccessful child ends it as cancelled. Cancelling it cancels its
// running children, and giving it up gives them up.
class CompositeTask : public AsyncTask
{
public:
    enum class Mode { Sequence, Parallel };

    CompositeTask(std::shared_ptr<AsyncTaskService> service, Mode mode, QList<std::shared_ptr<AsyncTask>> children);

protected:
    void initialize() override;
    void runCore(Priority priority) override;

private:
    void startNext(quint64 run);
    void startAll(quint64 run);
    // Whether the run starts the next child (sequence) after this one.
    bool childEnded(quint64 run, State childState, AsyncTask* child);
    void stopChildren(bool terminate);

    const Mode _mode;
    const QList<std::shared_ptr<AsyncTask>> _children;
    std::mutex _mutex;
    quint64 _run = 0;
    int _next = 0;
    int _remaining = 0;
    bool _settled = false;
    // While a give-up asks the children.
    std::atomic<bool> _givingUp{false};
    Priority _priority = 0;
};

} // namespace qorb::common
