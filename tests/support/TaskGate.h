#pragma once

// Where a test holds the work of a task body (a facade's answer, a load, a
// save, a stop at a reader) until it lets it go on, as a slow link or a busy
// store can. A body that passes the gate on a task worker lends the worker's
// pool slot while it waits (WorkerBlockScope), so held bodies never starve
// the pool. Closed, the gate lets a body through for each pass given; open,
// every body. The held helpers open it when they go, so no worker stays
// blocked; main thread or workers alike.
//
//     const auto gate = std::make_shared<fixtures::TaskGate>();
//     ... a task body calls gate->pass() ...
//     QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), 1, Patience);
//     gate->letThrough();   // one body goes on
//     gate->open();         // all of them, and those to come

#include "qorb/common/WorkerBlockScope.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace fixtures {

class TaskGate
{
public:
    explicit TaskGate(bool open = false) : isOpen(open) {}
    TaskGate(const TaskGate&) = delete;
    TaskGate& operator=(const TaskGate&) = delete;

    // The bodies waiting now, and every later one, go on.
    void open()
    {
        change([this] { isOpen = true; });
    }
    // Bodies from now on wait.
    void close()
    {
        change([this] { isOpen = false; });
    }
    // As many bodies, waiting now or to come, go on through the closed gate.
    void letThrough(int bodies = 1)
    {
        change([this, bodies] { passes += bodies; });
    }

    // For the held body: returns once the gate lets it through, or false when
    // patienceMs (if not negative) ran out first.
    bool pass(int patienceMs = -1)
    {
        const qorb::common::WorkerBlockScope lend;
        std::unique_lock<std::mutex> lock(mutex);
        ++waiters;
        const auto through = [this] { return isOpen || passes > 0; };
        const bool passed = patienceMs < 0 ? (changed.wait(lock, through), true)
                                           : changed.wait_for(lock, std::chrono::milliseconds(patienceMs), through);
        --waiters;
        if (passed && !isOpen)
            --passes;
        return passed;
    }

    // The bodies waiting at the gate now.
    int waiting() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return waiters;
    }

private:
    template <typename F>
    void change(F f)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            f();
        }
        changed.notify_all();
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool isOpen;
    int passes = 0;
    int waiters = 0;
};

} // namespace fixtures
