#pragma once

namespace sarvik::client {

// How long a report's interval usually is; the report dialog reads it.
enum class ReportTimeSpan : int { Daily = 0, Monthly = 1, DayOff = 2 };

} // namespace sarvik::client
