#pragma once

#include "vexa_entity_export.h"

#include <atomic>

namespace sarvik::db {

class EntityFieldStore;

// Links a complex value to the slot that owns it. The owner deactivates it
// when the slot gets another value or the owner goes away, so holders that
// outlive either can tell.
class VEXA_ENTITY_EXPORT ComplexTypeObserver
{
public:
    ComplexTypeObserver(EntityFieldStore* owner, int index);

    bool isActive() const { return _owner.load() != nullptr; }
    void deactivate() { _owner.store(nullptr); }
    void notifyChanged() const;

private:
    std::atomic<EntityFieldStore*> _owner;
    int _index;
};

} // namespace sarvik::db
