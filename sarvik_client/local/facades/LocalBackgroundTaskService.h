#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/BackgroundTaskServiceDispatch.h"

namespace sarvik::local {

// The in-process view of the backend's background work.
class LocalBackgroundTaskService : public LocalFacade<sarvik::common::IBackgroundTaskService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalBackgroundTaskService() override;
};

} // namespace sarvik::local
