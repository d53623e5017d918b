#pragma once

#include "qorb_common_export.h"

#include <QString>

#include <exception>

namespace qorb::common {

// The text of a stored exception, for logs.
QORB_COMMON_EXPORT QString describeException(const std::exception_ptr& error);

} // namespace qorb::common
