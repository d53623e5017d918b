#pragma once

#include "porvane_client_core_export.h"

#include <string>

namespace sauce {

// The default tag of a key.
struct Unnamed
{
};

// Compile-time binding key: the requested class and a tag. The tag is part of
// the key, so Named<I, Unnamed> and Named<I, OtherTag> are bound separately.
template <typename I, typename Tag = Unnamed>
struct Named
{
    using Interface = I;
    using TagType = Tag;
};

// The binding name used wherever no other name is given: "unnamed".
PORVANE_CLIENT_CORE_EXPORT const std::string& unnamed();

} // namespace sauce
