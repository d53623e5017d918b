#pragma once

#include <QList>

#include <vector>

namespace sarvik::client {

// The batches a table's rows came in, kept instead of a copy of each row: a
// row points into its batch, which is shared as Qt's containers are and is
// never changed, so its rows stay where they are. A batch is held once by
// whoever adds it and once by each row that takes it, and let go with the
// last of them.
template <typename T>
class SharedBatches
{
public:
    // The batch's slot, held once; its rows are reached through rows(slot),
    // not through the caller's list, which may change after.
    int add(const QList<T>& rows)
    {
        int slot = 0;
        if (_free.empty()) {
            slot = int(_batches.size());
            _batches.emplace_back();
        } else {
            slot = _free.back();
            _free.pop_back();
        }
        Batch& batch = _batches[size_t(slot)];
        batch.rows = rows;
        batch.held = 1;
        _rowsHeld += rows.size();
        return slot;
    }
    const QList<T>& rows(int slot) const { return _batches[size_t(slot)].rows; }
    void hold(int slot) { ++_batches[size_t(slot)].held; }
    void letGo(int slot)
    {
        Batch& batch = _batches[size_t(slot)];
        if (--batch.held > 0)
            return;
        _rowsHeld -= batch.rows.size();
        batch.rows = QList<T>();
        _free.push_back(slot);
    }
    // Fewer than half of its rows are held.
    bool isSparse(int slot) const
    {
        const Batch& batch = _batches[size_t(slot)];
        return 2 * batch.held < batch.rows.size();
    }
    // The rows of all batches held, those no row took included.
    qint64 rowsHeld() const { return _rowsHeld; }
    void clear()
    {
        _batches.clear();
        _free.clear();
        _rowsHeld = 0;
    }

private:
    struct Batch
    {
        QList<T> rows;
        int held = 0;
    };
    std::vector<Batch> _batches;
    std::vector<int> _free;
    qint64 _rowsHeld = 0;
};

} // namespace sarvik::client
