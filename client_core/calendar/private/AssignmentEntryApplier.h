#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentServices.h"

namespace sarvik::client {

struct AssignmentOperation;

// Carries out one operation of the assignment manager: settles the pending
// requests its new entries answer, removes what the collision answer said
// (and forgets it), applies the entry of each user-day that is not kept (or
// lets a custom handler do it), and says through the manager's signals what
// changed and once how many user-days it left out.
class AssignmentEntryApplier
{
public:
    using EntryData = AssignmentManager::EntryData;

    AssignmentEntryApplier(AssignmentServices services, AssignmentOperation& operation)
        : services(std::move(services)), operation(operation), dialogs(this->services.parentWidget)
    {
    }

    // True when a custom handler took the action over. A repeat goes to the
    // repeat handler as it is once repeatRequested was emitted.
    bool execute(const QList<EntryData>& entries, const AssignmentManager::RepeatHandler& repeat);

private:
    // What one executed action gathers while it runs.
    struct ActionState
    {
        QMap<std::shared_ptr<db::User>, QSet<QDate>> actionDates;
        QMap<std::shared_ptr<db::User>, QList<QDate>> dayOffDates;
        QSet<QPair<int, QDate>> finished;
        QList<int> repeatUserIds;
        int workdayMask = 0;
        QList<std::shared_ptr<db::CalendarException>> exceptions;
        QList<std::shared_ptr<db::RecurringHoliday>> holidays;
        // Reason -> user-days left out for it.
        QMap<QString, int> skipped;
    };
    void apply(const EntryData& entry, ActionState& state);
    // False when the day was left out.
    bool applyDayOff(const EntryData& entry, ActionState& state);
    bool applyDayOffWithShift(const EntryData& entry, ActionState& state);
    bool fixDay(const EntryData& entry, const ActionState& state);
    void scheduleOvertime(const ActionState& state);
    static void removeAll(const AssignmentManager::EntryList& entries);

    const AssignmentServices services;
    AssignmentOperation& operation;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
