#pragma once

#include "porvane_client_core_export.h"
#include "sauce/Injector.h"
#include "sauce/Named.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace sarvik::local {
class LocalBackendStartup;
}

namespace sarvik::client {

// Holds the process-wide injector and hands out services. Used on the main
// thread only.
class PORVANE_CLIENT_CORE_EXPORT InjectorHelper
{
public:
    using InjectorFactory = std::function<std::shared_ptr<sauce::Injector>()>;

    ~InjectorHelper();
    InjectorHelper(const InjectorHelper&) = delete;
    InjectorHelper& operator=(const InjectorHelper&) = delete;

    // The first call builds the injector: from the factory when one is
    // given, otherwise from the module set. Later calls ignore the factory.
    // A failed build leaves no holder behind, so the next call builds anew.
    static InjectorHelper* getInstance(InjectorFactory factory = {});
    // Releases the injector and forgets the plug-ins' injectors.
    static void resetInstance();

    // The object bound to Named<I, Tag>; an injector that a plug-in
    // registered for I answers first.
    template <typename I, typename Tag = sauce::Unnamed>
    std::shared_ptr<I> get()
    {
        return injectorFor(typeid(I))->get<sauce::Named<I, Tag>>();
    }

    void enterSessionScope();
    void exitScope();
    void eagerlyInjectSingletonScopeServices();

private:
    // Hands the injector to the in-process backend.
    friend class sarvik::local::LocalBackendStartup;

    InjectorHelper() = default;

    std::shared_ptr<sauce::Injector> getInjector() const;
    std::shared_ptr<sauce::Injector> injectorFor(const std::type_index& type) const;

    static InjectorHelper* instance;

    // The innermost scope: the root, or the session injector in front of it.
    std::shared_ptr<sauce::Injector> injector;
};

} // namespace sarvik::client
