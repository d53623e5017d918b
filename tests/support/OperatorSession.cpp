#include "OperatorSession.h"

OperatorSession::OperatorSession(const sarvik::common::LoginResponse& login)
    : FixedAuthContext(login.token_, login.loginName_)
{
}
