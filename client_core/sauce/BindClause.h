/*
 * Starts a binding statement for an interface and leads on to either named() or in(). Going
 * straight to in() keeps the Unnamed tag, while named() switches the key to the given tag first.
 */
#pragma once

#include "sauce/InClause.h"
#include "sauce/Named.h"
#include "sauce/NamedClause.h"
#include "sauce/internal/Clause.h"

namespace sauce {

// bind<I>(): the statement's first clause, for Named<I, Unnamed>.
template <typename I>
class BindClause : public internal::Clause<Named<I, Unnamed>>
{
public:
    // The one state made by Binder::bind() for this statement.
    explicit BindClause(std::shared_ptr<internal::ClauseState> state) { this->setState(std::move(state)); }

    template <typename Tag>
    NamedClause<Named<I, Tag>> named() const
    {
        return this->template next<NamedClause<Named<I, Tag>>>();
    }

    template <typename Scope>
    InClause<Named<I, Unnamed>, Scope> in() const
    {
        return this->template next<InClause<Named<I, Unnamed>, Scope>>();
    }
};

} // namespace sauce
