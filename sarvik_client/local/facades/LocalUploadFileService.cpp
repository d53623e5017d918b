#include "local/facades/LocalUploadFileService.h"

namespace sarvik::local {

LocalUploadFileService::~LocalUploadFileService() = default;

} // namespace sarvik::local
