#pragma once

#include <QDateTime>

#include <memory>
#include <optional>

namespace sarvik::db {
class Door;
class DoorProfile;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// Fits a new assignment of the profile to the door, from the first second
// `from` to the last second `to` (none: no end), into the door's earlier
// assignments: those of other profiles are cut back, split or removed, one
// of the same profile that meets the interval is stretched instead of a new
// one being added. No second is ever covered twice: what is cut back ends a
// second before `from`, what is moved starts a second after `to`. Then the
// door's last set profile number becomes that of the profile in force now
// (the manager's built-in controlled one without any); a manager lacking it
// leaves the number as it was.
void fitDoorProfileAssignment(const std::shared_ptr<EntityManager>& manager, const std::shared_ptr<db::Door>& door,
                              const std::shared_ptr<db::DoorProfile>& profile, const QDateTime& from,
                              const std::optional<QDateTime>& to);

} // namespace sarvik::client
