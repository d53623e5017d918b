#include "sauce/internal/NullLock.h"

namespace sauce::internal {

NullLock::~NullLock() = default;

} // namespace sauce::internal
