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

// An upload asked for with a stored change goes through the upload queue.
inline void uploadIfAsked(const ImmediateUpload& upload, bool asked, const common::CallerContext& context,
                          const std::shared_ptr<common::Callback<common::UploadRequestResult>>& callback)
{
    if (asked && upload)
        upload(context, callback);
}

} // namespace sarvik::backend
