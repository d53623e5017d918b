#pragma once

#include <QMetaType>

namespace sarvik::common {

// The special functions a door can carry at once; which of them go together
// is told by a CompatibilityMode per pair.
enum class CompatibilityFunction : int {
    DoorProfile = 0,
    FirstCard = 1,
    MultiCard = 2,
    AntiPassback = 3,
    Interlock = 4,
    Masterlock = 5,
    DoNotDisturb = 6,
    HeadcountLimit = 7,
    Parking = 8,
    Patrol = 9,
    Bistabil = 10,
    Bagcheck = 11,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::CompatibilityFunction)
