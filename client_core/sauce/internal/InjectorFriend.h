#pragma once

#include "sauce/internal/DependencyCycleGuard.h"
#include "sauce/internal/TypeId.h"

#include <memory>
#include <string>

namespace sauce {
class Injector;
}

namespace sauce::internal {

// Gives the bindings the injector's internal operations. Defined in
// "sauce/Injector.h".
class InjectorFriend
{
protected:
    // Delivery without lock or check, for the dependencies of an object
    // being built (the request's check covered them).
    template <typename T>
    static void inject(const std::shared_ptr<Injector>& requester, std::shared_ptr<typename T::Interface>& target,
                       const std::string& name);
    // Hands a built object to the modifiers of its key.
    template <typename T>
    static void modify(const std::shared_ptr<Injector>& requester, std::shared_ptr<typename T::Interface>& object,
                       const std::string& name);
    // The acyclicity check of a dependency's key.
    template <typename T>
    static void validateDependency(const std::shared_ptr<Injector>& requester, KeysInProgress& keys,
                                   const std::string& name);
    template <typename T>
    static bool probe(const std::shared_ptr<Injector>& requester, std::shared_ptr<typename T::Interface>& target,
                      const TypeId& scope, const std::string& name);
    template <typename T>
    static void cache(const std::shared_ptr<Injector>& requester, const std::shared_ptr<typename T::Interface>& object,
                      const TypeId& scope, const std::string& name);
};

} // namespace sauce::internal
