/*
 * Answers a request for shift guesses with a task that does nothing but wait for its own
 * cancellation. The wait ends through a gate that the task's cancel handler opens, or in an
 * exception once the patience, in milliseconds, has run out. The wrapped service is not asked for
 * guesses.
 */
#pragma once

#include "ForwardingAttendance.h"
#include "TaskGate.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QDate>
#include <QMap>

#include <memory>
#include <stdexcept>

namespace fixtures {

// The attendance service whose guesses wait until they are cancelled, and fail when nobody cancels them within
// the patience given.
class HeldGuesses : public ForwardingAttendance
{
public:
    HeldGuesses(std::shared_ptr<sarvik::common::IAttendanceAPIService> real,
                std::shared_ptr<qorb::common::AsyncTaskService> tasks, int patienceMs)
        : ForwardingAttendance(std::move(real)), tasks(std::move(tasks)), patienceMs(patienceMs)
    {
    }
    Result<QMap<QDate, QMap<int, int>>> guessWorkShifts(Params, Context) override
    {
        return tasks->createFunction<QMap<QDate, QMap<int, int>>>(
            [patience = patienceMs](std::shared_ptr<qorb::common::AsyncFunction<QMap<QDate, QMap<int, int>>>> task) {
                const auto cancelled = std::make_shared<TaskGate>();
                task->onCanceled([cancelled](const std::shared_ptr<qorb::common::AsyncTask>&) { cancelled->open(); },
                                 false);
                // The flag is read after the handler is registered: a cancellation from before the
                // registration shows in the flag, a later one opens the gate.
                if (!task->isCancelRequested() && !cancelled->pass(patience))
                    throw std::runtime_error("The guess was never cancelled.");
            });
    }

private:
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    int patienceMs;
};

} // namespace fixtures
