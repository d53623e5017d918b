#pragma once

#include "sarvik/common/EntityQueryMethod.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <utility>

namespace sarvik::db {
class User;
}

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {
class CheckableEntityModel;
class DepartmentUserSelectorModel;
class EntitySelector;
class IAuthContext;
} // namespace sarvik::client::core

namespace sarvik::client {

// The user, department and worktime profile selectors of the work-shift tab:
// what each offers over the shown period, how the user and department trees
// narrow each other, and which users the three leave. Its texts are the
// tab's and translate in the tab's context. Main thread only.
class WorkShiftSubjectFilters
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::AbstractWorkShiftTab)

public:
    // The first and last day the tab shows.
    using Period = std::function<std::pair<QDate, QDate>()>;
    struct Models
    {
        core::CheckableEntityModel* users = nullptr;
        core::DepartmentUserSelectorModel* departments = nullptr;
        core::CheckableEntityModel* profiles = nullptr;
    };

    // The models belong to the tab, which outlives this.
    WorkShiftSubjectFilters(std::shared_ptr<EntityManager> entities, std::shared_ptr<core::IAuthContext> authContext,
                            Models models, Period period);

    // The user tree follows the checked departments, the department tree the checked users.
    void linkModels();
    // Fills the three models from the store anew, keeping what was checked.
    void populate(core::EntitySelector& userSelector);
    // The readable users the checked departments, profiles and users leave.
    QSet<int> filteredUsers() const;
    static bool auxiliaryChecked(core::CheckableEntityModel* model);

private:
    QList<std::shared_ptr<db::User>> usersWithReadAccess(common::EntityQueryMethod method) const;
    QSet<int> departmentMembers(bool checkedOnly) const;

    const std::shared_ptr<EntityManager> entityManager;
    const std::shared_ptr<core::IAuthContext> authContext;
    const Models models;
    const Period period;
};

} // namespace sarvik::client
