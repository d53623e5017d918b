#include "local/facades/LocalGetCardService.h"

namespace sarvik::local {

LocalGetCardService::~LocalGetCardService() = default;

} // namespace sarvik::local
