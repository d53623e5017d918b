#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentServices.h"

namespace sarvik::client {

struct AssignmentOperation;

// Settles the collisions of a chosen entry with the selection's entries
// before it runs: asks the collision handler (the collision dialog, once the
// default dialogs are installed) which entries to keep and which to remove,
// and notes the answer in the operation.
class CollisionSettler
{
public:
    using EntryList = AssignmentManager::EntryList;

    CollisionSettler(AssignmentServices services, AssignmentOperation& operation)
        : services(std::move(services)), operation(operation), dialogs(this->services.parentWidget)
    {
    }

    // False when the handler takes over (or the operation was abandoned).
    bool settle(const QString& data, const AssignmentManager::CollisionHandler& handler);
    // The dialog's handler: the answer comes later, by collisionHandlingFinished.
    QPair<bool, EntryList> byDialog(const EntryList& existingEntries, const QString& data);

private:
    const AssignmentServices services;
    AssignmentOperation& operation;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
