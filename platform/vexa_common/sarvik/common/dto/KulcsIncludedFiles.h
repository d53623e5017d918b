#pragma once

#include <QMetaType>

namespace sarvik::common {

// Files of the Kulcs export; a set of bits.
enum class KulcsIncludedFiles : int {
    None = 0,
    Assignments = 1,
    Overtimes = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::KulcsIncludedFiles)
