#include "calendar/private/CollisionSettler.h"

#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentKeys.h"

#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"

namespace sarvik::client {

bool CollisionSettler::settle(const QString& data)
{
    const AssignmentManager::OperationInfo& info = manager.operationInfo_;
    if (info.isSingleCell)
        return true;
    const auto type = AssignmentKeys::collidingType(data);
    const EntryList entries = type ? info.collisions.value(*type) : EntryList();
    if (entries.isEmpty())
        return true;
    emit manager.collisionDetected(entries);
    manager.entriesToKeep_.clear();
    const auto& handler = manager.collisionHandler_;
    const auto answer = handler ? handler(entries, data) : QPair<bool, EntryList>(true, {});
    if (answer.first)
        manager.entriesToKeep_ = AssignmentManager::EntrySet(answer.second.cbegin(), answer.second.cend());
    return false;
}

QPair<bool, CollisionSettler::EntryList> CollisionSettler::byDialog(const EntryList& existingEntries,
                                                                    const QString& data)
{
    AssignmentManager::NewEntryMap newEntries;
    for (const auto& entry : AssignmentKeys(manager).entries(data))
        newEntries[entry.user][entry.date] = AssignmentKeys::entryMap(entry);
    AssignmentManager* m = &manager;
    dialogs.open<common::ICalendarEntryCollisionDialog>(
        manager.parent(),
        common::ICalendarEntryCollisionDialog::Arguments(manager.entityManager_, existingEntries, newEntries,
                                                         EntryList()),
        [m, data](common::ICalendarEntryCollisionDialog* dialog) {
            if (!AssignmentDialogs::run(dialog, AssignmentManager::tr("Calendar entry collisions")))
                return;
            const EntryList remove = dialog->getEntriesToRemove();
            m->entriesToRemove_ = AssignmentManager::EntrySet(remove.cbegin(), remove.cend());
            emit m->collisionHandlingFinished({true, dialog->getEntriesToKeep()}, data);
        });
    return {false, {}};
}

} // namespace sarvik::client
