#pragma once

#include <QMetaType>

namespace sarvik::common {

// Image of a terminal firmware.
enum class TerminalFirmwareTarget : int {
    Application = 0,
    Extension = 1,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmwareTarget)
