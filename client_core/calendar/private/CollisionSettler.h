#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"

namespace sarvik::client {

// Settles the collisions of a chosen entry with the selection's entries
// before it runs: asks the collision handler (the collision dialog, once the
// default dialogs are installed) which entries to keep and which to remove.
class CollisionSettler
{
public:
    using EntryList = AssignmentManager::EntryList;

    explicit CollisionSettler(AssignmentManager& manager) : manager(manager), dialogs(manager.parentWidget_) {}

    // False when the handler takes over (or the operation was abandoned).
    bool settle(const QString& data);
    // The dialog's handler: the answer comes later, by collisionHandlingFinished.
    QPair<bool, EntryList> byDialog(const EntryList& existingEntries, const QString& data);

private:
    AssignmentManager& manager;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
