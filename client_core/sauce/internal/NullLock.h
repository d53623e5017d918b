#pragma once

#include "sauce/internal/Lock.h"

namespace sauce::internal {

// A lock that locks nothing: for an injector used from one thread only.
class PORVANE_CLIENT_CORE_EXPORT NullLock : public Lock
{
public:
    ~NullLock() override;
};

} // namespace sauce::internal
