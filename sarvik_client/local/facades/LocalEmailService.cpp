#include "local/facades/LocalEmailService.h"

namespace sarvik::local {

LocalEmailService::~LocalEmailService() = default;

} // namespace sarvik::local
