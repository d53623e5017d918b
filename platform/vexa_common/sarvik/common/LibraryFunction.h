#pragma once

#include <QLibrary>

namespace sarvik::common {

// A C library that loads at its first use rather than with the program:
// each of its functions is looked up by name; false when it is missing.
template <typename Function>
bool resolveFunction(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace sarvik::common
