/*
 * Shortens the type name that qorb gives by cutting one leading keyword and then the white space.
 */
#include "text/TypeNameOf.h"

#include "qorb/TypeName.h"

#include <algorithm>
#include <cctype>

namespace sarvik::client {

std::string typeNameOf(std::type_index type)
{
    std::string name = qorb::typeName(type);
    for (const std::string prefix : {"class ", "struct "}) {
        if (name.compare(0, prefix.size(), prefix) == 0) {
            name.erase(0, prefix.size());
            break;
        }
    }
    // Has to follow the prefix check, which matches each keyword with its trailing space.
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               name.end());
    return name;
}

} // namespace sarvik::client
