/*
 * Checks a chosen menu key against the collisions read for the selection and, when there are some,
 * hands the decision over instead of letting the entry run. settle looks up the key's entry type
 * in the operation's info and asks its handler. byDialog answers "not yet"; its dialog later
 * writes the removals into the operation and emits the signal that carries the entries to keep.
 */
#include "calendar/private/CollisionSettler.h"

#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentKeys.h"
#include "calendar/private/AssignmentOperation.h"

#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"

namespace sarvik::client {

bool CollisionSettler::settle(const QString& data, const AssignmentManager::CollisionHandler& handler)
{
    const AssignmentManager::OperationInfo& info = operation.info;
    if (info.isSingleCell)
        return true;
    const auto type = AssignmentKeys::collidingType(data);
    const EntryList entries = type ? info.collisions.value(*type) : EntryList();
    if (entries.isEmpty())
        return true;
    emit services.manager.collisionDetected(entries);
    // An answer whose first member is false, such as byDialog's, leaves the set empty, so nothing
    // kept in an earlier round remains.
    operation.entriesToKeep.clear();
    const auto answer = handler ? handler(entries, data) : QPair<bool, EntryList>(true, {});
    if (answer.first)
        operation.entriesToKeep = AssignmentManager::EntrySet(answer.second.cbegin(), answer.second.cend());
    return false;
}

QPair<bool, CollisionSettler::EntryList> CollisionSettler::byDialog(const EntryList& existingEntries,
                                                                    const QString& data)
{
    AssignmentManager::NewEntryMap newEntries;
    for (const auto& entry : AssignmentKeys(services).entries(data, operation.selection))
        newEntries[entry.user][entry.date] = AssignmentKeys::entryMap(entry);
    // The callback holds the manager and the operation but not this settler, so those two must
    // outlive the dialog.
    AssignmentManager* m = &services.manager;
    AssignmentOperation* op = &operation;
    dialogs.open<common::ICalendarEntryCollisionDialog>(
        m->parent(),
        common::ICalendarEntryCollisionDialog::Arguments(services.entityManager, existingEntries, newEntries,
                                                         EntryList()),
        [m, op, data](common::ICalendarEntryCollisionDialog* dialog) {
            if (!AssignmentDialogs::run(dialog, AssignmentManager::tr("Calendar entry collisions")))
                return;
            const EntryList remove = dialog->getEntriesToRemove();
            // Written before the signal, so that a directly connected slot finds the removals in
            // place.
            op->entriesToRemove = AssignmentManager::EntrySet(remove.cbegin(), remove.cend());
            emit m->collisionHandlingFinished({true, dialog->getEntriesToKeep()}, data);
        });
    return {false, {}};
}

} // namespace sarvik::client
