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

// What the program's end, asked for by nobody at the screens, makes of the operator's work, named in the log: the
// unsaved changes of a screen it closes are discarded, and those that a save of the screen still carries then go
// with that save. The screen does not wait for such a save: its changes are named once the save has ended, stored
// when it stored them, discarded when it failed or was given up (the session's log-out gives up what its calls still
// write, after which nothing of it lands). Any thread.
class PORVANE_CLIENT_CORE_EXPORT DiscardedAtTheEnd
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    // The screen so described loses its changes.
    static void name(const QString& described);
    // The screen so described had its changes stored by the save the end waited for.
    static void nameStored(const QString& described);
    // Its changes go with the save: named as the save ended, now when it has.
    static void nameOutcome(const TaskPtr& save, const QString& described);
    // A task that ends, never failing, once every save left running so has ended or the bound has passed: the
    // session's log-out runs after it, as the backend refuses what is left of a save of an ended session. Null when
    // none runs.
    static TaskPtr awaitSaves(qorb::common::AsyncTaskService& tasks, std::chrono::milliseconds bound);
};

} // namespace sarvik::client
