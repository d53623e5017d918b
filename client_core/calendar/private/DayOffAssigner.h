#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"

namespace sarvik::client {

// Runs a day-off entry through the day-off dialog, which it opens for the
// user-days that can take the type (takeDayOffFinished follows its
// acceptance), and asks a custom accounted time first where the entry wants
// one.
class DayOffAssigner
{
public:
    explicit DayOffAssigner(AssignmentManager& manager) : manager(manager), dialogs(manager.parentWidget_) {}

    // True when the entry is no day off and runs now.
    bool take(const QString& data);
    void askCustomTime(const QString& data);

private:
    // One year, and hourly absence accounting alike on every user-day.
    static bool isDialogValid(const QMap<std::shared_ptr<db::User>, QMap<QDate, int>>& dayOffMap);

    AssignmentManager& manager;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
