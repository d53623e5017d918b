#pragma once

namespace qorb::common {

// What a task manager does with a task when its owner goes away.
enum ManagedTaskBehaviour {
    WaitOnExit = 0, // saves: waited for
    CancelOnExit = 1, // loads and reloads: cancelled
};

} // namespace qorb::common
