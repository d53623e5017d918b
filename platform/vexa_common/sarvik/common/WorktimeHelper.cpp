#include "sarvik/common/WorktimeHelper.h"

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <algorithm>

namespace sarvik::common {

namespace {

using ProfileRelation = WorktimeHelper::ProfileRelation;
using Unit = db::WorktimeProfileWorktimeControlUnit;

QList<ProfileRelation> assignmentsOf(const std::shared_ptr<db::User>& user)
{
    if (!user)
        return {};
    return user->getWorktimeProfiles<1>(EntityQueryMethod::Current);
}

// A record without dates, or an invalid date, leaves that side open.
QDate validFrom(const ProfileRelation& pair)
{
    return pair.second ? pair.second->getValidFrom() : QDate();
}

QDate validTo(const ProfileRelation& pair)
{
    return pair.second ? pair.second->getValidTo() : QDate();
}

bool startsBy(const ProfileRelation& pair, const QDate& date)
{
    const QDate from = validFrom(pair);
    return !from.isValid() || from <= date;
}

// The end day itself is no longer covered.
bool endsAfter(const ProfileRelation& pair, const QDate& date)
{
    const QDate to = validTo(pair);
    return !to.isValid() || to > date;
}

bool coversDay(const std::shared_ptr<db::DepartmentUserRelation>& relation, const QDate& date)
{
    if (!relation)
        return true;
    const QDate from = relation->getValidFrom();
    const QDate to = relation->getValidTo();
    return (!from.isValid() || from <= date) && (!to.isValid() || to > date);
}

QPair<QDate, QDate> periodOf(const QDate& day, Unit unit)
{
    switch (unit) {
    case Unit::Weeks: {
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case Unit::Months:
        return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    case Unit::Years:
        return {QDate(day.year(), 1, 1), QDate(day.year(), 12, 31)};
    case Unit::Continuous:
        break;
    }
    return {QDate(), QDate()};
}

// The later of two starts and the earlier of two ends, an invalid date
// being open.
QDate laterStart(const QDate& a, const QDate& b)
{
    return !a.isValid() ? b : !b.isValid() ? a : std::max(a, b);
}

QDate earlierEnd(const QDate& a, const QDate& b)
{
    return !a.isValid() ? b : !b.isValid() ? a : std::min(a, b);
}

} // namespace

QString WorktimeHelper::minutesToString(int minutes, bool noPlusSign)
{
    const qint64 magnitude = qAbs(qint64(minutes));
    const QString sign = minutes < 0   ? QStringLiteral("-")
        : (minutes > 0 && !noPlusSign) ? QStringLiteral("+")
                                       : QString();
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

std::shared_ptr<db::WorktimeProfile> WorktimeHelper::getCurrentWorktimeProfile(const std::shared_ptr<db::User>& user)
{
    return getWorktimeProfileOnDate(user, QDate::currentDate());
}

std::shared_ptr<db::WorktimeProfile> WorktimeHelper::getNextWorktimeProfile(const std::shared_ptr<db::User>& user)
{
    const QDate today = QDate::currentDate();
    ProfileRelation next;
    for (const auto& pair : assignmentsOf(user)) {
        const QDate from = validFrom(pair);
        if (pair.first && from.isValid() && from > today && (!next.first || from < validFrom(next)))
            next = pair;
    }
    return next.first;
}

std::shared_ptr<db::WorktimeProfile> WorktimeHelper::getWorktimeProfileOnDate(const std::shared_ptr<db::User>& user,
                                                                              const QDate& date)
{
    return getWorktimeProfileRelationOnDate(user, date).first;
}

WorktimeHelper::ProfileRelation WorktimeHelper::getWorktimeProfileRelationOnDate(const std::shared_ptr<db::User>& user,
                                                                                 const QDate& date)
{
    for (const auto& pair : assignmentsOf(user)) {
        if (pair.first && startsBy(pair, date) && endsAfter(pair, date))
            return pair;
    }
    return {};
}

QPair<QDate, QDate> WorktimeHelper::getBalanceInterval(const QDate& day,
                                                       const std::shared_ptr<db::WorktimeProfile>& profile,
                                                       const std::shared_ptr<db::User>& user, bool clipToAssignment)
{
    if (!profile || !day.isValid())
        return {QDate(), QDate()};
    const ProfileRelation assignment = getWorktimeProfileRelationOnDate(user, day);
    // The assignment's last day is the one before its end day.
    const QDate assignmentLast = validTo(assignment).isValid() ? validTo(assignment).addDays(-1) : QDate();
    const Unit unit = profile->getWorktimeControlUnit();
    if (!isProfileHasBalance(profile))
        return {validFrom(assignment), assignmentLast};
    QPair<QDate, QDate> period = periodOf(day, unit);
    if (clipToAssignment && assignment.first) {
        period.first = laterStart(period.first, validFrom(assignment));
        period.second = earlierEnd(period.second, assignmentLast);
    }
    return period;
}

bool WorktimeHelper::isProfileHasBalance(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    if (!profile)
        return false;
    const Unit unit = profile->getWorktimeControlUnit();
    return unit == Unit::Weeks || unit == Unit::Months || unit == Unit::Years;
}

QList<std::shared_ptr<db::User>>
WorktimeHelper::getUsersInDepartmentAt(const std::shared_ptr<db::Department>& department, const QDate& date,
                                       EntityQueryMethod eqm)
{
    QList<std::shared_ptr<db::User>> users;
    if (!department)
        return users;
    for (const auto& [user, relation] : department->getAllUsers<1>(RelationQueryMethod::All, eqm)) {
        if (user && coversDay(relation, date))
            users.append(user);
    }
    return users;
}

std::shared_ptr<db::Department> WorktimeHelper::getDepartmentOfUserAt(const std::shared_ptr<db::User>& user,
                                                                      const QDate& date)
{
    if (!user)
        return nullptr;
    for (const auto& [department, relation] : user->getAllDepartment<1>(RelationQueryMethod::All)) {
        if (department && coversDay(relation, date))
            return department;
    }
    return nullptr;
}

} // namespace sarvik::common
