#include "models/DiscoveryDialogTableModel.h"

#include "models/CustomRoles.h"

#include "sarvik/common/DateTimeFormats.h"

#include <QColor>
#include <QDateTime>

#include <algorithm>

namespace sarvik::client {

DiscoveryDialogTableModel::DiscoveryDialogTableModel(const QStringList& headers, QObject* parent)
    : TableModelBase(headers, parent)
{
}

int DiscoveryDialogTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows;
}

Qt::ItemFlags DiscoveryDialogTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

const DiscoveryDialogTableModel::Record* DiscoveryDialogTableModel::recordOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= records.size())
        return nullptr;
    return &records.at(index.row());
}

QVariant DiscoveryDialogTableModel::displayText(const QModelIndex& index) const
{
    const Record* record = recordOf(index);
    if (!record || index.column() < 0 || index.column() >= record->cells.size())
        return {};
    const QVariant& cell = record->cells.at(index.column());
    if (cell.userType() == QMetaType::Bool)
        return cell.toBool() ? tr("True") : tr("False");
    if (cell.userType() == QMetaType::QDateTime) {
        const QDateTime time = cell.toDateTime();
        return time.time() > QTime(0, 0) ? time.toString(common::DateTimeFormats::defaultDateTimeFormat)
                                         : time.toString(common::DateTimeFormats::defaultDateFormat);
    }
    return cell;
}

QVariant DiscoveryDialogTableModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index);
    case Qt::DecorationRole:
        return QString();
    case Qt::ForegroundRole:
        if (const Record* record = recordOf(index))
            return record->foreground;
        return {};
    case EntityIdRole:
        if (const Record* record = recordOf(index))
            return record->identifier;
        return {};
    case SorterRole: {
        // Rows group by colour first: the green part tells the states apart.
        const Record* record = recordOf(index);
        const QColor colour = record ? record->foreground.value<QColor>() : QColor();
        const int green = colour.isValid() ? colour.green() : 0;
        return QString(QString::number(green) + displayText(index).toString());
    }
    default:
        return {};
    }
}

bool DiscoveryDialogTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const bool createsRecord = role == Qt::DisplayRole || role == Qt::UserRole || role == SorterRole
        || role == Qt::CheckStateRole || role == Qt::ForegroundRole;
    if (createsRecord && index.isValid() && index.row() == records.size() && index.row() < rows)
        records.append(Record{-1, QVariant(), QVector<QVariant>(columnCount())});
    Record* record = recordOf(index) ? &records[index.row()] : nullptr;
    if (!record)
        return false;
    switch (role) {
    case Qt::DisplayRole:
    case SorterRole:
        if (index.column() < 0 || index.column() >= record->cells.size())
            return false;
        record->cells[index.column()] = value;
        emit dataChanged(index, index, {Qt::DisplayRole, SorterRole});
        return true;
    case EntityIdRole:
        record->identifier = value.toInt();
        emit dataChanged(index, index, {EntityIdRole});
        return true;
    case Qt::ForegroundRole:
        record->foreground = value;
        emit dataChanged(index, index, {Qt::ForegroundRole});
        return true;
    default:
        return false;
    }
}

bool DiscoveryDialogTableModel::insertRow(int row, const QModelIndex& parent)
{
    insertRows(row, 1, parent);
    return true;
}

bool DiscoveryDialogTableModel::insertRows(int row, int count, const QModelIndex&)
{
    if (count <= 0 || row < 0 || row > rows)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    rows += count;
    endInsertRows();
    return true;
}

bool DiscoveryDialogTableModel::removeRow(int row, const QModelIndex& parent)
{
    return removeRows(row, 1, parent);
}

bool DiscoveryDialogTableModel::removeRows(int row, int count, const QModelIndex&)
{
    if (count <= 0 || row < 0 || row + count > rows)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows -= count;
    // The records go with their rows, or later rows would show removed data.
    for (int last = std::min(row + count, int(records.size())) - 1; last >= row; --last)
        records.removeAt(last);
    endRemoveRows();
    return true;
}

// Announced as a removal, so that proxies drop their mapping of the rows.
void DiscoveryDialogTableModel::clearModel()
{
    if (rows == 0) {
        records.clear();
        return;
    }
    beginRemoveRows(QModelIndex(), 0, rows - 1);
    rows = 0;
    records.clear();
    endRemoveRows();
}

} // namespace sarvik::client
