#pragma once

#include <QMetaType>

namespace sarvik::common {

// Whether a pending calendar edit adds an item or removes a stored one.
enum class PendingEditType : int {
    Deleted = 0,
    New = 1,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PendingEditType)
