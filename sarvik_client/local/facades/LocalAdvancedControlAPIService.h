#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AdvancedControlAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process anti-passback, interlock, multicard, masterlock, headcount,
// bag-check and parking areas, users' locations and patrols.
class LocalAdvancedControlAPIService : public LocalFacade<sarvik::common::IAdvancedControlAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalAdvancedControlAPIService() override;
};

} // namespace sarvik::local
