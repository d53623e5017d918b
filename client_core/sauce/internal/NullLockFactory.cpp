#include "sauce/internal/NullLockFactory.h"

#include "sauce/internal/NullLock.h"

namespace sauce::internal {

NullLockFactory::~NullLockFactory() = default;

std::unique_ptr<Lock> NullLockFactory::createLock()
{
    return std::make_unique<NullLock>();
}

} // namespace sauce::internal
