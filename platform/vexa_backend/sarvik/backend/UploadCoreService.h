#pragma once

#include "sarvik/backend/UploadAPIServiceBase.h"

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Uploading the configuration to the controllers. So far only the upload
// button's state: whether changes wait to be uploaded. Nothing uploads or
// is scheduled yet, so the other two members are always false and null.
class UploadCoreService : public UploadAPIServiceBase
{
public:
    UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<StoreEntityService> store);
    ~UploadCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<common::UploadButtonInfo>> getDataForUploadButton() override;

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
