#pragma once

#include "sauce/internal/LockFactory.h"

namespace sauce::internal {

class PORVANE_CLIENT_CORE_EXPORT NullLockFactory : public LockFactory
{
public:
    ~NullLockFactory() override;
    std::unique_ptr<Lock> createLock() override;
};

} // namespace sauce::internal
