#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/MonitorAPIServiceDispatch.h"

#include <memory>

// Instantiated once, in the facade's own source.
extern template class sarvik::common::MonitorAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IMonitorAPIService>>;

namespace sarvik::local {

class MonitorAnnouncements;

extern template class LocalFacade<common::IMonitorAPIService>;

// The in-process monitoring: live events and alerts, event lists and exports,
// doors and maps, locations, cards, remote door commands, status,
// dashboard, disaster plans, evacuation, cameras and truck activity. What the
// backend tells of stored events reaches the window a slice a turn
// (MonitorAnnouncements).
class LocalMonitorAPIService : public LocalFacade<sarvik::common::IMonitorAPIService>
{
    Q_OBJECT

public:
    LocalMonitorAPIService(std::shared_ptr<common::IMonitorAPIService> core,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::IEntityService> entityService,
                           std::shared_ptr<common::EntityCacheService> entityCacheService,
                           std::shared_ptr<common::AuthorizatorRegistrar> registrar);
    ~LocalMonitorAPIService() override;

private:
    std::unique_ptr<MonitorAnnouncements> _announcements;
};

} // namespace sarvik::local
