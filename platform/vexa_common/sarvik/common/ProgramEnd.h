#pragma once

namespace sarvik::common {

// The program's end, from its request to the exit: the window's waits and
// the backend's share this bound.
struct ProgramEnd
{
    static constexpr int BoundMs = 10000;
};

} // namespace sarvik::common
