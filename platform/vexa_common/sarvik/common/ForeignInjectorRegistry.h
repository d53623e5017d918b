#pragma once

#include "vexa_common_export.h"

#include <memory>
#include <typeindex>

namespace sauce {
class Injector;
}

namespace sarvik::common {

// Injectors that plug-ins register for the interfaces they serve; look-ups
// ask here before the program's own injector. Safe from any thread.
class VEXA_COMMON_EXPORT ForeignInjectorRegistry
{
public:
    // A later registration for the same interface replaces the earlier one.
    static void registerForeignInjector(const std::type_index& type, std::shared_ptr<sauce::Injector> injector);
    static void unregisterForeignInjector(const std::type_index& type);

    // The injector registered for the interface, or an empty pointer. The
    // flag is part of the callers' signature; with one kind of registration
    // it selects nothing.
    static std::shared_ptr<sauce::Injector> getForeignInjector(const std::type_index& type, bool flag);

    static void reset();
};

} // namespace sarvik::common
