#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

namespace sarvik::client {

// What the table models of the dashboard's tiles share: read-only text
// cells, sortable headers with the tile's own sort mark and the row access
// signal the tile's table answers.
class DashboardTileTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    void rowAccessed(QModelIndex parent, int row) const;

protected:
    DashboardTileTableModel(int columns, QObject* parent);

    virtual int rowTotal() const = 0;
    // Row and column are within the model.
    virtual QString cellText(int row, int column) const = 0;
    // Section is within the columns.
    virtual QString headerText(int section) const = 0;
    // By sortColumn and sortOrder.
    virtual void sortRows() = 0;

    int sortColumn = 0;
    int sortOrder = Qt::DescendingOrder;

private:
    const int columns;
};

} // namespace sarvik::client
