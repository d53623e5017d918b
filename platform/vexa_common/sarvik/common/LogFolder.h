#pragma once

#include "vexa_common_export.h"

#include <QString>

namespace sarvik::common {

// <per-user data folder>/Quessel Solutions/Vexa/logs/: where the program's
// daily log files go, and what the folder settings show as the logs folder.
VEXA_COMMON_EXPORT QString logFolder();

} // namespace sarvik::common
