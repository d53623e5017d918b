/*
 * Decides what the three selectors of the work-shift tab offer and which users their checks leave.
 * populate() refills the selector models from the store, linkModels() lets the user and department
 * trees filter each other, and filteredUsers() turns the checks into user ids. The checks live in
 * the models and the period comes from a callback, so no result is cached here and each answer
 * reflects the state at the time of the call.
 */
#include "worktime/private/WorkShiftSubjectFilters.h"

#include "worktime/private/WorkShiftCalendarAccess.h"
#include "worktime/private/WorkShiftLookups.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "models/filters/EntitySelectorFilter.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"

#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

namespace sarvik::client {

namespace {

using common::EntityQueryMethod;
using core::CheckableEntityModel;

// Key of the extra row that populate() adds to both the department and the profile model; the row
// is looked up again by this value.
constexpr int AuxiliaryEntry = 0;

using EntityList = QList<std::shared_ptr<db::Entity>>;

using workshift::byIds;
using workshift::idsOf;

// Entities that are not a T are skipped, so the list can be shorter than the model's checked list.
template <typename T>
QList<std::shared_ptr<T>> checkedOf(const CheckableEntityModel* model)
{
    QList<std::shared_ptr<T>> typed;
    for (const auto& entity : model->getCheckedEntities()) {
        if (auto cast = std::dynamic_pointer_cast<T>(entity))
            typed << cast;
    }
    return typed;
}

void appendWithAncestors(EntityList& list, std::shared_ptr<db::Department> department)
{
    // Stops the climb if the parent chain loops back on itself. It covers one call only: for
    // siblings A and B under P, two calls append A, P, B, P.
    QSet<const db::Entity*> seen;
    for (; department && !seen.contains(department.get()); department = department->getParent()) {
        seen.insert(department.get());
        list << department;
    }
}

// Whether the profile link is valid on at least one day from start to end.
bool validWithin(const std::shared_ptr<db::UserWorktimeProfileRelation>& link, const QDate& start, const QDate& end)
{
    // A missing link sets no limits, so it counts as valid on every day.
    if (!link)
        return true;
    const QDate from = link->getValidFrom();
    const QDate to = link->getValidTo();
    // An invalid date means that side is open. A link from the 10th without an end overlaps a
    // period from the 1st to the 10th, because both ends are inclusive.
    return (!from.isValid() || from <= end) && (!to.isValid() || to >= start);
}

bool hasProfileWithin(const std::shared_ptr<db::User>& user, const QDate& start, const QDate& end)
{
    // One day with a profile is enough, and the search stops there. An invalid start, or a start
    // after the end, gives false.
    for (QDate day = start; day.isValid() && day <= end; day = day.addDays(1)) {
        if (common::WorktimeHelper::getWorktimeProfileOnDate(user, day))
            return true;
    }
    return false;
}

} // namespace

WorkShiftSubjectFilters::WorkShiftSubjectFilters(std::shared_ptr<EntityManager> entities,
                                                 std::shared_ptr<core::IAuthContext> authContext, Models models,
                                                 Period period)
    : entityManager(std::move(entities)), authContext(std::move(authContext)), models(models), period(std::move(period))
{
}

void WorkShiftSubjectFilters::linkModels()
{
    // These functions call period() when they run, not when they are installed, so the filters
    // follow the days shown at that time.
    auto* usersOfDepartments = new core::EntitySelectorFilter(models.departments);
    usersOfDepartments->useCheckedEntities = false;
    usersOfDepartments->relatedEntitiesFunction = [this](std::shared_ptr<db::Entity> entity) {
        EntityList users;
        if (const auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
            const auto [start, end] = period();
            for (const auto& user : common::WorktimeHelper::getUsersInDepartmentBetween(department, start, end, true))
                users << user;
        }
        return users;
    };
    usersOfDepartments->unassignedEntitiesFunction = [this] {
        // Taken over all departments, checked or not: a user who belongs to one at some time in
        // the period does not count as unassigned.
        const QSet<int> members = departmentMembers(false);
        EntityList users;
        for (const auto& user : entityManager->getAll<db::User>(EntityQueryMethod::Current)) {
            if (!members.contains(user->getId()))
                users << user;
        }
        return users;
    };
    models.users->addEntityFilter(usersOfDepartments);

    auto* departmentsOfUsers = new core::EntitySelectorFilter(models.users);
    departmentsOfUsers->useCheckedEntities = false;
    departmentsOfUsers->relatedEntitiesFunction = [this](std::shared_ptr<db::Entity> entity) {
        EntityList departments;
        if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            const auto [start, end] = period();
            // Parents are added along with each department, so that the path down to it in the
            // tree passes the filter as well.
            for (const auto& pair : common::WorktimeHelper::getAllDepartmentsOfUserBetween(user, start, end, true))
                appendWithAncestors(departments, pair.first);
        }
        return departments;
    };
    models.departments->addEntityFilter(departmentsOfUsers);
}

QList<std::shared_ptr<db::User>> WorkShiftSubjectFilters::usersWithReadAccess(EntityQueryMethod method) const
{
    // The method chooses which users are put to the access check: populate() offers current ones
    // only, while filteredUsers() starts from All.
    const auto [start, end] = period();
    return authContext->getDepartmentAccess().getUsersWithReadAccess(entityManager->getAll<db::User>(method), start,
                                                                     end, WorkShiftCalendarAccess, false);
}

bool WorkShiftSubjectFilters::auxiliaryChecked(CheckableEntityModel* model)
{
    // The index is invalid while the model has no such row, which counts as unchecked.
    const QModelIndex aux = model->indexOfAuxItem(AuxiliaryEntry);
    return aux.isValid() && model->isChecked(aux);
}

