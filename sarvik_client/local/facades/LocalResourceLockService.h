#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/ResourceLockServiceDispatch.h"

namespace sarvik::local {

// The in-process locks on lockable resources.
class LocalResourceLockService : public LocalFacade<sarvik::common::IResourceLockService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalResourceLockService() override;
};

} // namespace sarvik::local
