#pragma once

#include <QMetaType>

namespace sarvik::common {

// Outcome reported to the callback of an upload request.
enum class UploadRequestResult : int {
    Started = 0,
    Queued = 1,
    Finished = 2,
    Failed = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::UploadRequestResult)
