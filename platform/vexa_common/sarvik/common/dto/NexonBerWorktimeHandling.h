#pragma once

#include <QMetaType>

namespace sarvik::common {

// Which worktime the NexonBer export writes.
enum class NexonBerWorktimeHandling : int {
    Assignment = 0,
    Actual = 1,
    Mixed = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::NexonBerWorktimeHandling)
