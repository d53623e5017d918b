/*
 * Hands out ids under a mutex: the first call returns -65536, the next -65537.
 */
#include "entitymanager/TemporaryIdPool.h"

namespace sarvik::client {

int TemporaryIdPool::idPool = TemporaryIdPool::firstId;
std::mutex TemporaryIdPool::idPoolMutex;

int TemporaryIdPool::next()
{
    std::lock_guard<std::mutex> lock(idPoolMutex);
    return idPool--;
}

} // namespace sarvik::client
