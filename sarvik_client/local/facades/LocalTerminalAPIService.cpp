#include "local/facades/LocalTerminalAPIService.h"

namespace sarvik::local {

LocalTerminalAPIService::~LocalTerminalAPIService() = default;

} // namespace sarvik::local
