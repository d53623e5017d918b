#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/UploadAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::UploadAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IUploadAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IUploadAPIService>;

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
