#include "sarvik/common/IResourceLockOperations.h"

namespace sarvik::common {

IResourceLockOperations::~IResourceLockOperations() = default;

} // namespace sarvik::common
