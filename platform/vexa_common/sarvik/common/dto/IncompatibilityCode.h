#pragma once

#include <QMetaType>

namespace sarvik::common {

// The known conflicts between door functions: W… are warnings, Ex…
// exclusions.
enum class IncompatibilityCode : int {
    WInterlockKeptOpen = 0,
    WCountParkingKeptOpen = 1,
    ExMulticardFirstcard = 2,
    WABPFirstCard = 3,
    WMulticardAPB = 4,
    ExMulticardCountParking = 5,
    ExMulticardBagcheck = 6,
    ExAPBBistable = 7,
    WParkingMasterlock = 8,
    ExMasterlockBistable = 9,
    ExDisturbBistable = 10,
    ExCountParking = 11,
    ExCountParkingBistable = 12,
    ExBagcheckBistable = 13,
    ExPatrolBistable = 14,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::IncompatibilityCode)
