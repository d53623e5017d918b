/*
 * Turns a copy or repeat request into dialog runs and, for a copy, into a flat list of entries for
 * the caller's execute callback. copy opens the copy dialog, and copyAccepted builds from its
 * answer both the new entries and the existing ones that clash with them. Clashes or extra entries
 * from the dialog lead through settleCollisions; otherwise the list goes straight to the callback.
 * The dialog callbacks build a new AssignmentCopier on the same operation, which carries the data
 * between the steps and so has to outlive them. Repeating builds no list here: it runs its dialog
 * and then signals the change.
 */
#include "calendar/private/AssignmentCopier.h"

#include "CoreLogging.h"
#include "calendar/private/AssignmentOperation.h"
#include "calendar/private/UserDayEntries.h"
#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "text/ModalMessageBox.h"

#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"
#include "sarvik/common/ui/ICopyEntriesDialog.h"
#include "sarvik/common/ui/IRepeatEntriesDialog.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeShift.h"

#include <algorithm>

namespace sarvik::client {

namespace {

using Type = db::EntityType;

} // namespace

// Tests a single day for both the operator's calendar access to the user and the lock on the date.
// newEntries and collidingEntries share this test and must keep doing so: otherwise the operator
// would be asked about collisions on days that nothing is copied to.
bool AssignmentCopier::mayTouch(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    const common::AdminAccessLevel calendarLevel(common::AdminAccessLevelFlag::CalendarPage);
    return services.authContext->getDepartmentAccess().canModifyUser(user, date, date, calendarLevel, false)
        && !services.lockingHandler->isLocked(user, date, true);
}

void AssignmentCopier::copy(Execute execute)
{
    if (operation.selection.isEmpty()) {
        qCWarning(lcPorvaneCore) << "Can't copy entries, because there are no users selected!";
        return;
    }
    const int workdayMask = services.settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt();
    // firstKey() needs a non-empty map, hence the check above. With several users selected, only
    // the first in key order is the source.
    const auto source = operation.selection.firstKey();
    AssignmentOperation* op = &operation;
    dialogs.open<common::ICopyEntriesDialog>(
        services.manager.parent(), common::ICopyEntriesDialog::Arguments(services.entityManager, workdayMask, {}),
        [services = services, op, source, execute = std::move(execute)](common::ICopyEntriesDialog* dialog) {
            // A null dialog skips the preset, and run returns false for it, so copyAccepted is
            // only reached with a dialog it can read.
            if (dialog)
                dialog->setSource(source, op->selection.value(source));
            if (AssignmentDialogs::run(dialog, AssignmentManager::tr("Copy entries")))
                AssignmentCopier(services, *op).copyAccepted(dialog, execute);
        });
}

// Fills the operation before any later step runs, because settleCollisions and
// entriesFromNewEntries take their input from there and not from arguments. Extra entries from the
// dialog lead to the collision dialog even when nothing collides.
void AssignmentCopier::copyAccepted(common::ICopyEntriesDialog* dialog, const Execute& execute)
{
    const auto copyData = dialog->getCopyData();
    const auto targets = dialog->getTargetUsers();
    operation.copyDialogEntries = dialog->getExtraEntries();
    operation.newEntries = newEntries(copyData, targets);
    operation.copyCollidingEntries = collidingEntries(copyData, targets);
    if (operation.copyCollidingEntries.isEmpty() && operation.copyDialogEntries.isEmpty())
        execute(entriesFromNewEntries());
    else
        settleCollisions(execute);
}

// Reduces the copied entries to user, date, type and one id. Dates are taken over as they are: a
// shift with id 7 on 3 May, copied to two users, gives each of them a 7 under the shift type on 3
// May.
AssignmentManager::NewEntryMap AssignmentCopier::newEntries(const CopyData& copyData, const Users& targetUsers) const
{
    AssignmentManager::NewEntryMap out;
    for (const auto& user : targetUsers) {
        for (auto dateIt = copyData.cbegin(); dateIt != copyData.cend(); ++dateIt) {
            if (!mayTouch(user, dateIt.key()))
                continue;
            for (auto it = dateIt->cbegin(); it != dateIt->cend(); ++it) {
                // Rest days and work days have no id and keep 0, as does a day off without a type
                // or a shift entry without a shift. The type key is stored all the same, and it is
                // what makes entriesFromNewEntries produce an entry.
                int id = 0;
                if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(it.value())) {
                    const auto type = dayOff->getDayOffType();
                    id = type ? type->getId() : 0;
                } else if (const auto shift = std::dynamic_pointer_cast<db::CalendarShiftEntry>(it.value())) {
                    id = shift->getWorktimeShift() ? shift->getWorktimeShift()->getId() : 0;
                } else if (const auto extra = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(it.value())) {
                    id = extra->getWorktimeShift() ? extra->getWorktimeShift()->getId() : 0;
                }
                out[user][dateIt.key()][it.key()] = id;
            }
        }
    }
    return out;
}

