#pragma once

#include "porvane_client_core_export.h"

#include <mutex>

namespace sarvik::client {

// Temporary ids of entities created in entity managers: one descending
// sequence for the whole process, so that managers on different threads never
// hand out the same id. Ids are never reset or reused.
class PORVANE_CLIENT_CORE_EXPORT TemporaryIdPool
{
public:
    static constexpr int firstId = -65536;

    static int next();

private:
    static int idPool;
    static std::mutex idPoolMutex;
};

} // namespace sarvik::client
