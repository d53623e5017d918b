#pragma once

#include <QtGlobal>

namespace sarvik::client {

class InstanceSegment;

// The single-instance record as it lies in the shared segment.
struct InstanceRecord
{
    // 1: a starting instance asks the running one to come forward.
    quint8 focusRequest = 0;
    // 1: the running instance ends; a starting one waits for it.
    quint8 ending = 0;
    quint8 unused[6] = {};
    // The running instance's last tick, ms since the epoch (UTC).
    qint64 heartbeat = 0;
};
static_assert(sizeof(InstanceRecord) == 16, "the record is 16 bytes in every process");

// Holds the segment's cross-process lock for a scope and works on a copy of
// the record, written back at the end when asked. The copy starts as "no
// request, heartbeat now" and is read from the segment when the lock is held.
class SharedMemoryLock
{
public:
    SharedMemoryLock(InstanceSegment* memory, bool writeBack);
    ~SharedMemoryLock();
    SharedMemoryLock(const SharedMemoryLock&) = delete;
    SharedMemoryLock& operator=(const SharedMemoryLock&) = delete;

    bool isLocked() const { return locked; }
    InstanceRecord record;

private:
    InstanceSegment* memory;
    bool writeBack;
    bool locked = false;
};

} // namespace sarvik::client
