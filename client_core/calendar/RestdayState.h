#pragma once

namespace sarvik::client {

// Whether a user's day is worked.
enum class RestdayState : int { Workday = 0, Unknown = 1, Restday = 2 };

} // namespace sarvik::client
