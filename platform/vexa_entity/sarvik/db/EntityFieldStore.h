#pragma once

#include "sarvik/db/ComplexTypeObserverHolder.h"
#include "sarvik/db/FieldTable.h"

#include <QBitArray>
#include <QHash>

#include <memory>

namespace sarvik::db {

class ComplexTypeObserver;
class ObservableComplexType;

// Field values of an entity, relation record or complex value: one QVariant
// per slot plus a dirty bit. Complex values are owned (deep-copied with the
// store) and report edits made through their holders back to their slot.
class VEXA_ENTITY_EXPORT EntityFieldStore
{
public:
    explicit EntityFieldStore(const FieldTable& table);
    EntityFieldStore(const EntityFieldStore& other);
    EntityFieldStore& operator=(const EntityFieldStore& other);
    virtual ~EntityFieldStore();

    // Value of a field by name, lower-camel ("historicValidTo") or as declared.
    virtual QVariant getField(const QString& name) const;
    QVariant getFieldValue(const common::Field& field) const;
    const QVector<common::Field>& getFieldList() const { return _table->fields; }

    int fieldCount() const { return _values.size(); }
    const QVariant& fieldValueAt(int index) const { return _values.at(index); }
    // Stores a value as read from storage: no dirty bit, no notification.
    void loadFieldValue(int index, const QVariant& value);

    bool hasDirtyFields() const;
    bool isFieldDirty(int index) const { return _dirty.testBit(index); }
    void setFieldDirty(int index, bool dirty) { _dirty.setBit(index, dirty); }
    void clearDirty() { _dirty.fill(false); }

    // Slot-wise equality; complex values and lists compare by content.
    bool fieldsEqual(const EntityFieldStore& other) const;

    static bool variantsEqual(const QVariant& a, const QVariant& b);
    static QVariant deepCopy(const QVariant& value);
    static bool holdsComplex(const QVariant& value);
    static std::shared_ptr<ObservableComplexType> complexOf(const QVariant& value);

    // Called through the observer of a complex slot after an in-place edit.
    void nestedValueChanged(int index);

protected:
    // Returns whether the value changed; a change marks the slot dirty.
    bool storeFieldValue(int index, const QVariant& value);
    std::weak_ptr<ComplexTypeObserver> observerAt(int index) const { return _observers.value(index); }
    template <typename T>
    ComplexTypeObserverHolder<T> complexHolder(int index) const
    {
        auto value = std::static_pointer_cast<T>(complexOf(fieldValueAt(index)));
        const bool owned = value != nullptr;
        return ComplexTypeObserverHolder<T>(observerAt(index), std::move(value), owned);
    }
    // A complex slot's value was edited in place (the dirty bit is already set).
    virtual void onFieldChanged(int index);

private:
    void attach(int index);
    void detach(int index);
    void copyFrom(const EntityFieldStore& other);

    const FieldTable* _table;
    QVector<QVariant> _values;
    QBitArray _dirty;
    QHash<int, std::shared_ptr<ComplexTypeObserver>> _observers;
};

} // namespace sarvik::db
