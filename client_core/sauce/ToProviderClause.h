#pragma once

#include "sauce/Named.h"
#include "sauce/Provider.h"
#include "sauce/internal/Clause.h"
#include "sauce/internal/NewBinding.h"
#include "sauce/internal/ProviderBinding.h"

namespace sauce {

template <typename ProviderKey, typename Scope, typename Signature>
class ToProviderClause;

// Completes a statement with two bindings: one that builds the provider
// under its provider key, and one that delivers Named<I, Tag> from it.
template <typename I, typename Tag, typename Scope, typename Signature>
class ToProviderClause<Named<Provider<I>, Tag>, Scope, Signature> : public internal::Clause<Named<Provider<I>, Tag>>
{
    using ProviderKey = Named<Provider<I>, Tag>;

protected:
    void onComplete() override
    {
        this->state().bind(std::make_shared<internal::NewBinding<ProviderKey, Scope, Signature>>());
        this->state().bindProvider(std::make_shared<internal::ProviderBinding<Named<I, Tag>, Scope, ProviderKey>>());
    }
};

} // namespace sauce
