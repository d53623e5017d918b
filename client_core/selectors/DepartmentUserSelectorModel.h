#pragma once

#include "porvane_client_core_export.h"

#include "models/CheckableEntityModel.h"

#include "sarvik/common/AdminAccessLevel.h"

#include <QDate>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

#include "sarvik/common/DepartmentAdministratorAccess.h"

namespace sarvik::db {
class Department;
class User;
} // namespace sarvik::db

namespace sarvik::client::core {

class IAuthContext;

// The checkable tree of departments, in one mode with their users. The
// caller adds entities at the top level; the model keeps there only what
// belongs there and fills every inserted department with its sub-departments
// (and users) by itself. Membership is taken at the validity date; with an
// authentication context only what the operator may see is shown.
class PORVANE_CLIENT_CORE_EXPORT DepartmentUserSelectorModel : public CheckableEntityModel
{
    Q_OBJECT

public:
    // Of fixed type, so any number is a Mode; one that names no mode adds nothing.
    enum Mode : int {
        Departments = 0,
        DepartmentsAndUsers = 1,
    };

    DepartmentUserSelectorModel(std::shared_ptr<EntityManager> manager, Mode mode, QObject* parent = nullptr);
    DepartmentUserSelectorModel(std::shared_ptr<EntityManager> manager, Mode mode, bool showInDepartmentTree,
                                std::shared_ptr<IAuthContext> authContext,
                                common::AdminAccessLevel accessLevel = common::allAdminAccessLevels,
                                QObject* parent = nullptr);
    ~DepartmentUserSelectorModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The operator's reachable top departments and readable users.
    void addAvailableDepartmentTree();

    void setMode(Mode mode);
    Mode getMode() const;
    void setShowInDepartmentTree(bool show);
    void setCheckable(bool checkable);
    void setDepartmentValidityDate(const QDate& date);
    QDate departmentValidityDate() const;
    void setAllowedUsers(const std::optional<QList<std::shared_ptr<db::User>>>& users);

    // The operator's department access; none while the context is not yet
    // initialised (it throws then), which shows as an empty tree.
    static std::optional<common::DepartmentAdministratorAccess>
    departmentAccessOf(const std::shared_ptr<IAuthContext>& authContext);
    // The departments the access grants (all of the manager's for an
    // operator of all departments); an uninitialised context grants none.
    static QList<int> accessibleDepartmentIds(const std::shared_ptr<EntityManager>& manager,
                                              const common::DepartmentAdministratorAccess& access,
                                              common::AdminAccessLevel accessLevel);
    // The department itself and its ancestors, nearest first; stops where
    // the parent chain runs into itself.
    static QList<std::shared_ptr<db::Department>> ancestry(const std::shared_ptr<db::Department>& department);
    // The topmost ancestor of each held department, each once.
    static QList<std::shared_ptr<db::Department>> topDepartmentsOf(const std::shared_ptr<EntityManager>& manager,
                                                                   const QList<int>& departmentIds);

protected:
    bool allowAddingEntityToRoot(std::shared_ptr<db::Entity> entity) const override;
    void afterRowsInserted(const QModelIndex& parent, int first, int last) override;

private Q_SLOTS:
    void onRowsInserted(const QModelIndex& parent, int first, int last);

private:
    void initModel();
    void fillDepartment(const QModelIndex& row, const std::shared_ptr<db::Department>& department);
    int countUsersInDepartment(const std::shared_ptr<db::Department>& department) const;
    int countUsersInDepartment(const std::shared_ptr<db::Department>& department, QSet<int>& visited) const;
    bool shouldAddDepartmentToTree(const std::shared_ptr<db::Department>& department) const;
    bool shouldAddUsersToDepartment(const std::shared_ptr<db::Department>& department) const;
    bool isOnPath(const QModelIndex& row, const std::shared_ptr<db::Department>& department) const;

    Mode mode;
    bool checkable = true;
    bool showInDepartmentTree = true;
    QDate validityDate = QDate::currentDate();
    std::shared_ptr<IAuthContext> authContext;
    QList<int> accessibleDepartments;
    QSet<int> accessSet;
    common::AdminAccessLevel accessLevel = common::allAdminAccessLevels;
    std::optional<QList<std::shared_ptr<db::User>>> allowedUsers;
};

} // namespace sarvik::client::core
