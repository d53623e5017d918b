#pragma once

#include "sarvik/common/AdminAccessLevel.h"

namespace sarvik::client {

// The department administrators' level the work-shift tab asks for: the calendar page's.
inline constexpr auto WorkShiftCalendarAccess = common::AdminAccessLevel(common::AdminAccessLevelFlag::CalendarPage);

} // namespace sarvik::client
