#pragma once

#include "models/EntityModel.h"

#include "sarvik/common/AdminAccessLevel.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::db {
class Department;
}

namespace sarvik::client::core {
class IAuthContext;
}

namespace sarvik::client {

// The departments with their sub-departments and current members, as the
// page's tree shows them. Dropping users and departments on a department
// moves them there in the page's entity manager; nothing is sent until the
// page saves.
class DepartmentsTreeModel : public core::EntityModel
{
    Q_OBJECT

public:
    // With two columns the second, empty one holds the page's show-users
    // button. Without an authentication context every department is shown.
    DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, bool twoColumns,
                         std::shared_ptr<core::IAuthContext> authContext, common::AdminAccessLevel accessLevel,
                         QObject* parent = nullptr);
    // The page's tree: with the button column, every department shown.
    DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, QObject* parent);
    ~DepartmentsTreeModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renames a department, white space simplified; the length is the
    // page's to check.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Moves the dropped users and departments to the department at parent
    // (out of their departments at the root). Refused when a department
    // would land in its own subtree, and when nothing in the data is a user
    // or a department of this model's entity manager.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static std::shared_ptr<db::Department> departmentAt(const core::EntityModel* model, const QModelIndex& index);
    // A department stands under its parent and lists its sub-departments;
    // the two relations are kept in step by every change made here.
    static std::shared_ptr<db::Department> parentOf(const std::shared_ptr<db::Department>& department);
    static QList<std::shared_ptr<db::Department>> childrenOf(const std::shared_ptr<db::Department>& department);
    // Takes the department from under its parent: both relations that
    // nest it go. Nothing happens to a top department.
    static void detachFromParent(const std::shared_ptr<db::Department>& department);

Q_SIGNALS:
    // (user name, department name) of the dropped users that were there already.
    void alreadyInDepartment(QList<QPair<QString, QString>> usersAlreadyInDepartment);

public Q_SLOTS:
    // Fills each new department row with its sub-departments and members.
    void onRowsInserted(const QModelIndex& parent, int first, int last);

protected:
    bool allowAddingEntityToRoot(std::shared_ptr<db::Entity> entity) const override;
    void afterRowsInserted(const QModelIndex& parent, int first, int last) override;

private:
    DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, const QList<core::EntityModelColumn*>& columns,
                         std::shared_ptr<core::IAuthContext> authContext, common::AdminAccessLevel accessLevel,
                         QObject* parent);
    void fillDepartment(const QModelIndex& row, const std::shared_ptr<db::Department>& department);
    bool isOnPath(const QModelIndex& row, const std::shared_ptr<db::Department>& department) const;

    QDate referenceDate;
    std::shared_ptr<core::IAuthContext> authContext;
    common::AdminAccessLevel accessLevel;
    QSet<int> administeredDepartments;
    QSet<int> visibleDepartments;
};

} // namespace sarvik::client
