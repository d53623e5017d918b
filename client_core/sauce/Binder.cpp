#include "sauce/Binder.h"

#include <utility>

namespace sauce {

Binder::Binder(internal::Bindings& bindings) : _bindings(&bindings) {}

void Binder::throwPending()
{
    // Cleared before the call, because pending() throws and would otherwise be raised again next
    // time.
    if (const internal::ClauseState::PendingThrow pending = std::exchange(_pendingThrow, nullptr))
        pending();
}

} // namespace sauce
