#pragma once

#include "calendar/AssignmentManager.h"

#include "sarvik/db/AttendanceRequestStatus.h"

namespace sarvik::db {
class UserCalendar;
}

namespace sarvik::client {

// What the assignment manager's parts read of a user's day: its calendar
// entries, their requests, overtime schedules and random-check dismissals.
class UserDayEntries
{
public:
    using EntryPtr = AssignmentManager::EntryPtr;
    using EntryList = AssignmentManager::EntryList;

    UserDayEntries() = delete;

    // Calendar entries of the day, in the calendar's order.
    static EntryList on(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date);
    static EntryList on(const std::shared_ptr<db::User>& user, const QDate& date);
    static bool isOfType(const EntryPtr& entry, db::EntityType type);
    template <typename Request>
    static bool hasStatus(const std::shared_ptr<Request>& request, db::AttendanceRequestStatus status)
    {
        return request && request->getStatus() == status;
    }
    // A day off or shift entry whose request was declined.
    static bool hasDeclinedRequest(const EntryPtr& entry);
    // An overtime schedule of the day that was not declined.
    static bool hasStandingOvertime(const std::shared_ptr<db::User>& user, const QDate& date);
    static QList<std::shared_ptr<db::WorktimeCorrection>> randomCheckDismissals(const std::shared_ptr<db::User>& user,
                                                                                const QDate& date);
    // Minutes a day off of the day accounts for by default: the day's
    // shift's, else the profile's, else -1.
    static int defaultDayOffTime(const std::shared_ptr<db::User>& user, const QDate& date);
    // The user-days of the entries.
    static QMap<std::shared_ptr<db::User>, QSet<QDate>> userDays(const AssignmentManager::EntrySet& entries);
};

} // namespace sarvik::client
