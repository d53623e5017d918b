#pragma once

#include "porvane_client_core_export.h"
#include "sauce/BindClause.h"
#include "sauce/internal/ClauseState.h"

namespace sauce {

namespace internal {
class Bindings;
}

// Handed to every module. One statement per binding, for example
//   binder.bind<IClock>().in<SingletonScope>().to<SystemClock(ITimeZones&)>();
// A statement that stops before to() or toProvider() is reported with
// PartialBindingExceptionFor when the next statement starts or the module
// returns.
class PORVANE_CLIENT_CORE_EXPORT Binder
{
public:
    explicit Binder(internal::Bindings& bindings);
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    template <typename I>
    BindClause<I> bind()
    {
        return BindClause<I>(std::make_shared<internal::ClauseState>(*this));
    }

    // Raises the failure of an unfinished statement, if any, and clears it.
    void throwPending();

private:
    friend class internal::ClauseState;

    internal::ClauseState::PendingThrow _pendingThrow = nullptr;
    internal::Bindings* _bindings;
};

} // namespace sauce
