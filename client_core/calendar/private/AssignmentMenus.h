#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentServices.h"

namespace sarvik::client {

struct AssignmentOperation;

// Builds the assignment manager's context menu of the operation's selection:
// the entries its operation info allows (day-offs, shifts, rest and work
// days, overtime, random checks, fixing, the custom handlers', resets,
// repeat and copy), each keyed with its action, or the problem that prevents
// them.
class AssignmentMenus
{
public:
    // The operation's info is read already.
    AssignmentMenus(AssignmentServices services, const AssignmentOperation& operation)
        : services(std::move(services)), operation(operation)
    {
    }

    QMenu* popupMenu(const AssignmentManager::UserDateMap& selection, AssignmentManager::AssignmentElements elements);

private:
    QMenu* assignmentInfoMenu(QMenu* menu, const std::shared_ptr<db::User>& user, const QDate& date);
    static void displayProblem(QMenu* menu, const QString& text);
    QMenu* shiftMenu(const QString& title, const QString& prefix, bool isDayOffMenu,
                     std::optional<common::CalendarIcon> icon);
    // The shifts common to every user-day of the selection, or the problem
    // that leaves none.
    QList<std::shared_ptr<db::WorktimeShift>> commonShifts(const QString& prefix, QString& problem) const;
    bool extraShiftsAllowed() const;
    QMenu* dayOffMenu(const QString& prefix);
    QMenu* dayOffTypeMenu(const std::shared_ptr<db::DayOffType>& type, const QString& prefix, bool selectionHasWorkDay);
    QAction* dayOffTypeAction(const std::shared_ptr<db::DayOffType>& type,
                              const std::shared_ptr<db::WorktimeProfile>& profile, const QString& prefix,
                              bool selectionHasWorkDay);

    const AssignmentServices services;
    const AssignmentOperation& operation;
};

} // namespace sarvik::client
