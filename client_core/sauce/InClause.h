#pragma once

#include "sauce/Provider.h"
#include "sauce/ToClause.h"
#include "sauce/ToProviderClause.h"
#include "sauce/internal/Clause.h"

namespace sauce {

// in<Scope>(): the scope of the statement's binding.
template <typename D, typename Scope>
class InClause : public internal::Clause<D>
{
public:
    // to<Impl(Deps...)>(): Impl built from its constructor parameters.
    template <typename Signature>
    ToClause<D, Scope, Signature> to() const
    {
        return this->template next<ToClause<D, Scope, Signature>>();
    }

    // toProvider<P(Deps...)>(): objects made by a provider of class P, itself
    // built from its constructor parameters.
    template <typename Signature>
    ToProviderClause<Named<Provider<typename D::Interface>, typename D::TagType>, Scope, Signature> toProvider() const
    {
        return this->template next<
            ToProviderClause<Named<Provider<typename D::Interface>, typename D::TagType>, Scope, Signature>>();
    }
};

} // namespace sauce
