#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/ResourceLockServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::ResourceLockServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IResourceLockService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IResourceLockService>;

// The in-process locks on lockable resources.
class LocalResourceLockService : public LocalFacade<sarvik::common::IResourceLockService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalResourceLockService() override;
};

} // namespace sarvik::local
