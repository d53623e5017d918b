#include "local/facades/LocalSettingsAPIService.h"

namespace sarvik::local {

LocalSettingsAPIService::~LocalSettingsAPIService() = default;

} // namespace sarvik::local
