#pragma once

#include "porvane_client_core_export.h"

#include "models/CheckableEntityModel.h"

#include "sarvik/common/dto/ReportColumn.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>

#include <functional>
#include <memory>

namespace sarvik::db {
class WorktimeColumnArray;
}

namespace sarvik::client::core {

class EntitySelector;
class WorktimeColumnSelectorModelFactory;

// The checkable tree from which the columns of a worktime report and their
// order are chosen. Category rows have the ids -1, -2, ... in order of
// creation; a column row's id is its column's position in the list of every
// column ever added, so ids stay stable when rows are removed. Only the
// factory creates it; its initializers fill the tree.
class PORVANE_CLIENT_CORE_EXPORT WorktimeColumnSelectorModel : public CheckableEntityModel
{
    Q_OBJECT

public:
    enum SummableRequirements { AnyColumn = 0, SummableColumnsOnly = 1 };
    enum UserDataRequirements { WithoutUserData = 0, WithUserData = 1 };

    using ItemSorter = std::function<int(EntityModelItem*, EntityModelItem*)>;
    using OrderChanger = std::function<void(EntityModelItem*, EntityModelItem*)>;
    using OrderBuilder = std::function<void()>;

    // Accepted, Raw, Attendance.
    static const QList<common::ReportLevel>& AllLevels;

    ~WorktimeColumnSelectorModel() override;

    QModelIndex addCategoryItem(common::ReportColumnCategories category, common::ReportLevel level,
                                const QModelIndex& parent, int entityId);
    QModelIndex addCategoryItem(const QString& text, common::ReportColumnCategories category, common::ReportLevel level,
                                const QModelIndex& parent, int unused);
    QModelIndex addColumnItem(common::ReportColumnTypes type, const QModelIndex& parent);
    QModelIndex addColumnItem(common::ReportColumnTypes type, common::ReportLevel level, const QModelIndex& parent);
    QModelIndex addColumnItem(common::ReportColumnTypes type, common::ReportLevel level, int entityId,
                              const QModelIndex& parent);
    void addLevelColumns(common::ReportLevel level, const QModelIndex& parent, SummableRequirements summable);
    void addUserColumns(const QModelIndex& parent);

    int getColumnIndex(common::ReportColumnTypes type, common::ReportLevel level, int entityId) const;
    int getColumnIndex(const common::ReportColumn& column) const;
    // The item must be a column row.
    common::ReportColumn getReportColumnForItem(EntityModelItem* item) const;
    int getCategoryIndex(common::ReportColumnCategories category);
    int getCategoryIndexWithLevel(common::ReportColumnCategories category, common::ReportLevel level);

    QList<common::ReportColumn> getSelectedColumns() const;
    bool hasBalanceColumnSelected() const;
    bool hasSelectedColumnOnLevel(common::ReportLevel level) const;
    // An empty sorter sorts by the column order.
    db::WorktimeColumnArray getCheckedItemsInArray(ItemSorter sorter) const;
    db::WorktimeColumnArray getCheckedItemsInArray() const;
    void setCheckedItemsFromArray(const db::WorktimeColumnArray& array);
    void setColumnChecked(const common::ReportColumn& column, bool checked);
    void setDefaultSelection();
    void updateCustomColumnHeader(const QString& header, const common::ReportColumn& column);
    void updateCustomColumnHeader(const common::ReportColumn& column);

    // The functions refer to this model and must not outlive it.
    ItemSorter columnSorterFn() const;
    OrderChanger changeOrderFn();
    OrderBuilder buildOrderFn();
    void initColumnOrdering(EntitySelector* selector);

    void removeCategory(int id, common::ReportColumnCategories category);
    void removeColumnType(common::ReportColumnTypes type, common::ReportLevel level, int entityId);

    UserDataRequirements excludeUserData() const;

Q_SIGNALS:
    void onColumnsChanged();

private:
    friend class WorktimeColumnSelectorModelFactory;

    WorktimeColumnSelectorModel(std::shared_ptr<EntityManager> manager, int columnParameter, QObject* parent,
                                UserDataRequirements userData);
    WorktimeColumnSelectorModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                const QList<common::ReportLevel>& levels, QObject* parent,
                                UserDataRequirements userData);
    WorktimeColumnSelectorModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                SummableRequirements summable, const QList<common::ReportLevel>& levels,
                                QObject* parent, UserDataRequirements userData);

    db::WorktimeColumnArray defaultColumnSelection() const;
    std::shared_ptr<common::IEntityService> entityService() const;
    // The column a row stands for; null for category rows and foreign items.
    const common::ReportColumn* columnOf(EntityModelItem* item) const;
    int rankOf(EntityModelItem* item) const;
    QList<EntityModelItem*> checkedColumnRows() const;

    UserDataRequirements userDataRequirement;
    int columnParameter;
    int categoryCounter = 0;
    QList<common::ReportColumn> columns;
    QMap<common::ReportColumn, int> columnIndex;
    QList<common::ReportColumn> columnOrder;
    QMap<common::ReportColumnCategories, int> categoryIds;
    QMap<common::ReportLevel, QMap<common::ReportColumnCategories, int>> categoryIdsByLevel;
    // Row id -> how many rows were created before it.
    QHash<int, int> creationOrder;
    QHash<int, common::ReportColumnCategories> categoryOfRow;
};

} // namespace sarvik::client::core
