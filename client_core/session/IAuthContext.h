#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/common/dto/CallerContext.h"

#include <QString>

namespace sarvik::client::core {

// The logged-in operator of the session: who every service call says it
// comes from. Neither member waits for anything.
class PORVANE_CLIENT_CORE_EXPORT IAuthContext : public IClientCoreService
{
public:
    ~IAuthContext() override;

    // The session token; empty before log-in.
    virtual const QString& getLoggedInAdminToken() = 0;
    // A new context of the session token and the operator's name, marked
    // authenticated (1) and without an end time.
    virtual sarvik::common::CallerContext getCallerContext() = 0;
};

} // namespace sarvik::client::core
