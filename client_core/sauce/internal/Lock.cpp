#include "sauce/internal/Lock.h"

namespace sauce::internal {

Lock::~Lock() = default;

} // namespace sauce::internal
