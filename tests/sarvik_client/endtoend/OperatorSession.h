#pragma once

#include "session/IAuthContext.h"

#include "sarvik/common/dto/LoginResponse.h"

// One operator's log-in, as the session's authentication context has it.
class OperatorSession : public sarvik::client::core::IAuthContext
{
public:
    explicit OperatorSession(const sarvik::common::LoginResponse& login);
    const QString& getLoggedInAdminToken() override;
    sarvik::common::CallerContext getCallerContext() override;

private:
    QString token;
    QString name;
};
