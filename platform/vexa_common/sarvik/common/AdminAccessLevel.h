#pragma once

#include <QFlags>
#include <QMetaType>

namespace sarvik::common {

// The operator pages whose department access a query asks about; written in
// JSON as the names of its bits.
enum class AdminAccessLevelFlag : int {
    CalendarPage = 1,
    WorktimeProfilesPage = 2,
    BasicReportsPage = 4,
};
Q_DECLARE_FLAGS(AdminAccessLevel, AdminAccessLevelFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(AdminAccessLevel)

inline constexpr AdminAccessLevel allAdminAccessLevels = AdminAccessLevelFlag::CalendarPage
    | AdminAccessLevelFlag::WorktimeProfilesPage | AdminAccessLevelFlag::BasicReportsPage;

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AdminAccessLevel)
