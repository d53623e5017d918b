#pragma once

#include "sauce/InClause.h"
#include "sauce/internal/Clause.h"

namespace sauce {

// named<Tag>(): switches the statement to the tagged key type D.
template <typename D>
class NamedClause : public internal::Clause<D>
{
public:
    template <typename Scope>
    InClause<D, Scope> in() const
    {
        return this->template next<InClause<D, Scope>>();
    }
};

} // namespace sauce
