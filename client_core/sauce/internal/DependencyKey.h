#pragma once

#include "sauce/Named.h"

#include <type_traits>

namespace sauce::internal {

// Key type of a constructor parameter: Named<J, Tag> stands for itself, a
// plain J& for Named<J, Unnamed>.
template <typename Parameter>
struct DependencyKey
{
    using Type = Named<std::remove_cv_t<std::remove_reference_t<Parameter>>, Unnamed>;
};

template <typename J, typename Tag>
struct DependencyKey<Named<J, Tag>>
{
    using Type = Named<J, Tag>;
};

template <typename Parameter>
using DependencyKeyOf = typename DependencyKey<Parameter>::Type;

} // namespace sauce::internal
