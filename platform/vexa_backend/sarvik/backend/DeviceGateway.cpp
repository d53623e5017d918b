#include "sarvik/backend/DeviceGateway.h"

namespace sarvik::backend {

DeviceGateway::~DeviceGateway() = default;

} // namespace sarvik::backend
