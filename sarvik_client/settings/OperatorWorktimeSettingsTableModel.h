#pragma once

#include "sarvik/db/DepartmentAdministratorsRelationAccessLevel.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>

#include <memory>

namespace sarvik::db {
class Administrator;
class Department;
class DepartmentAdministratorsRelation;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// Departments in rows, the operators whose group is restricted on a worktime
// page in columns, the level of their department-administrators relation in
// each cell. Reads and edits the given manager only; saving is the tab's.
class OperatorWorktimeSettingsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The header data role that carries the entity id.
    static constexpr int IdRole = Qt::UserRole + 1;

    struct HeaderEntry
    {
        int id = -1;
        QString text;
        QString toolTip;
    };

    OperatorWorktimeSettingsTableModel(std::shared_ptr<EntityManager> entityManager, QObject* parent = nullptr);
    ~OperatorWorktimeSettingsTableModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setAccessLevel(const QModelIndex& index, db::DepartmentAdministratorsRelationAccessLevel level);
    void reloadModel();
    // True when every index's operator still qualifies for a column.
    bool canEditIndexes(const QModelIndexList& indexes) const;
    int rowOfDepartment(const std::shared_ptr<db::Department>& department) const;
    // Restricted on at least one worktime page, in a group without all privileges.
    static bool hasRestrictedWorktimeAccess(const std::shared_ptr<db::Administrator>& administrator);

signals:
    // Never emitted: the shared table set-up connects to it.
    void rowAccessed(QModelIndex parent, int row);

private:
    void loadHeaders();
    void loadCells();
    std::shared_ptr<db::DepartmentAdministratorsRelation> cell(int row, int column) const;

    const std::shared_ptr<EntityManager> entityManager;
    QList<HeaderEntry> administrators;
    QList<HeaderEntry> departments;
    // Row-major, one per cell; null where the department has no relation to the operator.
    QVector<std::shared_ptr<db::DepartmentAdministratorsRelation>> cells;
};

} // namespace sarvik::client
