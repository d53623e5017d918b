#pragma once

#include <any>

namespace qorb {

// Type-erased value; the standard one under the name callers use.
using any = std::any;
using bad_any_cast = std::bad_any_cast;
using std::any_cast;

} // namespace qorb
