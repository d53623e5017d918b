/*
 * Copies the token and login name out of one log-in and hands them back on request.
 */
#include "OperatorSession.h"

OperatorSession::OperatorSession(const sarvik::common::LoginResponse& login)
    : token(login.token_), name(login.loginName_)
{
}

const QString& OperatorSession::getLoggedInAdminToken()
{
    return token;
}

sarvik::common::CallerContext OperatorSession::getCallerContext()
{
    return {token, name, 1, QDateTime()};
}
