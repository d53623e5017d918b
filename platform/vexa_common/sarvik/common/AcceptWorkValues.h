#pragma once

namespace sarvik::common {

// The values of a worktime-acceptance correction besides an overtime type's
// id: positive values name an overtime type, so these stay at zero and below.
struct AcceptWorkValues
{
    static constexpr int NOT_ACCEPTED = 0;
    static constexpr int ACCEPT_WITH_PROFILE_DEFAULT_HANDLING = -1;
    static constexpr int ACCEPT_AS_NO_MULTIPLIER = -2;
};

} // namespace sarvik::common
