#pragma once

#include "sarvik/backend/UploadFileServiceBase.h"

#include <memory>

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// Stored files and user photos. A user's photo is the stored file its photo
// URL names by id, served only when it reads as a picture. An id that names
// no file, and a user without a photo (or unknown, or whose photo is no
// picture), give empty bytes; removing a file nobody has does nothing.
// Only the facades call it, once their authorizator let the caller through.
class UploadFileCoreService : public UploadFileServiceBase
{
public:
    UploadFileCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<StoreEntityService> store);
    ~UploadFileCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> getUserImage(int userId) override;
    std::shared_ptr<qorb::common::AsyncFunction<QUuid>> storeFile(QByteArray content) override;
    std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> getFile(QUuid fileId) override;
    std::shared_ptr<qorb::common::AsyncTask> removeFile(QUuid fileId) override;

private:
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
};

} // namespace sarvik::backend
