#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/UploadFileServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::UploadFileServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IUploadFileService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IUploadFileService>;

// The in-process stored files and user images.
class LocalUploadFileService : public LocalFacade<sarvik::common::IUploadFileService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalUploadFileService() override;
};

} // namespace sarvik::local
