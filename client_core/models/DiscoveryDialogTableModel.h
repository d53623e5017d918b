#pragma once

#include "porvane_client_core_export.h"

#include "models/TableModelBase.h"

#include <QList>
#include <QVector>

namespace sarvik::client {

// The controllers a network discovery found, one row each, filled cell by
// cell by the discovery dialogs. Counted rows and filled records are kept
// apart: insertRows only counts, setData creates the record of the next row.
class PORVANE_CLIENT_CORE_EXPORT DiscoveryDialogTableModel : public TableModelBase
{
    Q_OBJECT

public:
    explicit DiscoveryDialogTableModel(const QStringList& headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    bool insertRow(int row, const QModelIndex& parent = QModelIndex());
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    void clearModel();

private:
    struct Record
    {
        int identifier = -1;
        QVariant foreground;
        QVector<QVariant> cells;
    };

    const Record* recordOf(const QModelIndex& index) const;
    QVariant displayText(const QModelIndex& index) const;

    int rows = 0;
    QList<Record> records;
};

} // namespace sarvik::client
