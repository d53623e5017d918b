/*
 * Narrows the asked user ids down to those a page shows, in three steps that hand on one list of
 * users. The first step loads the users the caller may read and sorts them by id. The department
 * and the profile step then erase from that same list whoever fails their filter, so the order set
 * at the start is the order of the result. The period is checked before any step, because both
 * filters count on a valid one.
 */
#include "sarvik/backend/attendance/private/ShiftPageUsers.h"

#include "sarvik/backend/attendance/WorktimeReadScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::WorktimeHelper;
using Filter = ShiftPageUsers::Filter;

namespace {

// Ids out of the caller's read scope are dropped silently, before the store is asked for the
// entities; the caller gets no error for them.
QList<std::shared_ptr<db::User>> askedUsers(StoreEntityService& store, const QList<int>& ids)
{
    // An unset scope means no limit, while a set but empty one leaves nobody.
    const auto readable = WorktimeReadScope::readableUsers(store);
    QList<int> asked;
    for (const QVariant& id : SqlRunner::positiveIds(ids)) {
        if (!readable || readable->contains(id.toInt()))
            asked << id.toInt();
    }
    QList<std::shared_ptr<db::User>> users;
    for (const auto& entity : store.getManyById(db::EntityType::User, asked, EntityQueryMethod::Current))
        users << std::static_pointer_cast<db::User>(entity);
    // The order must not depend on how the store returns the entities, since callers cut pages out
    // of the result by offset.
    std::sort(users.begin(), users.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return users;
}

void keepInDepartments(StoreEntityService& store, const Filter& filter, QList<std::shared_ptr<db::User>>& users)
{
    // An empty list skips the filter only together with withoutDepartment. An empty list without
    // the flag goes on with no members and so removes everybody.
    if (filter.departmentIds.isEmpty() && filter.withoutDepartment)
        return;
    QSet<int> members;
    for (const auto& entity :
         store.getManyById(db::EntityType::Department, filter.departmentIds, EntityQueryMethod::Current)) {
        const auto department = std::static_pointer_cast<db::Department>(entity);
        for (const auto& user : WorktimeHelper::getUsersInDepartmentBetween(department, filter.start, filter.end, true))
            members << user->getId();
    }
    users.erase(std::remove_if(users.begin(), users.end(),
                               [&](const auto& user) {
                                   // Membership counts on the whole period, the lack of a
                                   // department only on its last day. For 1 to 31 March, a user
                                   // with no department until the 20th who then joins an unlisted
                                   // one fails both tests and is removed.
                                   return !members.contains(user->getId())
                                       && !(filter.withoutDepartment
                                            && !WorktimeHelper::getDepartmentOfUserAt(user, filter.end));
                               }),
                users.end());
}

void keepWithProfiles(StoreEntityService& store, const Filter& filter, QList<std::shared_ptr<db::User>>& users)
{
    if (filter.profileIds.isEmpty() && filter.withoutProfile)
        return;
    // A listed -1 works like the flag, but it does not make the list empty, so the early return
    // above is not taken for it.
    const bool without = filter.withoutProfile || filter.profileIds.contains(-1);
    const QSet<int> profiles(filter.profileIds.begin(), filter.profileIds.end());
    QList<int> ids;
    for (const auto& user : users)
        ids << user->getId();
    // One read for all the users left, instead of one for each user inside the check below.
    const auto links = store.getRelationsOf(db::UserWorktimeProfileRelation::WorktimeProfilesHandle, ids,
                                            common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    const auto passes = [&](const std::shared_ptr<db::User>& user) {
        QList<WorktimeHelper::ProfileRelation> assignments;
        for (const auto& [profile, relation] : links.value(user->getId()))
            assignments << WorktimeHelper::ProfileRelation{
                std::static_pointer_cast<db::WorktimeProfile>(profile),
                std::static_pointer_cast<db::UserWorktimeProfileRelation>(relation)};
        // One passing day is enough. With profile 4 on 1 and 2 May and none on 3 May, a filter for
        // profile 7 passes the user on the 3rd if those without a profile are wanted, and fails
        // him otherwise.
        for (QDate day = filter.start; day <= filter.end; day = day.addDays(1)) {
            const auto profile = WorktimeHelper::getWorktimeProfileRelationAmong(assignments, day).first;
            if (profile ? profiles.contains(profile->getId()) : without)
                return true;
        }
        return false;
    };
    users.erase(std::remove_if(users.begin(), users.end(), [&](const auto& user) { return !passes(user); }),
                users.end());
}

} // namespace

QList<int> ShiftPageUsers::matching(StoreEntityService& store, const Filter& filter)
{
    // Validity is tested apart from the order: an invalid start sorts before a valid end and stays
    // invalid when days are added, so the day loop of the profile filter would not end. A period
    // of one day, with start equal to end, is accepted.
    if (!filter.start.isValid() || !filter.end.isValid() || filter.end < filter.start)
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The period of the shift data is not valid."));
    auto users = askedUsers(store, filter.userIds);
    keepInDepartments(store, filter, users);
    keepWithProfiles(store, filter, users);
    QList<int> ids;
    for (const auto& user : users)
        ids << user->getId();
    return ids;
}

} // namespace sarvik::backend
