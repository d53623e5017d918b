#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace sarvik::client {

// Table rows in a ring of slots that are kept and assigned anew: a row comes
// at the top and goes at the bottom without an allocation or moving the
// others, which a live table does for every event. Rows in the middle come
// and go by moving the rows above them.
template <typename T>
class RowRing
{
public:
    int size() const { return _size; }
    bool empty() const { return _size == 0; }
    const T& at(int row) const { return _slots[slot(row)]; }
    T& operator[](int row) { return _slots[slot(row)]; }
    const T& front() const { return at(0); }

    void clear() { _size = 0; }
    void reserve(int rows)
    {
        if (rows > capacity())
            relayout(rows);
    }

    // A new first or last row, whose slot keeps what it last held: the
    // caller assigns it.
    T& addFront()
    {
        reserve(_size + 1);
        _head = headMovedBy(-1);
        ++_size;
        return _slots[size_t(_head)];
    }
    T& addBack()
    {
        reserve(_size + 1);
        ++_size;
        return (*this)[_size - 1];
    }
    // Makes room for count rows before row at; the caller assigns them.
    void openGap(int at, int count)
    {
        reserve(_size + count);
        _head = headMovedBy(-count);
        _size += count;
        for (int row = 0; row < at; ++row)
            (*this)[row] = std::move((*this)[row + count]);
    }
    // Removes the rows first to last, both included.
    void erase(int first, int last)
    {
        const int count = last - first + 1;
        if (last == _size - 1) {
            _size -= count;
            return;
        }
        for (int row = last; row >= count; --row)
            (*this)[row] = std::move((*this)[row - count]);
        _head = headMovedBy(count);
        _size -= count;
    }
    // The first row for which the value lands before the row's value, as
    // std::upper_bound.
    template <typename V, typename Less>
    int upperBound(const V& value, Less landsBefore) const
    {
        int first = 0;
        int count = _size;
        while (count > 0) {
            const int step = count / 2;
            if (!landsBefore(value, at(first + step))) {
                first += step + 1;
                count -= step + 1;
            } else {
                count = step;
            }
        }
        return first;
    }

private:
    int capacity() const { return int(_slots.size()); }
    // Rows and counts never exceed the capacity, so one turn is enough.
    int slot(int row) const
    {
        const int index = _head + row;
        return index >= capacity() ? index - capacity() : index;
    }
    int headMovedBy(int rows) const
    {
        const int index = _head + rows;
        return index < 0 ? index + capacity() : index >= capacity() ? index - capacity() : index;
    }
    void relayout(int rows)
    {
        std::vector<T> grown(size_t(std::max(rows, 2 * capacity())));
        for (int row = 0; row < _size; ++row)
            grown[size_t(row)] = std::move((*this)[row]);
        _slots = std::move(grown);
        _head = 0;
    }

    std::vector<T> _slots;
    int _head = 0;
    int _size = 0;
};

} // namespace sarvik::client
