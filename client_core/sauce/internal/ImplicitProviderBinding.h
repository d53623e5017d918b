#pragma once

#include "sauce/internal/Binding.h"
#include "sauce/internal/ImplicitProvider.h"

namespace sauce::internal {

// Made on each look-up of an unbound Named<Provider<I>, Tag> whose I is
// bound; never filed. Asking for a provider builds nothing, so there is
// nothing to check for cycles.
template <typename I, typename Tag>
class ImplicitProviderBinding : public Binding<Named<Provider<I>, Tag>, NoScope>
{
public:
    explicit ImplicitProviderBinding(std::shared_ptr<ResolvedBinding<Named<I, Tag>>> providingBinding)
        : _providingBinding(std::move(providingBinding))
    {
    }

    void validateAcyclic(const std::shared_ptr<Injector>&, KeysInProgress&) override {}

protected:
    void provide(std::shared_ptr<Provider<I>>& target, const std::shared_ptr<ResolvedBinding<Named<Provider<I>, Tag>>>&,
                 const std::shared_ptr<Injector>& requester) override
    {
        target = std::make_shared<ImplicitProvider<I, Tag>>(_providingBinding, requester);
    }

private:
    std::shared_ptr<ResolvedBinding<Named<I, Tag>>> _providingBinding;
};

} // namespace sauce::internal
