#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/EntityQueryMethod.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <utility>

namespace sarvik::db {
class Department;
class User;
class UserWorktimeProfileRelation;
class WorktimeProfile;
} // namespace sarvik::db

namespace sarvik::common {

// Which worktime profile applies to a user when, and the texts and periods
// of worktime balances. Stateless; reads only the entities it is given.
class VEXA_COMMON_EXPORT WorktimeHelper
{
public:
    // Empty (both null) when no profile applies.
    using ProfileRelation =
        std::pair<std::shared_ptr<db::WorktimeProfile>, std::shared_ptr<db::UserWorktimeProfileRelation>>;

    // "[sign]hh:mm": "-" below zero, "+" above zero unless noPlusSign;
    // hours take as many digits as they need.
    static QString minutesToString(int minutes, bool noPlusSign = false);

    // The profile assigned for today; null when none is.
    static std::shared_ptr<db::WorktimeProfile> getCurrentWorktimeProfile(const std::shared_ptr<db::User>& user);
    // The profile of the earliest assignment that starts after today.
    static std::shared_ptr<db::WorktimeProfile> getNextWorktimeProfile(const std::shared_ptr<db::User>& user);
    static std::shared_ptr<db::WorktimeProfile> getWorktimeProfileOnDate(const std::shared_ptr<db::User>& user,
                                                                         const QDate& date);
    // The first assignment valid on the date: from its start day up to, not
    // including, its end day; an invalid date on either side is open.
    static ProfileRelation getWorktimeProfileRelationOnDate(const std::shared_ptr<db::User>& user, const QDate& date);

    // First and last day of the balance period holding the day: its week
    // (Monday to Sunday), month or year by the profile's control unit, cut
    // to the user's assignment on that day with clipToAssignment; for a
    // continuous balance that assignment itself. An invalid date is an open
    // side; without a profile or a valid day both are invalid.
    static QPair<QDate, QDate> getBalanceInterval(const QDate& day, const std::shared_ptr<db::WorktimeProfile>& profile,
                                                  const std::shared_ptr<db::User>& user, bool clipToAssignment);
    // Whether worktime under the profile is settled against a balance per
    // period (weeks, months or years).
    static bool isProfileHasBalance(const std::shared_ptr<db::WorktimeProfile>& profile);

    // Department membership on a day: from the relation's start day up to,
    // not including, its end day; an invalid date on either side is open.
    static QList<std::shared_ptr<db::User>> getUsersInDepartmentAt(const std::shared_ptr<db::Department>& department,
                                                                   const QDate& date,
                                                                   EntityQueryMethod eqm = EntityQueryMethod::Current);
    // Null when the user belongs to no department on the day.
    static std::shared_ptr<db::Department> getDepartmentOfUserAt(const std::shared_ptr<db::User>& user,
                                                                 const QDate& date);
};

} // namespace sarvik::common
