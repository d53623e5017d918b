#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/BackgroundTaskServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::BackgroundTaskServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IBackgroundTaskService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IBackgroundTaskService>;

// The in-process view of the backend's background work.
class LocalBackgroundTaskService : public LocalFacade<sarvik::common::IBackgroundTaskService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalBackgroundTaskService() override;
};

} // namespace sarvik::local
