#pragma once

#include <QMetaType>

namespace sarvik::common {

// How the event stress test delivers events.
enum class EventTestPushMode : int {
    Off = 0,
    Normal = 1,
    Burst = 2,
    RerverseBurst = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EventTestPushMode)
