#pragma once

#include "porvane_client_core_export.h"
#include "sauce/Binder.h"
#include "sauce/internal/Bindings.h"

#include <functional>
#include <memory>

namespace sauce {

class Injector;

namespace internal {
class LockFactory;
}

// Collects the bindings of the modules and makes the root injector of them.
class PORVANE_CLIENT_CORE_EXPORT InjectorBuilder
{
public:
    using Module = std::function<void(Binder&)>;

    InjectorBuilder();
    ~InjectorBuilder();
    InjectorBuilder(const InjectorBuilder&) = delete;
    InjectorBuilder& operator=(const InjectorBuilder&) = delete;

    // Runs the module, then raises the failure of a statement it left
    // unfinished, before any further module runs.
    void apply(const Module& module);

    // The root injector (singleton scope) over the bindings filed so far.
    // Nothing is built here.
    std::shared_ptr<Injector> build(std::unique_ptr<internal::LockFactory> lockFactory) const;

private:
    internal::Bindings _bindings;
    Binder _binder;
};

} // namespace sauce
