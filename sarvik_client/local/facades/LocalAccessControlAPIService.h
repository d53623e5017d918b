#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AccessControlAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::AccessControlAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAccessControlAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IAccessControlAPIService>;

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
