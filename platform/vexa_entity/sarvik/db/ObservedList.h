/*
 * Gives typed access to a list kept as a QVariantList in one slot of an ObservableComplexType.
 * Nothing is cached: reads fetch the slot again, and the mutators go through modify, which hands a
 * changed copy to the _store callback. The owner is held as a plain pointer, so it must outlive
 * this object.
 */
#pragma once

#include "sarvik/db/VariantValue.h"

#include <QList>

#include <stdexcept>

namespace sarvik::db {

// A list member of a complex value. Changes go through the owner so the
// owning field is marked dirty; a list that was never set is null.
template <typename T>
class ObservedList
{
public:
    ObservedList() = default;
    ObservedList(ObservableComplexType* owner, int index, std::function<void(int, const QVariant&)> store)
        : _owner(owner), _index(index), _store(std::move(store))
    {
    }

    bool isNull() const { return !_owner || _owner->fieldValueAt(_index).isNull(); }
    int size() const { return raw().size(); }
    bool isEmpty() const { return raw().isEmpty(); }
    T at(int i) const { return fromVariant<T>(raw().at(i)); }
    T operator[](int i) const { return at(i); }
    QList<T> toList() const
    {
        QList<T> out;
        for (const auto& v : raw())
            out << fromVariant<T>(v);
        return out;
    }

    void append(const T& value)
    {
        modify([&](QVariantList& l) { l.append(toVariant(value)); });
    }
    void replace(int i, const T& value)
    {
        modify([&](QVariantList& l) { l.replace(i, toVariant(value)); });
    }
    void removeAt(int i)
    {
        modify([&](QVariantList& l) { l.removeAt(i); });
    }
    // Stores an empty list, not a null value; on a null list raw throws first.
    void clear()
    {
        modify([](QVariantList& l) { l.clear(); });
    }

private:
    QVariantList raw() const
    {
        if (isNull())
            throw std::runtime_error("Invalid null list access");
        return _owner->fieldValueAt(_index).toList();
    }
    template <typename F>
    void modify(F&& change)
    {
        // Works on a copy, so a throw in raw or change stores nothing. With [1, 2] in the slot,
        // append(3) hands _store the whole list [1, 2, 3].
        QVariantList list = raw();
        change(list);
        _store(_index, list);
    }

    ObservableComplexType* _owner = nullptr;
    int _index = 0;
    std::function<void(int, const QVariant&)> _store;
};

} // namespace sarvik::db
