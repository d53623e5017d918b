#pragma once

#include "porvane_client_core_export.h"
#include "sauce/internal/TypeId.h"

#include <set>

namespace sauce::internal {

// The keys on the dependency path being checked.
using KeysInProgress = std::set<NamedTypeId>;

// Puts a key on the path for as long as the guard lives. A key that is on
// the path already closes a cycle: onCycle raises and nothing is added.
class PORVANE_CLIENT_CORE_EXPORT DependencyCycleGuard
{
public:
    DependencyCycleGuard(KeysInProgress& keys, NamedTypeId key, void (*onCycle)());
    ~DependencyCycleGuard();
    DependencyCycleGuard(const DependencyCycleGuard&) = delete;
    DependencyCycleGuard& operator=(const DependencyCycleGuard&) = delete;

private:
    KeysInProgress& _keys;
    KeysInProgress::iterator _entry;
};

} // namespace sauce::internal