// Compares types: an existing entry is listed when the types copied onto its date include one it
// cannot stand beside. The relation is not symmetric: a copied shift collides with an existing day
// off, but a copied day off leaves an existing shift alone.
AssignmentCopier::EntryList AssignmentCopier::collidingEntries(const CopyData& copyData, const Users& targetUsers) const
{
    EntryList out;
    for (const auto& user : targetUsers) {
        for (auto dateIt = copyData.cbegin(); dateIt != copyData.cend(); ++dateIt) {
            if (!mayTouch(user, dateIt.key()))
                continue;
            const QList<Type> copied = dateIt->keys();
            const auto any = [&](std::initializer_list<Type> types) {
                return std::any_of(types.begin(), types.end(), [&](Type type) { return copied.contains(type); });
            };
            for (const auto& entry : UserDayEntries::on(user, dateIt.key())) {
                switch (entry->getType()) {
                case Type::CalendarExtraWorkDayEntry:
                    if (any({Type::CalendarExtraWorkDayEntry, Type::CalendarShiftEntry, Type::CalendarWorkDayEntry,
                             Type::CalendarRestDayEntry}))
                        out << entry;
                    break;
                case Type::CalendarDayOffEntry:
                    // A day off or shift whose request was declined does not occupy the day, so
                    // copying onto it raises no question.
                    if (!UserDayEntries::hasDeclinedRequest(entry)
                        && any({Type::CalendarDayOffEntry, Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry,
                                Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry}))
                        out << entry;
                    break;
                case Type::CalendarShiftEntry:
                    if (!UserDayEntries::hasDeclinedRequest(entry)
                        && any({Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry,
                                Type::CalendarWorkDayEntry}))
                        out << entry;
                    break;
                case Type::CalendarRestDayEntry: {
                    if (any({Type::CalendarShiftEntry, Type::CalendarWorkDayEntry}))
                        out << entry;
                    // A copied day off collides with a rest day only when its type is not
                    // available on rest days; applyDayOff would skip it if the rest day stayed.
                    // Without a copied day off, or with one that has no type, the pointer is null
                    // and nothing is added.
                    const auto copiedDayOff =
                        std::dynamic_pointer_cast<db::CalendarDayOffEntry>(dateIt->value(Type::CalendarDayOffEntry));
                    const auto type = copiedDayOff ? copiedDayOff->getDayOffType() : nullptr;
                    if (type && !type->getIsAvailableOnRestDays())
                        out << entry;
                    break;
                }
                case Type::CalendarWorkDayEntry:
                    if (any({Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry}))
                        out << entry;
                    break;
                default:
                    break;
                }
            }
        }
    }
    return out;
}

// Rejecting the dialog ends the copy: execute is not called, so none of the new entries is
// written.
void AssignmentCopier::settleCollisions(Execute execute)
{
    QObject* parent = services.manager.parent();
    AssignmentOperation* op = &operation;
    dialogs.open<common::ICalendarEntryCollisionDialog>(
        parent ? parent->parent() : nullptr,
        common::ICalendarEntryCollisionDialog::Arguments(services.entityManager, operation.copyCollidingEntries,
                                                         operation.newEntries, operation.copyDialogEntries),
        [services = services, op, execute = std::move(execute)](common::ICalendarEntryCollisionDialog* dialog) {
            if (!AssignmentDialogs::run(dialog, AssignmentManager::tr("Calendar entry collisions")))
                return;
            const EntryList keep = dialog->getEntriesToKeep();
            const EntryList remove = dialog->getEntriesToRemove();
            // Keeping works by whole days, since AssignmentEntryApplier::execute leaves out each
            // user-day found in this set. With a shift and a day off copied to 3 May, keeping one
            // existing entry of that day drops both. The list built below still holds such days.
            op->entriesToKeep = AssignmentManager::EntrySet(keep.cbegin(), keep.cend());
            op->entriesToRemove = AssignmentManager::EntrySet(remove.cbegin(), remove.cend());
            execute(AssignmentCopier(services, *op).entriesFromNewEntries());
        });
}

