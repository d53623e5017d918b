#pragma once

#include <QMetaType>

namespace sarvik::common {

// How much an event asks for the operator's attention; event rows are
// coloured by it.
enum class EventSeverity : int {
    General = 0,
    Alert = 1,
    Critical = 2,
    Warning = 3,
    Grant = 4,
    System = 5,
    Unknown = 6,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EventSeverity)
