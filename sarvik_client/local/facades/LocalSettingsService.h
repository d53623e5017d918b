#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/SettingsServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::SettingsServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ISettingsService>>;

namespace sarvik::local {

extern template class LocalFacade<common::ISettingsService>;

// The in-process settings values, the operator's own preferences and the
// saved filters. A changed value reaches the operator logged in now as the
// sanitiser serves it: masked, or not at all when he may not read the key.
class LocalSettingsService : public LocalFacade<sarvik::common::ISettingsService>
{
    Q_OBJECT

public:
    LocalSettingsService(std::shared_ptr<common::ISettingsService> core,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IEntityService> entityService,
                         std::shared_ptr<common::EntityCacheService> entityCacheService,
                         std::shared_ptr<common::AuthorizatorRegistrar> registrar);
    ~LocalSettingsService() override;
};

} // namespace sarvik::local
