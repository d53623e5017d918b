#pragma once

#include "sauce/internal/OpaqueBinding.h"

namespace sauce::internal {

// A binding of the key type D: delivers objects of D's class.
template <typename D>
class ResolvedBinding : public OpaqueBinding
{
public:
    using Interface = typename D::Interface;

    NamedTypeId getKey() const override { return namedTypeIdOf<D>(getName()); }

    // Fills target; an object that target holds already is only handed to
    // modifiers. requester is the injector on which the request started.
    virtual void get(std::shared_ptr<Interface>& target, const std::shared_ptr<ResolvedBinding>& self,
                     const std::shared_ptr<Injector>& requester) = 0;
};

} // namespace sauce::internal
