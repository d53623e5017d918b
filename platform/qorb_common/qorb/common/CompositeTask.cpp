/*
 * Drives child tasks through one composite run, either chained or all at once. runCore resets the
 * run's bookkeeping and starts children, and each child's end passes through childEnded, which
 * settles the run once or lets a sequence go on. Callbacks carry their run number, so those of an
 * earlier run are ignored. The mutex guards the bookkeeping and is released before other tasks are
 * called.
 */
#include "qorb/common/CompositeTask.h"

namespace qorb::common {

CompositeTask::CompositeTask(std::shared_ptr<AsyncTaskService> service, Mode mode,
                             QList<std::shared_ptr<AsyncTask>> children)
    : AsyncTask(std::move(service)), _mode(mode), _children(std::move(children))
{
}

void CompositeTask::initialize()
{
    onCanceled([this](std::shared_ptr<AsyncTask>) { stopChildren(false); }, false);
    onTimeout([this](std::shared_ptr<AsyncTask>) { stopChildren(false); }, false);
    onTerminated([this](std::shared_ptr<AsyncTask>) { stopChildren(true); }, false);
    // A child whose give-up wins ends the composite as cancelled at once: its running siblings are then given up
    // too, never merely cancelled, as their work would run on.
    onGiveUp([this](std::shared_ptr<AsyncTask>) {
        // Suppose the first of three parallel children ends as cancelled inside giveUp: childEnded
        // cancels the composite, and stopChildren sees this flag and gives up the other two
        // instead of cancelling them.
        _givingUp = true;
        for (const auto& child : _children) {
            // Ended by a child's give-up: the siblings were asked as it ended.
            if (isEnded())
                break;
            if (child->isRunning())
                child->giveUp();
        }
        _givingUp = false;
    });
    AsyncTask::initialize();
}

void CompositeTask::runCore(Priority priority)
{
    const quint64 run = currentRun();
    {
        // Reset before any child starts, as a child may end during its own start.
        std::lock_guard<std::mutex> lock(_mutex);
        _run = run;
        _next = 0;
        _remaining = _children.size();
        _settled = false;
        _priority = priority;
    }
    if (!markRunning(run))
        return;
    // With no children, no child's end could ever complete the run, so it finishes here.
    if (_children.isEmpty())
        completeRun(run, nullptr);
    else if (_mode == Mode::Sequence)
        startNext(run);
    else
        startAll(run);
}

void CompositeTask::startNext(quint64 run)
{
    // Held by the callback, it keeps the composite, and through its list the raw child pointer,
    // alive until the child reports.
    const auto self = std::static_pointer_cast<CompositeTask>(shared_from_this());
    // Children that end while being started are handled here rather than by
    // recursion, so long sequences of instant tasks do not grow the stack.
    for (;;) {
        int index = 0;
        Priority priority = 0;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_run != run || _settled)
                return;
            index = _next++;
            priority = _priority;
        }
        AsyncTask* child = _children.at(index).get();
        const quint64 childRun = child->startRun(priority, false);
        const auto done = child->whenRunDone(childRun, [self, run, child](State state) {
            if (self->childEnded(run, state, child))
                self->startNext(run);
        });
        // With A instant and B slow in A, B, C: A's state comes back directly and the loop goes on
        // to B; B gives no state yet, so the loop ends and B's callback later starts C.
        if (!done || !childEnded(run, *done, child))
            return;
    }
}

void CompositeTask::startAll(quint64 run)
{
    const auto self = std::static_pointer_cast<CompositeTask>(shared_from_this());
    for (const auto& task : _children) {
        Priority priority = 0;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Checked before each start, so a child that fails at once keeps the rest from
            // starting.
            if (_run != run || _settled)
                return;
            priority = _priority;
        }
        AsyncTask* child = task.get();
        const quint64 childRun = child->startRun(priority, false);
        const auto done =
            child->whenRunDone(childRun, [self, run, child](State state) { self->childEnded(run, state, child); });
        if (done)
            childEnded(run, *done, child);
    }
}

bool CompositeTask::childEnded(quint64 run, State childState, AsyncTask* child)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_run != run || _settled)
            return false;
        // The count covers the whole list from the outset: if two of three parallel children end
        // instantly it is still 1, so the run cannot finish before the third.
        if (childState == Finished && --_remaining > 0)
            return _mode == Mode::Sequence;
        // Set before the calls below, whose stopped siblings may re-enter this method; they then
        // return early.
        _settled = true;
    }
    if (childState == Finished) {
        completeRun(run, nullptr);
        return false;
    }
    const auto failure = childState == Failed ? child->getStoredException() : nullptr;
    if (!failure) {
        // Cancelled, timed out, terminated or rejected: never a success.
        cancel();
        return false;
    }
    // A failure does not raise the cancel event that stops children elsewhere, so the siblings are
    // stopped explicitly here.
    stopChildren(false);
    completeRun(run, failure);
    return false;
}

void CompositeTask::stopChildren(bool terminate)
{
    for (const auto& child : _children) {
        if (!child->isRunning())
            continue;
        if (terminate)
            child->terminate();
        else if (_givingUp)
            child->giveUp();
        else
            child->cancel();
    }
}

} // namespace qorb::common
