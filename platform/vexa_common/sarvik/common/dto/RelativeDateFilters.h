#pragma once

#include <QMetaType>

namespace sarvik::common {

// Which kinds of relative intervals a period selector offers.
enum class RelativeDateFilters : int {
    Daily = 0,
    Monthly = 1,
    Yearly = 2,
    DailyAndMonthly = 3,
    MonthlyAndYearly = 4,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeDateFilters)
