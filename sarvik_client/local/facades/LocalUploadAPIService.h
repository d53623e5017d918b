#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/UploadAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process upload of the pending configuration to the controllers,
// its schedule, state and history.
class LocalUploadAPIService : public LocalFacade<sarvik::common::IUploadAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalUploadAPIService() override;
};

} // namespace sarvik::local
