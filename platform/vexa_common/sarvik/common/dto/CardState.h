#pragma once

#include <QMetaType>

namespace sarvik::common {

// Which cards a card list shows.
enum class CardState : int {
    All = 0,
    Active = 1,
    Inactive = 2,
    Lost = 3,
    Known = 4,
    Unknown = 5,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::CardState)
