#pragma once

#include <QMetaType>

namespace sarvik::common {

// How the event stress test produces events.
enum class EventTestMode : int {
    Off = 0,
    Continous = 1,
    OneShot = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EventTestMode)
