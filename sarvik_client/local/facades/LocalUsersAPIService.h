#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/UsersAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process users, departments, cards, visitors and guest types, with
// their imports and exports.
class LocalUsersAPIService : public LocalFacade<sarvik::common::IUsersAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalUsersAPIService() override;
};

} // namespace sarvik::local
