#pragma once

#include "sauce/Injector.h"
#include "sauce/Provider.h"
#include "sauce/internal/Binding.h"

namespace sauce::internal {

template <typename D, typename Scope, typename ProviderKey>
class ProviderBinding;

// Delivers Named<I, Tag> by asking the provider bound under ProviderKey. The
// object is cached in this binding's scope, so the provider is asked again
// only once that cache is gone.
template <typename I, typename Tag, typename Scope, typename ProviderKey>
class ProviderBinding<Named<I, Tag>, Scope, ProviderKey> : public Binding<Named<I, Tag>, Scope>
{
public:
    void validateAcyclic(const std::shared_ptr<Injector>& requester, KeysInProgress& keys) override
    {
        InjectorFriend::validateDependency<ProviderKey>(requester, keys, this->getName());
    }

protected:
    void provide(std::shared_ptr<I>& target, const std::shared_ptr<ResolvedBinding<Named<I, Tag>>>&,
                 const std::shared_ptr<Injector>& requester) override
    {
        std::shared_ptr<Provider<I>> provider;
        InjectorFriend::inject<ProviderKey>(requester, provider, this->getName());
        target = provider->get();
    }
};

} // namespace sauce::internal
