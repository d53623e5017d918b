#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVariant>

namespace sarvik::client {

// The open alerts of the expanded alerts tile, newest first until the
// operator sorts otherwise.
class AlertsDashboardWidgetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        QString event;
        QDateTime time;
        QString place;
        QString user;
    };

    explicit AlertsDashboardWidgetModel(QObject* parent);
    ~AlertsDashboardWidgetModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // Maps with the keys "time", "event", "place" and "user".
    void setRows(const QList<QMap<QString, QVariant>>& maps);

signals:
    void rowAccessed(QModelIndex parent, int row) const;

private:
    void sortRows();

    QList<Row*> rows;
    int sortColumn = 0;
    int sortOrder = Qt::DescendingOrder;
};

} // namespace sarvik::client
