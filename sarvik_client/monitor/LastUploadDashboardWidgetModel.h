#pragma once

#include "sarvik/db/UploadLogStatus.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>

namespace sarvik::client {

// The uploads of the expanded last upload tile: operator, date and state.
class LastUploadDashboardWidgetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Uploads = QMap<QDateTime, QPair<QString, db::UploadLogStatus>>;

    struct Row
    {
        QString operatorName;
        QDateTime date;
        QString status;
    };

    explicit LastUploadDashboardWidgetModel(QObject* parent);
    ~LastUploadDashboardWidgetModel() override;

    // The translated name of an upload state; "Unknown" outside 0 to 4.
    static QString stateText(int state);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void setRows(const Uploads& uploads);

signals:
    void rowAccessed(QModelIndex parent, int row) const;

private:
    void sortRows();

    QList<Row*> rows;
    int sortColumn = 0;
    int sortOrder = Qt::DescendingOrder;
};

} // namespace sarvik::client
