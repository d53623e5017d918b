#pragma once

#include "vexa_common_export.h"

namespace sarvik::common {

// Registers every data transfer type and common enumeration with Qt's
// meta-type system under its qualified name, so queued signals and variants
// can carry them. Safe to call more than once.
VEXA_COMMON_EXPORT void registerDtoMetaTypes();

} // namespace sarvik::common
