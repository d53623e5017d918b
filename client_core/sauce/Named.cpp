/*
 * Returns one shared string, built on the first call.
 */
#include "sauce/Named.h"

namespace sauce {

const std::string& unnamed()
{
    static const std::string name("unnamed");
    return name;
}

} // namespace sauce
