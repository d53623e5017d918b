#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/UploadFileServiceDispatch.h"

namespace sarvik::local {

// The in-process stored files and user images.
class LocalUploadFileService : public LocalFacade<sarvik::common::IUploadFileService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalUploadFileService() override;
};

} // namespace sarvik::local
