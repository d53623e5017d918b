#pragma once

#include <QMetaType>

namespace sarvik::common {

// A balance period named by its place relative to today's period.
enum class RelativeBalancePeriodIntervals : int {
    CurrentPeriod = -1,
    PreviousPeriod = -2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeBalancePeriodIntervals)
