#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AuthenticationServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::AuthenticationServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAuthenticationService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IAuthenticationService>;

// The in-process log-in, log-out, passwords and operator data. It keeps the
// process's current operator and its session: a password log-in sets them, a
// log-out clears them. The password log-ins and the change with a reset token
// carry their own proof and ask no check, nor does the health check; the
// other methods open before any log-in go unchecked until the authorizators
// are registered; everything else needs a registered authorizator.
class LocalAuthenticationService : public LocalFacade<sarvik::common::IAuthenticationService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalAuthenticationService() override;

    TaskPtr healthCheck() override;
    FunctionPtr<QList<common::LoginProvider>> getLoginProviders() override;
    FunctionPtr<common::LoginResponse> login(QString userName, QString password, std::optional<QString> language,
                                             std::optional<QString> extra) override;
    FunctionPtr<common::UserLoginResponse> userLogin(QString userName, QString password,
                                                     std::optional<QString> language) override;
    FunctionPtr<common::LoginResponse> externalLogin(common::CallerContext context,
                                                     std::optional<QString> language) override;
    FunctionPtr<common::UserLoginResponse> externalUserLogin(common::CallerContext context) override;
    TaskPtr logout(common::CallerContext context) override;
    TaskPtr dropSession() override;
    TaskPtr resetPassword(QString userName, QString emailAddress) override;
    TaskPtr changeLostPassword(QString token, QString userName, QString password, QString passwordAgain) override;
};

} // namespace sarvik::local
