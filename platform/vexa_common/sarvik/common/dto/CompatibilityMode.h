#pragma once

#include <QMetaType>

namespace sarvik::common {

// How two door functions go together.
enum class CompatibilityMode : int {
    Enabled = 0,
    Warning = 1,
    Exclusion = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::CompatibilityMode)
