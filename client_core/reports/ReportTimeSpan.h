#pragma once

namespace sarvik::client {

// How long a report's interval usually is: a day, a month, or the span of
// days off; the report dialog and the report catalogue read it.
enum class ReportTimeSpan : int { Daily = 0, Monthly = 1, DayOff = 2 };

} // namespace sarvik::client
