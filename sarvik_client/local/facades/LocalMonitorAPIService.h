#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/MonitorAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::MonitorAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IMonitorAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IMonitorAPIService>;

// The in-process monitoring: live events and alerts, event lists and exports,
// doors and maps, locations, cards, remote door commands, status,
// dashboard, disaster plans, evacuation, cameras and truck activity.
class LocalMonitorAPIService : public LocalFacade<sarvik::common::IMonitorAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalMonitorAPIService() override;
};

} // namespace sarvik::local
