#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <chrono>
#include <memory>

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::client {

// What the program's end, asked for by nobody at the screens, discards of the operator's work, named in the log: the
// unsaved changes of a screen it closes, and those that a save of the screen still carries then. The screen does
// not wait for such a save; its changes are named once it has failed or was given up (the task service's shutdown
// cancels what still runs), never when it stores them. Any thread.
class PORVANE_CLIENT_CORE_EXPORT DiscardedAtTheEnd
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    // The screen so described loses its changes.
    static void name(const QString& described);
    // Its changes go with the save: named now when it failed, once it fails or is given up while it still runs.
    static void nameUnlessStored(const TaskPtr& save, const QString& described);
    // A task that ends, never failing, once every save left running so has ended or the bound has passed: the
    // session's log-out runs after it, as the backend refuses what is left of a save of an ended session. Null when
    // none runs.
    static TaskPtr awaitSaves(qorb::common::AsyncTaskService& tasks, std::chrono::milliseconds bound);
};

} // namespace sarvik::client
