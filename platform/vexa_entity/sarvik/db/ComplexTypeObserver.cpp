/*
 * Passes edits of a nested value to its owner by slot index; after deactivate, notifyChanged does
 * nothing.
 */
#include "sarvik/db/ComplexTypeObserver.h"

#include "sarvik/db/EntityFieldStore.h"

namespace sarvik::db {

ComplexTypeObserver::ComplexTypeObserver(EntityFieldStore* owner, int index) : _owner(owner), _index(index) {}

void ComplexTypeObserver::notifyChanged() const
{
    if (EntityFieldStore* owner = _owner.load())
        owner->nestedValueChanged(_index);
}

} // namespace sarvik::db
