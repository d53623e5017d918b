#pragma once

#include <QMetaType>

namespace sarvik::common {

// Where an activity of a worker's day comes from; later layers override
// earlier ones.
enum class ActivityLayer : int {
    Event = 0,
    Profile = 1,
    Custom = 2,
    Correction = 3,
    Allowance = 4,
    Temporary = 5,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ActivityLayer)
