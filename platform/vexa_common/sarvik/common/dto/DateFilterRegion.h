#pragma once

#include <QMetaType>

namespace sarvik::common {

// Whether a period selector offers intervals that reach into the future.
enum class DateFilterRegion : int {
    PastOnly = 0,
    IncludeFuture = 1,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DateFilterRegion)
