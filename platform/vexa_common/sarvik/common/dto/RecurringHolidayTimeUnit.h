#pragma once

#include <QMetaType>

namespace sarvik::common {

// The period after which a recurring holiday comes again.
enum class RecurringHolidayTimeUnit : int {
    Year = 0,
    Month = 1,
    Week = 2,
    Day = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RecurringHolidayTimeUnit)
