#pragma once

#include <QMetaType>

namespace sarvik::common {

// How a card number is shown.
enum class CardDisplayFormat : int {
    F6h10d = 0,
    F2h10d4h10d = 1,
    F8h10d = 2,
    F4h10d4h10d = 3,
    F12h15d = 4,
    F16h20d = 5,
    F6h8d = 6,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::CardDisplayFormat)
