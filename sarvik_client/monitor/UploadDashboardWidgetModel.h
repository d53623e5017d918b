#pragma once

#include "monitor/DashboardTileTableModel.h"

#include "sarvik/db/EntityType.h"
#include "sarvik/db/PendingChangeDataChangeType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

namespace sarvik::db {
class ACU;
}

namespace sarvik::client {

// The changes waiting for upload, one row per controller and changed item.
class UploadDashboardWidgetModel : public DashboardTileTableModel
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

    void setRows(const PendingChanges& pending);

private:
    int rowTotal() const override;
    QString cellText(int row, int column) const override;
    QString headerText(int section) const override;
    void sortRows() override;

    QList<Row*> rows;
};

} // namespace sarvik::client
