#pragma once

#include <QMetaType>

namespace sarvik::common {

// Kind of an editing lock; a Write lock covers a Read request.
enum class ResourceLockType : int {
    Read = 1,
    Write = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ResourceLockType)
