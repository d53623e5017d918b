#include "sauce/internal/LockFactory.h"

#include "sauce/internal/Lock.h"

namespace sauce::internal {

LockFactory::~LockFactory() = default;

} // namespace sauce::internal
