#pragma once

#include "sarvik/db/EntityType.h"
#include "sarvik/db/PendingChangeDataChangeType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

namespace sarvik::db {
class ACU;
}

namespace sarvik::client {

// The changes waiting for upload, one row per controller and changed item.
class UploadDashboardWidgetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Change = QPair<db::PendingChangeDataChangeType, db::PendingChangeDataChangedParameter>;
    using PendingChanges = QMap<std::shared_ptr<db::ACU>, QMap<db::EntityType, QMap<QString, QList<Change>>>>;

    struct Row
    {
        QString controller;
        int entityType = 0;
        QString name;
        QList<Change> changes;
    };

    explicit UploadDashboardWidgetModel(QObject* parent);
    ~UploadDashboardWidgetModel() override;

    // "Card: %1" and the like, from the item's type and name.
    static QString itemText(int entityType, const QString& name);
    // "Updated: a, b Created: c", the groups in a fixed order.
    static QString changeText(const QList<Change>& changes);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void setRows(const PendingChanges& pending);

signals:
    void rowAccessed(QModelIndex parent, int row) const;

private:
    void sortRows();

    QList<Row*> rows;
    int sortColumn = 0;
    int sortOrder = Qt::DescendingOrder;
};

} // namespace sarvik::client
