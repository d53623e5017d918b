#include "local/facades/LocalSettingsService.h"

namespace sarvik::local {

LocalSettingsService::~LocalSettingsService() = default;

} // namespace sarvik::local
