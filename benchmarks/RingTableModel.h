#pragma once

// The least a live table must do, the baseline of the monitoring benchmarks:
// keep the newest rows in a ring, newest first, announcing the rows that
// come and go.

#include "sarvik/common/dto/EventProjection.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

#include <algorithm>

namespace bench {

template <int Limit>
class RingTableModel : public QAbstractTableModel
{
public:
    RingTableModel() { _ring.resize(Limit); }

    int rowCount(const QModelIndex& = {}) const override { return _size; }
    int columnCount(const QModelIndex& = {}) const override { return 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(at(index.row()).description) : QVariant();
    }

    // The batch oldest first, not empty.
    void push(const QList<sarvik::common::EventProjection>& batch)
    {
        const int incoming = std::min<int>(batch.size(), Limit);
        const int dropped = std::max(0, _size + incoming - Limit);
        if (dropped > 0) {
            beginRemoveRows({}, _size - dropped, _size - 1);
            _size -= dropped;
            endRemoveRows();
        }
        beginInsertRows({}, 0, incoming - 1);
        for (int i = batch.size() - incoming; i < batch.size(); ++i) {
            _head = (_head + 1) % Limit;
            _ring[_head] = batch.at(i);
        }
        _size += incoming;
        endInsertRows();
    }
    const sarvik::common::EventProjection& at(int row) const { return _ring.at((_head - row + Limit) % Limit); }

private:
    QVector<sarvik::common::EventProjection> _ring;
    int _head = Limit - 1;
    int _size = 0;
};

} // namespace bench
