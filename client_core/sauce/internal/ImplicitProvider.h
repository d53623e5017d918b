#pragma once

#include "sauce/Named.h"
#include "sauce/OutOfScopeException.h"
#include "sauce/Provider.h"
#include "sauce/internal/ResolvedBinding.h"

namespace sauce::internal {

// The provider handed out for Named<Provider<I>, Tag> when nothing binds that
// key: asks the binding of Named<I, Tag> under the scope rule, on the
// injector that asked for the provider. It does not keep that injector
// alive: a singleton holding a provider would otherwise hold the root, and
// with it itself, forever.
template <typename I, typename Tag>
class ImplicitProvider : public Provider<I>
{
public:
    ImplicitProvider(std::shared_ptr<ResolvedBinding<Named<I, Tag>>> binding, std::weak_ptr<Injector> injector)
        : _binding(std::move(binding)), _injector(std::move(injector))
    {
    }

    // Raises OutOfScopeException once the injector it came from is gone.
    std::shared_ptr<I> get() override
    {
        const std::shared_ptr<Injector> injector = _injector.lock();
        if (!injector)
            throw OutOfScopeException();
        std::shared_ptr<I> object;
        _binding->get(object, _binding, injector);
        return object;
    }

private:
    std::shared_ptr<ResolvedBinding<Named<I, Tag>>> _binding;
    std::weak_ptr<Injector> _injector;
};

} // namespace sauce::internal
