#include "local/facades/LocalUploadAPIService.h"

namespace sarvik::local {

LocalUploadAPIService::~LocalUploadAPIService() = default;

} // namespace sarvik::local
