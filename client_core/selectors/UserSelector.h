/*
 * Declares a Qt widget that offers users through a completer and a tree, each backed by a model of
 * its own. The current user and department are held as shared pointers, so a selection handed to a
 * caller stays alive after the widget moves on. Callers drive it through the setters and reload,
 * and learn of choices through the three signals.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/AdminAccessLevel.h"

#include <QDate>
#include <QWidget>

#include <memory>

// Pointers, references and shared_ptr members need only these names, which keeps the headers out
// of every includer. Code that dereferences a selected user or department must include its header
// itself.
class QCheckBox;
class QLabel;
class QSettings;
class QTreeView;

namespace sarvik::db {
class Department;
class User;
} // namespace sarvik::db

namespace sarvik::widgets {
class CompleterComboBox;
}

namespace sarvik::client {

class EntityManager;

namespace core {
class DepartmentUserSelectorModel;
class EntityModel;
class IAuthContext;
} // namespace core

// Picks exactly one user by name in a completer, or in the department tree
// under it; a choice in either view is mirrored in the other and announced
// once. Also reports the department that was clicked last.
class PORVANE_CLIENT_CORE_EXPORT UserSelector : public QWidget
{
    Q_OBJECT

public:
    static const QString DEFAULT_SHOW_DEPARTMENTS;

    UserSelector(std::shared_ptr<EntityManager> entityManager, QWidget* parent = nullptr, bool includeGuests = false,
                 bool departmentTreeAllowed = true, std::shared_ptr<core::IAuthContext> authContext = nullptr,
                 common::AdminAccessLevel accessLevel = common::allAdminAccessLevels);
    ~UserSelector() override;

    std::shared_ptr<db::User> getSelectedUser() const;
    std::shared_ptr<db::Department> getSelectedDepartment() const;
    core::DepartmentUserSelectorModel* model() const;

    void setSelectedUser(int id);
    void reload(bool expand);
    void setShowDepartmentTree(bool show);
    void setDisablePopulate(bool disable);
    void setDepartmentValidityDate(const QDate& date, bool defer);

Q_SIGNALS:
    // moc records parameter types as they are spelled here, so the full namespace is written out
    // to match the name used in string-based connects and metatype lookups.
    void userSelected(std::shared_ptr<sarvik::db::User> user);
    void selectionCleared();
    void departmentSelected(std::shared_ptr<sarvik::db::Department> department);

private Q_SLOTS:
    void onCompleterSelectionChanged();
    void onTreeSelectionChanged();
    void updateUserSelection();

protected:
    void initModels();
    void initUi();
    void populateModels();

private:
    // The list is taken by non-const reference, so besides returning users the call can alter the
    // caller's departments.
    QList<std::shared_ptr<db::User>> offeredUsers(QList<std::shared_ptr<db::Department>>& departments) const;
    void emitUserSelected();
    void onDepartmentTreeToggled(bool checked);
    void repopulate(bool expand);

    QLabel* selectUserHeader = nullptr;
    widgets::CompleterComboBox* userCompleterComboBox = nullptr;
    QCheckBox* departmentTreeCheckBox = nullptr;
    QTreeView* userTreeView = nullptr;
    QSettings* settings = nullptr;

    std::shared_ptr<db::User> selectedUser;
    std::shared_ptr<db::Department> selectedDepartment;
    core::DepartmentUserSelectorModel* treeModel = nullptr;
    core::EntityModel* completerModel = nullptr;
    // Has no default value, unlike the flags below it, so the constructor must set it; the same
    // goes for accessLevel.
    bool includeGuests;
    bool showDepartmentTree = false;
    bool populateDisabled = false;
    bool emitting = false;
    bool reloading = false;
    bool toggling = false;
    std::shared_ptr<core::IAuthContext> authContext;
    common::AdminAccessLevel accessLevel;
    // Members are initialised in declaration order, so this one comes last although it is the
    // constructor's first parameter; initialisers of earlier members cannot read it.
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client
