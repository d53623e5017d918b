#pragma once

#include "porvane_client_core_export.h"

#include <memory>

namespace sauce::internal {

class Lock;

// Hands out the lock of each request and of each eager creation. Requests
// nest (a constructor may start one), so a real lock must be re-entrant.
class PORVANE_CLIENT_CORE_EXPORT LockFactory
{
public:
    virtual ~LockFactory();
    virtual std::unique_ptr<Lock> createLock() = 0;
};

} // namespace sauce::internal
