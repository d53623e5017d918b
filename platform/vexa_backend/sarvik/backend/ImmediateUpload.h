#pragma once

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/UploadRequestResult.h"

#include <functional>
#include <memory>

namespace sarvik::common {
template <typename T>
class Callback;
}

namespace sarvik::backend {

// "Upload immediately" of the saves that offer it (UploadCoreService::uploadImmediately):
// every controller something waits for goes through the upload queue in the caller's name.
using ImmediateUpload = std::function<void(const common::CallerContext&,
                                           const std::shared_ptr<common::Callback<common::UploadRequestResult>>&)>;

} // namespace sarvik::backend
