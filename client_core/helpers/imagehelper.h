#pragma once

#include "porvane_client_core_export.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QUuid>

#include <memory>

namespace qorb::common {
template <typename T>
class AsyncFunction;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::common {
class IUploadFileService;
}

namespace sarvik::db {
class User;
}

namespace sarvik::client {
namespace imagehelper {

using Tasks = std::shared_ptr<qorb::common::AsyncTaskService>;

// Pictures kept as stored files (known by a QUuid; the null id is no file):
// saved as JPEG, read in whatever format their bytes are (imported photos
// may be PNG). Every function returns an unstarted task of the task service it
// is given, whose body runs the file service's tasks to their end. A failing
// service call fails the task; missing or undecodable bytes do not.

// The stored picture; a null image when there is none.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<qorb::common::AsyncFunction<QImage>>
loadImage(const Tasks& tasks, const QUuid& fileId, std::shared_ptr<common::IUploadFileService> service);
// The user's photo as the backend finds it; a null image when there is none.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<qorb::common::AsyncFunction<QImage>>
loadUserImage(const Tasks& tasks, int userId, std::shared_ptr<common::IUploadFileService> service);
// The photo the user's photo URL names, or the default profile picture.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<qorb::common::AsyncFunction<QImage>>
getUserImage(const Tasks& tasks, std::shared_ptr<db::User> user, std::shared_ptr<common::IUploadFileService> service);
// The same as a pixmap, made on the main thread.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<qorb::common::AsyncFunction<QPixmap>>
getUserPixmap(const Tasks& tasks, std::shared_ptr<db::User> user, std::shared_ptr<common::IUploadFileService> service);
// Stores the picture, scaled down to fit the largest size (a side of 0 or
// less does not limit), flattened onto white and encoded as JPEG, and gives
// the new file's id. Before the task is made, on the caller's thread. A file
// it replaces is removed only once the new one is stored; when storing fails
// the task fails with APIException(InvalidOperation) and the old file stays.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<qorb::common::AsyncFunction<QUuid>>
saveImage(const Tasks& tasks, const QImage& image, std::shared_ptr<common::IUploadFileService> service,
          QSize largestSize, QUuid replacedId);

} // namespace imagehelper
} // namespace sarvik::client
