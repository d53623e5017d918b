#pragma once

#include <QMetaType>

namespace sarvik::common {

// The processor of a controller that a firmware image is for.
enum class FirmwareTarget : int {
    MainCPU = 0,
    CoCPU = 1,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FirmwareTarget)
