/*
 * The constructor attaches the segment if needed, locks it and copies the record out; the
 * destructor copies the record back before it unlocks.
 */
#include "app/SharedMemoryLock.h"

#include "app/InstanceSegment.h"

#include <QDateTime>

#include <cstring>
#include <stdexcept>

namespace sarvik::client {

SharedMemoryLock::SharedMemoryLock(InstanceSegment* memory, bool writeBack) : memory(memory), writeBack(writeBack)
{
    record.heartbeat = QDateTime::currentMSecsSinceEpoch();
    if (!memory)
        throw std::runtime_error("Shared memory must be a valid pointer.");
    if (!memory->isAttached())
        memory->attach();
    // The size is tested before the lock is tried, so a segment under 16 bytes is neither locked
    // nor copied.
    locked = memory->isAttached() && memory->size() >= int(sizeof(InstanceRecord)) && memory->lock();
    if (locked)
        std::memcpy(&record, memory->constData(), sizeof(InstanceRecord));
}

SharedMemoryLock::~SharedMemoryLock()
{
    if (!locked)
        return;
    if (writeBack)
        std::memcpy(memory->data(), &record, sizeof(InstanceRecord));
    memory->unlock();
}

} // namespace sarvik::client
