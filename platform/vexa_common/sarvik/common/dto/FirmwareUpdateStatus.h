#pragma once

#include <QMetaType>

namespace sarvik::common {

// State of a firmware upgrade.
enum class FirmwareUpdateStatus : int {
    InProgress = 0,
    Finished = 1,
    Failed = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FirmwareUpdateStatus)
