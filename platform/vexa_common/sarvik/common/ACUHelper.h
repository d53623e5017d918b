#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/DoorTimelineOperation.h"

namespace sarvik::common {

// Conversions between the door timeline operations of door profiles and the
// door-mode codes that controllers report and take.
class VEXA_COMMON_EXPORT ACUHelper
{
public:
    ACUHelper() = delete;

    // The controllers number their door modes as the operations are numbered.
    static int doorOperationToMode(db::DoorTimelineOperation operation);
    // A code that names no operation comes back as that number; callers
    // that show it must not take it for a known operation.
    static db::DoorTimelineOperation doorModeToOperation(int mode);
    // The manager (first card) variants, 10 to 15.
    static bool isFirstCardOperation(db::DoorTimelineOperation operation);
};

} // namespace sarvik::common
