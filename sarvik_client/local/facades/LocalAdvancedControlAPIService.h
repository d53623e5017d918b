#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AdvancedControlAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::AdvancedControlAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAdvancedControlAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IAdvancedControlAPIService>;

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
