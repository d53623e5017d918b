#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QModelIndex;

namespace sarvik::db {
class Department;
class Entity;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class DepartmentsTreeModel;
class DepartmentsTreeView;
class EntityManager;
class SmartToolBar;

namespace core {
class DepartmentUserFilter;
}

// The users page's departments tree with its tool bar: adding, renaming, deleting and moving departments and
// members (by buttons, the context menu and drops) while the page's editor is open, which departments show their
// users, and which are expanded. The changes stay in the page's entity manager until the page saves. What needs a
// dialog it asks of the page.
class DepartmentsPane : public QWidget
{
    Q_OBJECT

public:
    // Without full access the tree is read only: no tool bar, no context menu.
    DepartmentsPane(std::shared_ptr<EntityManager> entityManager, bool fullAccess, std::function<bool()> editorOpen,
                    QWidget* parent);
    ~DepartmentsPane() override;

    DepartmentsTreeModel* model() const { return departmentsModel; }
    DepartmentsTreeView* tree() const { return view; }

    // The tree's tool bar; none without full access.
    void initToolBar();
    void updateToolBar();

    // The tree again from these departments, none showing its users.
    void fill(const QList<std::shared_ptr<db::Department>>& departments);
    // The departments among the selected rows, each once.
    QList<int> selectedDepartmentIds() const;
    QList<std::shared_ptr<db::Department>> departmentsShowingUsers() const;
    void showUsersOf(const QList<std::shared_ptr<db::Department>>& departments);
    // Sorted.
    QList<int> expandedIds() const;
    void expand(const QList<int>& ids);

    // Drags, drops and renaming only while editing.
    void setEditing(bool editing);
    // The warning box shown, or none when every department name may be saved.
    bool checkNames();
    // Every department name within its length.
    bool namesFit() const;
    // Users marked deleted leave the tree; the departments they were in count again.
    void removeUsers(const QList<std::shared_ptr<db::User>>& users,
                     const QList<std::shared_ptr<db::Entity>>& departments);

    void addDepartment();
    void deleteSelected();
    // The selected departments to the top, the selected members out of their departments.
    void unassignSelected();
    void toggleUsersShown(const QModelIndex& index);
    void showContextMenu(const QPoint& pos);
    void checkUpdated(const std::shared_ptr<db::Entity>& entity);
    void tellAlreadyInDepartment(const QList<QPair<QString, QString>>& usersAlreadyInDepartment);

    static std::shared_ptr<db::User> asUser(const std::shared_ptr<db::Entity>& entity);
    static bool isMember(const std::shared_ptr<db::User>& user);
    // The departments the users are members of, each once.
    static QList<std::shared_ptr<db::Entity>> departmentsOf(const QList<std::shared_ptr<db::User>>& users);

Q_SIGNALS:
    void selectionChanged();
    void editRequested();
    void responsibleUsersRequested();
    void historyRequested();

private:
    void initView();
    std::shared_ptr<db::Department> departmentAt(const QModelIndex& index) const;
    void updateLater(const QList<std::shared_ptr<db::Entity>>& affected);

    const std::shared_ptr<EntityManager> entityManager;
    const bool fullAccess;
    const std::function<bool()> editorOpen;
    DepartmentsTreeModel* departmentsModel = nullptr;
    core::DepartmentUserFilter* departmentUserFilter = nullptr;
    DepartmentsTreeView* view = nullptr;
    QFrame* toolBarWrapper = nullptr;
    SmartToolBar* toolBar = nullptr;
    QSet<int> expandedDepartments;
};

} // namespace sarvik::client
