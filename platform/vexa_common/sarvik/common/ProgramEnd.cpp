/*
 * Shortens a deadline by the exit's share and keeps a process-wide flag that, once set, stays set.
 */
#include "sarvik/common/ProgramEnd.h"

#include <atomic>

namespace sarvik::common {

namespace {

std::atomic<bool> partLeftRunning{false};

} // namespace

QDeadlineTimer ProgramEnd::lastWaitsBy(QDeadlineTimer deadline)
{
    // With 10000 ms left the waits get 9000 ms; an endless deadline stays endless.
    return deadline.isForever() ? deadline : deadline - ExitMs;
}

void ProgramEnd::leaveRunning()
{
    partLeftRunning = true;
}

bool ProgramEnd::leftRunning()
{
    return partLeftRunning;
}

} // namespace sarvik::common
