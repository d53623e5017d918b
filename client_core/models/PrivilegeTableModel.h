#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPersistentModelIndex>

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class AccessPrivilege;
class Entity;
class Reader;
class TimeProfile;
} // namespace sarvik::db

namespace sarvik::client {

// The who-where-when rows of the privilege dialog. Each row keeps its edit
// state; saving replaces changed privileges instead of editing them.
// Subjects, locations and time profiles are compared by object identity.
class PORVANE_CLIENT_CORE_EXPORT PrivilegeTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        Subject = 0,
        Location = 1,
        TimeProfile = 2,
        Operations = 3,
    };

    class PORVANE_CLIENT_CORE_EXPORT Privilege
    {
    public:
        enum State {
            New = 0,
            Unchanged = 1,
            Changed = 2,
            Removed = 3,
        };

        QString subjectName() const;
        QString locationName() const;
        QString timeProfileName() const;
        // Moves an Unchanged row to Changed and back as the profile leaves
        // or returns to the initial one; New and Removed rows keep theirs.
        void setCurrentTimeProfile(std::shared_ptr<db::TimeProfile> profile);

        std::shared_ptr<db::AccessPrivilege> privilege;
        std::shared_ptr<db::Entity> subject;
        std::shared_ptr<db::Entity> location;
        State state = Unchanged;
        std::shared_ptr<db::TimeProfile> currentTimeProfile;
        std::shared_ptr<db::TimeProfile> initialTimeProfile;
    };

    PrivilegeTableModel(std::shared_ptr<common::IEntityService> entityService, const QList<Column>& columns,
                        QObject* parent = nullptr);
    ~PrivilegeTableModel() override;

    void addExistingPrivilege(std::shared_ptr<db::AccessPrivilege> privilege);
    void addNewPrivilege(std::shared_ptr<db::Entity> subject, std::shared_ptr<db::Entity> location,
                         std::shared_ptr<db::TimeProfile> timeProfile);
    // Empty when every row can be saved; otherwise what the dialog shows.
    QString validationMessage() const;
    // Writes the rows into the entity service; refuses, writing nothing and
    // answering false, while validationMessage() is not empty (a changed
    // row would otherwise lose its stored privilege without a replacement).
    bool persistPrivileges();
    int removedPrivilegesNum() const;
    bool privilegeHasNotNeverTimeProfile(const QPersistentModelIndex& index, int neverProfileId) const;
    QList<std::shared_ptr<db::Reader>> getReaders() const;

    int columnIndex(Column column) const;
    using QAbstractTableModel::index;
    QModelIndex index(int row, Column column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Reorders the rows in place and repaints them; no layout change, so the
    // persistent editors keep their row numbers and show whichever row now
    // stands there.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void sortWithStoredSettings();

public Q_SLOTS:
    void revertTimeProfile(const QPersistentModelIndex& index);
    void removePrivilege(const QPersistentModelIndex& index);

Q_SIGNALS:
    void rowAccessed(int row) const;
    void privilegesChanged();

private:
    bool isRow(const QModelIndex& index) const;
    void emitRowChanged(int row);
    static void writeRow(Privilege& row, common::IEntityService& service);

    QList<Privilege> rows;
    QList<Column> columns;
    std::shared_ptr<common::IEntityService> entityService;
    Column sortColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

} // namespace sarvik::client