// Reads the gap check from operation.info, which therefore has to describe the current selection.
// A selection with gaps is refused before any dialog opens.
void AssignmentCopier::repeatByDialog(QDate startDate, QDate endDate, QList<int> userIds)
{
    if (!operation.info.isContiguous) {
        ModalMessageBox::ask(services.parentWidget, QMessageBox::Warning, AssignmentManager::tr("Warning"),
                             AssignmentManager::tr("The selected dates must be connected."));
        return;
    }
    // The callback gets the manager and the parent widget instead of this, so it does not need the
    // copier to be alive when it runs.
    AssignmentManager* m = &services.manager;
    QWidget* parentWidget = services.parentWidget;
    dialogs.open<common::IRepeatEntriesDialog>(
        m->parent(), common::IRepeatEntriesDialog::Arguments(startDate, endDate, userIds, services.entityManager),
        [m, parentWidget](common::IRepeatEntriesDialog* dialog) {
            AssignmentDialogs::run(dialog, AssignmentManager::tr("Repeat entries"));
            // Both signals go out whatever run returned, also after a rejected dialog. The null
            // user and invalid date name no particular cell.
            emit m->assignmentsChanged(nullptr, QDate());
            emit m->actionFinished();
            if (!dialog)
                return;
            if (dialog->hasDayOffsSkippedOnRestDays())
                ModalMessageBox::ask(
                    parentWidget, QMessageBox::Warning, AssignmentManager::tr("Warning"),
                    AssignmentManager::tr("Some dayoffs could not be repeated, because the target day was a restday."));
            if (dialog->hasExceededDayOffLimits())
                ModalMessageBox::ask(parentWidget, QMessageBox::Information, AssignmentManager::tr("Warning"),
                                     AssignmentManager::tr("Some day off limits has been exceeded."));
        });
}

// The order matters because the applier works through the list from front to back. applyDayOff
// checks for a rest day, so the user's copied rest days and work days have to be in place first. A
// shift applied to a single selected cell also removes the day's days off, and would take a copied
// one with it if it came later.
QList<AssignmentManager::EntryData> AssignmentCopier::entriesFromNewEntries() const
{
    QList<AssignmentManager::EntryData> out;
    const auto& copied = operation.newEntries;
    for (auto userIt = copied.cbegin(); userIt != copied.cend(); ++userIt) {
        QList<AssignmentManager::EntryData> others, dayOffs;
        for (auto dateIt = userIt->cbegin(); dateIt != userIt->cend(); ++dateIt) {
            for (auto typeIt = dateIt->cbegin(); typeIt != dateIt->cend(); ++typeIt) {
                AssignmentManager::EntryData entry;
                entry.user = userIt.key();
                entry.date = dateIt.key();
                switch (typeIt.key()) {
                case Type::CalendarDayOffEntry:
                    entry.dataType = AssignmentManager::DayOff;
                    entry.dayOffTypeId = typeIt.value();
                    // The applier replaces -1 with the target user's default time for that day, so
                    // the source's time is not carried over.
                    entry.accountedTime = -1;
                    dayOffs << entry;
                    // Goes on with the next type and so passes by the shared append below; the day
                    // off lands in dayOffs only.
                    continue;
                case Type::CalendarShiftEntry:
                    entry.dataType = AssignmentManager::Shift;
                    entry.shiftId = typeIt.value();
                    break;
                case Type::CalendarRestDayEntry:
                    entry.dataType = AssignmentManager::RestDay;
                    break;
                case Type::CalendarWorkDayEntry:
                    entry.dataType = AssignmentManager::WorkDay;
                    break;
                case Type::CalendarExtraWorkDayEntry:
                    entry.dataType = AssignmentManager::ExtraShift;
                    entry.shiftId = typeIt.value();
                    break;
                default:
                    continue;
                }
                others << entry;
            }
        }
        out << others << dayOffs;
    }
    return out;
}

} // namespace sarvik::client
