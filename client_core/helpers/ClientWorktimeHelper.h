#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/WeekdayType.h"

#include <QBitArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace sarvik::common {
class IEntityService;
}
namespace sarvik::db {
class CalendarException;
class User;
class WorktimeProfile;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class ISettingsCache;
}

// Which worktime profile applies to a user on a date and whether a day is a
// workday by it, and the option lists of the worktime features' controls.
// A profile relation ends before its valid-to day. By date, the company's or
// the profile's own working days are matched against the date's kind of day
// (its calendar exception, else its recurring holiday's day type, else its
// weekday); a periodic cycle starts at the relation's start shifted by its
// periodic index, and one whose work and rest days add up to zero makes
// every day a workday.
class PORVANE_CLIENT_CORE_EXPORT ClientWorktimeHelper
{
public:
    using ES = std::shared_ptr<common::IEntityService>;
    using UserPtr = std::shared_ptr<db::User>;
    using ProfilePtr = std::shared_ptr<db::WorktimeProfile>;
    // The profile and its relation to the user; both null when none applies.
    using ProfileRelation = common::WorktimeHelper::ProfileRelation;

    ClientWorktimeHelper() = delete;

    // 32 bits, bit i of the value.
    static QBitArray decodeWorkingDaysMap(int value);
    static QList<std::shared_ptr<db::CalendarException>> getCalendarExceptionsOnDate(const ES& service,
                                                                                     const QDate& date);
    // The relation valid today, else the next one to come.
    static ProfileRelation getCurrentWorktimeProfileRelation(const UserPtr& user);
    static ProfileRelation getWorktimeProfileRelationOnDate(const UserPtr& user, const QDate& date);

    // By day index (0 Monday .. 31), without a date: a periodic profile counts
    // every day as a rest day; a null profile none.
    static bool isRestDay(int workingDays, int dayIndex, const ProfilePtr& profile);
    static bool isWorkday(int workingDays, int dayIndex, const ProfilePtr& profile);
    static int getProfileWorkdaysMask(int workingDays, const ProfilePtr& profile);

    // By date, with the profile valid on it and the calendar exceptions.
    static bool isRestDay(int workingDays, const ES& service, const QDate& date, const UserPtr& user);
    static bool isWorkday(int workingDays, const ES& service, const QDate& date, const UserPtr& user);

    // Whether the day is one of the company working days.
    static bool isWorkday(db::WeekdayType day, const std::shared_ptr<core::ISettingsCache>& settings);
    static bool isWorkday(int a, int b);

    // (text, minutes) of every rounding unit, 1 meaning no rounding.
    static QList<QPair<QString, int>> getWorktimeRoundingChoices();
    // (text, minutes into the unit from which it rounds up): the unit
    // itself rounds down always, 0 up always; none for the unit 1.
    static QList<QPair<QString, int>> getRoundUpChoices(int unit);
    // Quick selections of a day selector (128 standing for holidays), each
    // offered only when it shares no day with the excluded mask.
    static QList<QPair<QString, int>> getWeekdaySelectionOptions(int workdaysMask, int excludedMask);
};

} // namespace sarvik::client
