/*
 * Defines the virtual destructors of the three service bases out of line, in the library that
 * exports them.
 */
#include "qorb/common/IService.h"

namespace qorb::common {

IService::~IService() = default;
IClientService::~IClientService() = default;
IBackendService::~IBackendService() = default;

} // namespace qorb::common
