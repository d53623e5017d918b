/*
 * Demangles a type's name through the C++ ABI, or returns it raw on failure.
 */
#include "qorb/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qorb {

std::string typeName(std::type_index type)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace qorb
