#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/UsersAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::UsersAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IUsersAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IUsersAPIService>;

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
