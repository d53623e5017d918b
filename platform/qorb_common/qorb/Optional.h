/*
 * Makes std::optional and std::nullopt available under the qorb namespace.
 */
#pragma once

#include <optional>

namespace qorb {

template <typename T>
using optional = std::optional<T>;
using std::nullopt;

} // namespace qorb
