/*
 * Funnels changes of a complex value into notifyChanged, which passes them on if an observer is
 * attached. The sources are a member store that returns true, the field store's change hook and
 * assignment from another object.
 */
#include "sarvik/db/ObservableComplexType.h"

#include "sarvik/db/ComplexTypeObserver.h"

namespace sarvik::db {

ObservableComplexType::ObservableComplexType(int, const FieldTable& table) : EntityFieldStore(table) {}

ObservableComplexType::ObservableComplexType(const ObservableComplexType& other) : EntityFieldStore(other) {}

ObservableComplexType& ObservableComplexType::operator=(const ObservableComplexType& other)
{
    if (this != &other) {
        // Replaces the field store part only; _observer stays, so the target keeps reporting to
        // its own owner.
        EntityFieldStore::operator=(other);
        notifyChanged();
    }
    return *this;
}

ObservableComplexType::~ObservableComplexType() = default;

bool ObservableComplexType::equals(const ObservableComplexType& other) const
{
    return getComplexTypeName() == other.getComplexTypeName() && fieldsEqual(other);
}

void ObservableComplexType::notifyChanged() const
{
    if (_observer)
        _observer->notifyChanged();
}

void ObservableComplexType::setMember(int index, const QVariant& value)
{
    if (storeFieldValue(index, value))
        notifyChanged();
}

void ObservableComplexType::onFieldChanged(int)
{
    notifyChanged();
}

} // namespace sarvik::db
