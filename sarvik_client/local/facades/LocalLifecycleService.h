#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/LifecycleServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::LifecycleServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ILifecycleService>>;

namespace sarvik::local {

extern template class LocalFacade<common::ILifecycleService>;

// The in-process lifecycle of the backend; every call goes straight to the core service.
class LocalLifecycleService : public LocalFacade<sarvik::common::ILifecycleService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalLifecycleService() override;

    TaskPtr initialize() override;
    TaskPtr authenticateSignalSockets() override;
    TaskPtr reconnect() override;
    TaskPtr deinitialize() override;
};

} // namespace sarvik::local
