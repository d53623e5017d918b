#pragma once

#include "sarvik/db/DoorTimelineOperation.h"

#include <optional>

namespace sarvik::backend {

// The numbers of the built-in door profiles, each seeded once. A door held
// open or closed by a remote command runs the profile of that state until it
// is given back to its own.
struct BuiltInDoorProfiles
{
    static constexpr int Controlled = 2;
    static constexpr int KeepOpen = 3;
    static constexpr int KeepClosed = 4;

    // The profile that holds a door in the operation; none for an operation no such profile holds.
    static std::optional<int> holding(db::DoorTimelineOperation operation)
    {
        if (operation == db::DoorTimelineOperation::Open)
            return KeepOpen;
        if (operation == db::DoorTimelineOperation::Closed)
            return KeepClosed;
        return std::nullopt;
    }
};

} // namespace sarvik::backend
