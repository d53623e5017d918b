/*
 * Decides which users and departments stay visible for one worktime profile and one balance
 * period. A user is looked up among the profile's assignments; a department is searched for such
 * users, first its own and then those below it. Without a profile nothing passes, and rows of
 * other types never do.
 */
#include "models/filters/WorktimeProfileUserFilter.h"

#include "sarvik/common/HandlePredicate.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <algorithm>

namespace sarvik::client {

namespace {

// A period without a closing date is taken to run until today.
QDate validOrToday(const QDate& date)
{
    return date.isValid() ? date : QDate::currentDate();
}

} // namespace

WorktimeProfileUserFilter::WorktimeProfileUserFilter(QObject* parent) : core::EntityModelFilter(parent) {}

WorktimeProfileUserFilter::~WorktimeProfileUserFilter() = default;

void WorktimeProfileUserFilter::setWorktimeProfile(std::shared_ptr<db::WorktimeProfile> profile)
{
    if (profile)
        worktimeProfile = std::move(profile);
}

void WorktimeProfileUserFilter::setBalancePeriod(std::shared_ptr<db::BalancePeriod> period)
{
    if (period)
        balancePeriod = std::move(period);
}

void WorktimeProfileUserFilter::setDepartmentMode(bool wholePeriod)
{
    departmentMode = wholePeriod;
}

bool WorktimeProfileUserFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!worktimeProfile || !entity)
        return false;
    if (entity->getType() == db::EntityType::User) {
        const auto* user = dynamic_cast<const db::User*>(entity.get());
        return user && isProfileUser(*user);
    }
    // Departments need a period, since the helpers below read its dates without testing it. Users
    // can be judged without one.
    if (entity->getType() == db::EntityType::Department)
        return balancePeriod && isPopulated(std::static_pointer_cast<db::Department>(entity));
    return false;
}

bool WorktimeProfileUserFilter::isFilterEmpty()
{
    return false;
}

bool WorktimeProfileUserFilter::isProfileUser(const db::User& user) const
{
    // Without a period the dates play no part, and the user is matched by object identity rather
    // than by id.
    if (!balancePeriod) {
        const auto users = worktimeProfile->getUsers<0>(common::EntityQueryMethod::All);
        return std::any_of(users.cbegin(), users.cend(), [&user](const auto& member) { return member.get() == &user; });
    }
    using Relation = db::UserWorktimeProfileRelation;
    const QDate last = validOrToday(balancePeriod->getClosingDate());
    const QDate first = balancePeriod->getStartDate();
    // An assignment counts if it overlaps the period, both ends included. For 1 to 31 March, one
    // starting on 31 March or ending on 1 March counts, while one that ended on 28 February does
    // not. An open end counts as still running.
    const common::Predicate startedInTime(common::Predicate::LessOrEqual, Relation::ValidFrom, last);
    const common::Predicate notEndedBefore = common::Predicate(common::Predicate::IsNull, Relation::ValidTo)
        || common::Predicate(common::Predicate::GreaterOrEqual, Relation::ValidTo, first);
    const common::HandlePredicate<Relation::UsersHandle> inPeriod(startedInTime && notEndedBefore);
    // Ended assignments count: the period may lie in the past.
    const auto users =
        worktimeProfile->getManyUsers<0>(inPeriod, common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    return std::any_of(users.cbegin(), users.cend(),
                       [&user](const auto& member) { return member && member->getId() == user.getId(); });
}

bool WorktimeProfileUserFilter::hasProfileUsers(const std::shared_ptr<db::Department>& department) const
{
    const QDate last = validOrToday(balancePeriod->getClosingDate());
    // In the closing-date mode both bounds are the same day, so only membership on that day
    // counts.
    const QDate first = departmentMode ? validOrToday(balancePeriod->getStartDate()) : last;
    const auto users = common::WorktimeHelper::getUsersInDepartmentBetween(department, first, last, true,
                                                                           common::EntityQueryMethod::Current);
    // Being in the department is not enough: each member must also have had the profile during the
    // period.
    return std::any_of(users.cbegin(), users.cend(), [this](const auto& user) { return user && isProfileUser(*user); });
}

// Goes down the tree depth first and stops at the first match, so that a parent stays visible as
// long as some department below it holds a matching user.
bool WorktimeProfileUserFilter::isPopulated(const std::shared_ptr<db::Department>& department) const
{
    if (hasProfileUsers(department))
        return true;
    const auto children = department->getSubDepartments<0>(common::EntityQueryMethod::Current);
    return std::any_of(children.cbegin(), children.cend(),
                       [this](const auto& child) { return child && isPopulated(child); });
}

} // namespace sarvik::client