// The members over the period of the checked departments (with the users in
// no department at its end while that entry is checked), or of every department.
QSet<int> WorkShiftSubjectFilters::departmentMembers(bool checkedOnly) const
{
    const auto [start, end] = period();
    const auto departments = checkedOnly ? checkedOf<db::Department>(models.departments)
                                         : entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    QSet<int> members;
    for (const auto& department : departments) {
        for (const auto& user : common::WorktimeHelper::getUsersInDepartmentBetween(department, start, end, true))
            members << user->getId();
    }
    if (checkedOnly && auxiliaryChecked(models.departments)) {
        for (const auto& user : entityManager->getAll<db::User>(EntityQueryMethod::Current)) {
            // Only the last day is tested here. In a period from the 1st to the 31st, a user who
            // left the last department on the 10th is added.
            if (!common::WorktimeHelper::getDepartmentOfUserAt(user, end))
                members << user->getId();
        }
    }
    return members;
}

QSet<int> WorkShiftSubjectFilters::filteredUsers() const
{
    const auto [start, end] = period();
    // Starts from the readable users and only ever narrows them, so a check cannot bring in a user
    // the operator may not read. With readable users 1, 2, 3 and 4, checked departments holding 2,
    // 3 and 9 leave 2 and 3, and a check on user 3 then leaves 3.
    const QList<int> readable = idsOf(usersWithReadAccess(EntityQueryMethod::All));
    QSet<int> result(readable.cbegin(), readable.cend());

    // A group with nothing checked must be skipped: intersecting with its empty set would remove
    // everybody.
    if (!checkedOf<db::Department>(models.departments).isEmpty() || auxiliaryChecked(models.departments))
        result.intersect(departmentMembers(true));

    const auto profiles = checkedOf<db::WorktimeProfile>(models.profiles);
    const bool withoutProfile = auxiliaryChecked(models.profiles);
    if (!profiles.isEmpty() || withoutProfile) {
        QSet<int> passing;
        // byIds() asks for current users, so other ids from the All query drop out once a profile
        // check is active.
        for (const auto& user : byIds<db::User>(*entityManager, result.values())) {
            // The two tests are alternatives: a user passes by having no profile on any day of the
            // period, or by a checked profile whose link overlaps it.
            if (withoutProfile && !hasProfileWithin(user, start, end))
                passing << user->getId();
            for (const auto& [profile, link] : user->getWorktimeProfiles<1>(EntityQueryMethod::Current)) {
                // contains() compares shared pointers, so a profile matches by being the same
                // object, not by an equal id.
                if (profile && profiles.contains(profile) && validWithin(link, start, end))
                    passing << user->getId();
            }
        }
        result.intersect(passing);
    }

    const auto users = checkedOf<db::User>(models.users);
    if (!users.isEmpty()) {
        const QList<int> ids = idsOf(users);
        result.intersect(QSet<int>(ids.cbegin(), ids.cend()));
    }
    return result;
}

void WorkShiftSubjectFilters::populate(core::EntitySelector& userSelector)
{
    core::DepartmentUserSelectorModel* departmentModel = models.departments;
    // The checks are read before anything is cleared, since the steps below wipe them. The extra
    // rows are no entities and need flags of their own.
    const auto checkedUsers = models.users->getCheckedEntities();
    const auto checkedDepartments = departmentModel->getCheckedEntities();
    const bool departmentAux = auxiliaryChecked(departmentModel);
    const auto checkedProfiles = models.profiles->getCheckedEntities();
    const bool profileAux = auxiliaryChecked(models.profiles);
    {
        // Held to the end of this block, so it spans the clearing of all checks and the refilling
        // of the users, but not the department and profile parts below.
        const auto pause = userSelector.lockProxyModels();
        // The cast gives the braced list a single element type; with mixed pointer types the loop
        // would not compile.
        for (auto* model : {models.users, static_cast<CheckableEntityModel*>(departmentModel), models.profiles})
            model->clearChecked();
        models.users->clearItems();
        models.users->addEntities(usersWithReadAccess(EntityQueryMethod::Current));
        models.users->setCheckedEntities(checkedUsers);
    }

    const auto access = authContext->getDepartmentAccess();
    auto departments = access.allDepartments_
        ? entityManager->getAll<db::Department>(EntityQueryMethod::Current)
        : byIds<db::Department>(*entityManager,
                                access.getDepartmentIds({db::DepartmentAdministratorsRelationAccessLevel(1),
                                                         db::DepartmentAdministratorsRelationAccessLevel(2)},
                                                        WorkShiftCalendarAccess, false));
    // A department's parents are offered even when they are not among the accessible ones, so that
    // it keeps its place in the tree.
    EntityList withAncestors;
    for (const auto& department : departments)
        appendWithAncestors(withAncestors, department);
    departmentModel->clearItems();
    departmentModel->addEntities(withAncestors);
    departmentModel->addAuxItem({tr("(Users not in departments)")}, AuxiliaryEntry);
    departmentModel->setCheckedEntities(checkedDepartments);
    // The row must have been added again before its check can be restored.
    if (departmentAux)
        departmentModel->setChecked(departmentModel->indexOfAuxItem(AuxiliaryEntry), true);

    // Same order as for the departments: entities, extra row, then the checks.
    models.profiles->clearItems();
    models.profiles->addEntities(entityManager->getAll<db::WorktimeProfile>(EntityQueryMethod::Current));
    models.profiles->addAuxItem({tr("(Users not in worktime profile)")}, AuxiliaryEntry);
    models.profiles->setCheckedEntities(checkedProfiles);
    if (profileAux)
        models.profiles->setChecked(models.profiles->indexOfAuxItem(AuxiliaryEntry), true);
}

} // namespace sarvik::client
