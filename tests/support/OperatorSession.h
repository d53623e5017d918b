#pragma once

#include "FixedAuthContext.h"

#include "sarvik/common/dto/LoginResponse.h"

// One operator's log-in, as the session's authentication context has it.
class OperatorSession : public FixedAuthContext
{
public:
    explicit OperatorSession(const sarvik::common::LoginResponse& login);
};
