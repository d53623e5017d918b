#include "sarvik/backend/UploadFileCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/StoredFileStore.h"
#include "sarvik/db/User.h"

namespace sarvik::backend {

UploadFileCoreService::UploadFileCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<StoreEntityService> store)
    : UploadFileServiceBase(std::move(taskService)), _store(std::move(store)),
      _files(std::make_shared<StoredFileStore>(_store))
{
}

UploadFileCoreService::~UploadFileCoreService() = default;

std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> UploadFileCoreService::getUserImage(int userId)
{
    return makeCoreFunction<QByteArray>(*_taskService, [store = _store, files = _files, userId] {
        // Also the photo of a user whose validity has ended.
        const auto user = std::dynamic_pointer_cast<db::User>(
            store->getById(db::EntityType::User, userId, common::EntityQueryMethod::All));
        return user ? files->read(QUuid(user->getPhotoUrl())) : QByteArray();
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
