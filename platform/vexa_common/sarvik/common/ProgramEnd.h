#pragma once

#include "vexa_common_export.h"

#include <QDeadlineTimer>

namespace sarvik::common {

// The program's end, from its request to the exit: the window's waits and
// the backend's share this bound.
struct VEXA_COMMON_EXPORT ProgramEnd
{
    static constexpr int BoundMs = 10000;
    // What the end keeps of its bound after its last wait: the parts left
    // running kept, the simulated devices' socket gone, the last lines
    // written and the process gone.
    static constexpr int ExitMs = 1000;

    // By when the last waits of an end with this deadline are over.
    static QDeadlineTimer lastWaitsBy(QDeadlineTimer deadline);

    // A part of the program was left running at the end's deadline (a thread
    // that did not stop in time). The process then ends without tearing its
    // static objects down, which that part may still use. Any thread.
    static void leaveRunning();
    static bool leftRunning();
};

} // namespace sarvik::common
