#pragma once

#include "porvane_client_core_export.h"
#include "sauce/internal/DependencyCycleGuard.h"
#include "sauce/internal/TypeId.h"

#include <memory>
#include <string>
#include <vector>

namespace sauce {
class Injector;
}

namespace sauce::internal {

// The untyped face of a binding, as the binding tables hold it.
class PORVANE_CLIENT_CORE_EXPORT OpaqueBinding
{
public:
    virtual ~OpaqueBinding();

    virtual std::string getName() const = 0;
    virtual void setName(std::string name) = 0;
    virtual NamedTypeId getKey() const = 0;
    // A modifier acts on objects delivered for its key instead of providing
    // them. No binding kind of the container is one.
    virtual bool isModifier() const;
    virtual TypeId getScopeKey() const = 0;
    // Builds and caches the object ahead of any request.
    virtual void eagerlyInject(const std::shared_ptr<OpaqueBinding>& self,
                               const std::shared_ptr<Injector>& requester) = 0;
    virtual void setDynamicDependencyNames(const std::vector<std::string>& names) = 0;
    // Checks every dependency below this binding; raises on a cycle or an
    // unbound key before anything is built.
    virtual void validateAcyclic(const std::shared_ptr<Injector>& requester, KeysInProgress& keys) = 0;
};

} // namespace sauce::internal
