#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentServices.h"

#include <functional>

namespace sarvik::client {

struct AssignmentOperation;

// Runs a day-off entry through the day-off dialog, which it opens for the
// user-days that can take the type (takeDayOffFinished follows its
// acceptance), and asks a custom accounted time first where the entry wants
// one.
class DayOffAssigner
{
public:
    using Continuation = std::function<void(const QString& key)>;

    DayOffAssigner(AssignmentServices services, const AssignmentOperation& operation)
        : services(std::move(services)), operation(operation), dialogs(this->services.parentWidget)
    {
    }

    // True when the entry is no day off and runs now.
    bool take(const QString& data);
    // The key, with the time the operator gives in it, goes on to next.
    void askCustomTime(const QString& data, Continuation next);

private:
    // One year, and hourly absence accounting alike on every user-day.
    static bool isDialogValid(const QMap<std::shared_ptr<db::User>, QMap<QDate, int>>& dayOffMap);

    const AssignmentServices services;
    const AssignmentOperation& operation;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
