#pragma once

#include "sauce/internal/Clause.h"
#include "sauce/internal/NewBinding.h"

namespace sauce {

// Completes a statement with a binding that builds Impl for D.
template <typename D, typename Scope, typename Signature>
class ToClause : public internal::Clause<D>
{
protected:
    void onComplete() override { this->state().bind(std::make_shared<internal::NewBinding<D, Scope, Signature>>()); }
};

} // namespace sauce
