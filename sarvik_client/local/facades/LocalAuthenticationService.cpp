#include "local/facades/LocalAuthenticationService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::AuthenticationServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAuthenticationService>>;

namespace sarvik::local {

template class LocalFacade<common::IAuthenticationService>;

using namespace sarvik::common;

namespace {

// The operator a log-in names, with its session, becomes the process's
// current operator only when the caller's task accepts the response and it
// carries a session: a refused, cancelled or late log-in leaves the current
// operator as it was.
template <typename Response>
FunctionPtr<Response> recordOperator(FunctionPtr<Response> task, QString Response::*userName)
{
    task->onFinished(
        [userName](const Response& response) {
            if (!(response.*userName).isEmpty() && !response.token_.isEmpty())
                LocalServiceBase::_currentUserName.setSession(response.*userName, response.token_);
        },
        false);
    return task;
}

} // namespace

LocalAuthenticationService::~LocalAuthenticationService() = default;

std::shared_ptr<common::IAuthenticationService> makeFacade(std::shared_ptr<common::IAuthenticationService> core,
                                                           const FacadeServices& services)
{
    return std::make_shared<LocalAuthenticationService>(std::move(core), services.taskService, services.entityService,
                                                        services.entityCacheService, services.registrar);
}

TaskPtr LocalAuthenticationService::healthCheck()
{
    // Asked before any log-in, whether the backend answers at all.
    return serve<AuthenticationService_HealthCheck, AuthorizationForm::Skipped>();
}

FunctionPtr<QList<LoginProvider>> LocalAuthenticationService::getLoginProviders()
{
    return serve<AuthenticationService_GetLoginProviders, AuthorizationForm::IfRegistered>();
}

FunctionPtr<LoginResponse> LocalAuthenticationService::login(QString userName, QString password,
                                                             std::optional<QString> language,
                                                             std::optional<QString> extra)
{
    return recordOperator(serve<AuthenticationService_Login, AuthorizationForm::Skipped>(
                              std::move(userName), std::move(password), std::move(language), std::move(extra)),
                          &LoginResponse::loginName_);
}

FunctionPtr<UserLoginResponse> LocalAuthenticationService::userLogin(QString userName, QString password,
                                                                     std::optional<QString> language)
{
    return recordOperator(serve<AuthenticationService_UserLogin, AuthorizationForm::Skipped>(
                              std::move(userName), std::move(password), std::move(language)),
                          &UserLoginResponse::userName_);
}

FunctionPtr<LoginResponse> LocalAuthenticationService::externalLogin(CallerContext context,
                                                                     std::optional<QString> language)
{
    return serve<AuthenticationService_ExternalLogin, AuthorizationForm::IfRegistered>(std::move(context),
                                                                                       std::move(language));
}

FunctionPtr<UserLoginResponse> LocalAuthenticationService::externalUserLogin(CallerContext context)
{
    return serve<AuthenticationService_ExternalUserLogin, AuthorizationForm::IfRegistered>(std::move(context));
}

TaskPtr LocalAuthenticationService::logout(CallerContext context)
{
    const QString token = context.token;
    const auto task = serve<AuthenticationService_Logout>(std::move(context));
    task->onFinished([token](const TaskPtr&) { _currentUserName.endSession(token); }, false);
    return task;
}

TaskPtr LocalAuthenticationService::dropSession()
{
    return _taskService->createNoOpTask();
}

TaskPtr LocalAuthenticationService::resetPassword(QString userName, QString emailAddress)
{
    return serve<AuthenticationService_ResetPassword, AuthorizationForm::IfRegistered>(std::move(userName),
                                                                                       std::move(emailAddress));
}

TaskPtr LocalAuthenticationService::changeLostPassword(QString token, QString userName, QString password,
                                                       QString passwordAgain)
{
    return serve<AuthenticationService_ChangeLostPassword, AuthorizationForm::Skipped>(
        std::move(token), std::move(userName), std::move(password), std::move(passwordAgain));
}

} // namespace sarvik::local
