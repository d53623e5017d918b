#include "local/facades/LocalEntitySignalService.h"

namespace sarvik::local {

LocalEntitySignalService::~LocalEntitySignalService() = default;

} // namespace sarvik::local
