#pragma once

#include <functional>
#include <memory>

namespace sarvik::db {
class DoorProfile;
enum class DoorTimelineOperation : int;
} // namespace sarvik::db

namespace sarvik::client {

// The operations that keep a door open: no use at an interlocked door.
bool keepsDoorOpen(db::DoorTimelineOperation operation);
// Whether the operation of a door timeline of the profile passes the test.
bool anyDoorTimeline(const std::shared_ptr<db::DoorProfile>& profile,
                     const std::function<bool(db::DoorTimelineOperation)>& test);

} // namespace sarvik::client
