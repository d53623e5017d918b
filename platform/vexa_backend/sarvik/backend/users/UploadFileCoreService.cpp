/*
 * Stores, reads and removes files by id, and serves a user's photo by going from the user record
 * to the file it names. The service methods only build tasks; the work runs in the task bodies,
 * over one StoredFileStore that shares the entity store.
 */
#include "sarvik/backend/users/UploadFileCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/User.h"

#include <QBuffer>
#include <QImageReader>

namespace sarvik::backend {

namespace {

// Far above any camera's photo; the header's size is read before the pixels
// are, so a small file that claims a huge picture is never decoded.
constexpr qint64 maxPhotoPixels = 64 * 1000 * 1000;

bool isPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An invalid size means the reader found no usable header. The cast makes the product 64-bit:
    // 100000 x 100000 is 10 000 000 000, which overflows int. A picture of 8000 x 8000 is exactly
    // at the limit and still passes.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPhotoPixels)
        return false;
    return !reader.read().isNull();
}

} // namespace

UploadFileCoreService::UploadFileCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<StoreEntityService> store)
    : UploadFileServiceBase(std::move(taskService)), _store(std::move(store)),
      _files(std::make_shared<StoredFileStore>(_store))
{
}

UploadFileCoreService::~UploadFileCoreService() = default;

std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> UploadFileCoreService::getUserImage(int userId)
{
    // The store and the files are captured as shared pointers instead of this, so they stay alive
    // for a task that outlasts the service.
    return makeCoreFunction<QByteArray>(*_taskService, [store = _store, files = _files, userId] {
        // Also the photo of a user whose validity has ended.
        const auto user = std::dynamic_pointer_cast<db::User>(
            store->getById(db::EntityType::User, userId, common::EntityQueryMethod::All));
        if (!user)
            return QByteArray();
        // A photo URL that is no id parses to the null QUuid, and the empty bytes read for an id
        // without a file then fail isPicture.
        const QByteArray photo = files->read(QUuid(user->getPhotoUrl()), StoredFileStore::MaxSize);
        return isPicture(photo) ? photo : QByteArray();
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QUuid>> UploadFileCoreService::storeFile(QByteArray content)
{
    return makeCoreFunction<QUuid>(*_taskService, [files = _files, content] { return files->add(content); });
}

std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> UploadFileCoreService::getFile(QUuid fileId)
{
    return makeCoreFunction<QByteArray>(*_taskService, [files = _files, fileId] { return files->read(fileId); });
}

std::shared_ptr<qorb::common::AsyncTask> UploadFileCoreService::removeFile(QUuid fileId)
{
    return makeCoreTask(*_taskService, [files = _files, fileId] { files->remove(fileId); });
}

} // namespace sarvik::backend
