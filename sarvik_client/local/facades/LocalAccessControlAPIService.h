#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AccessControlAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process access groups, zones and access map, time and door
// profiles, access privileges and special cards.
class LocalAccessControlAPIService : public LocalFacade<sarvik::common::IAccessControlAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalAccessControlAPIService() override;
};

} // namespace sarvik::local
