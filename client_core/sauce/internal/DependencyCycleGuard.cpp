#include "sauce/internal/DependencyCycleGuard.h"

namespace sauce::internal {

DependencyCycleGuard::DependencyCycleGuard(KeysInProgress& keys, NamedTypeId key, void (*onCycle)()) : _keys(keys)
{
    const auto [entry, added] = _keys.insert(std::move(key));
    if (!added)
        onCycle();
    _entry = entry;
}

DependencyCycleGuard::~DependencyCycleGuard()
{
    _keys.erase(_entry);
}

} // namespace sauce::internal
