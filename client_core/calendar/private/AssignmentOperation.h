#pragma once

#include "calendar/AssignmentManager.h"

#include "sarvik/db/WorktimeProfileRestDayHandlingMethod.h"

#include <optional>

namespace sarvik::client {

// The assignment manager's operation in flight: the selection its menu was
// built for, what the selection allows, and what the collision and copy
// answers decided. The manager owns it and passes it to its parts, which
// write what they decide into it.
struct AssignmentOperation
{
    // Users, in the map's key order, with their dates in the host's order.
    AssignmentManager::UserDateMap selection;
    // The host's computed worktime of the selected user-days; may be empty.
    AssignmentManager::WorktimeMap aggregatedWorktimes;
    // What the selection allows, read when its menu was built.
    AssignmentManager::OperationInfo info;
    // Existing entries whose user-days the operation leaves alone.
    AssignmentManager::EntrySet entriesToKeep;
    // Existing entries that the collision dialog chose to delete.
    AssignmentManager::EntrySet entriesToRemove;
    // A copy's new entries, the targets' entries it collides with and the
    // entries its dialog adds.
    AssignmentManager::NewEntryMap newEntries;
    AssignmentManager::EntryList copyCollidingEntries;
    AssignmentManager::EntryList copyDialogEntries;
    // Of the last selection read whose days all have a profile; a later
    // selection without one keeps it.
    std::optional<db::WorktimeProfileRestDayHandlingMethod> restDayHandlingMethod;
};

} // namespace sarvik::client
