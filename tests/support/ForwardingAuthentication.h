/*
 * Puts a replaceable layer before a real authentication service: each override passes its
 * arguments on unchanged and hands back the task the service returned, so the layer keeps no
 * session, token or privileges of its own, only the pointer to the service.
 */
#pragma once

// An authentication service that passes every call on to another; a test
// overrides the calls it watches or holds.

#include "sarvik/common/IAuthenticationService.h"

#include <memory>

namespace fixtures {

// A derived class changes only the methods it overrides, and only for callers that go through this
// object; calls the service behind makes on itself stay there. The signatures must match the
// interface exactly, which the override keyword has the compiler check.
class ForwardingAuthentication : public sarvik::common::IAuthenticationService
{
public:
    using Context = sarvik::common::CallerContext;
    using Task = std::shared_ptr<qorb::common::AsyncTask>;
    template <typename T>
    using Result = std::shared_ptr<qorb::common::AsyncFunction<T>>;

    // Takes a share in the service, which must not be null: the first forwarded call would
    // dereference it.
    explicit ForwardingAuthentication(std::shared_ptr<sarvik::common::IAuthenticationService> real)
        : real(std::move(real))
    {
    }

    Task healthCheck() override { return real->healthCheck(); }
    Result<QList<sarvik::common::LoginProvider>> getLoginProviders() override { return real->getLoginProviders(); }
    Result<sarvik::common::LoginResponse> login(QString name, QString password, std::optional<QString> language,
                                                std::optional<QString> extra) override
    {
        return real->login(name, password, language, extra);
    }
    Result<sarvik::common::UserLoginResponse> userLogin(QString name, QString password,
                                                        std::optional<QString> language) override
    {
        return real->userLogin(name, password, language);
    }
    Result<sarvik::common::LoginResponse> externalLogin(Context context, std::optional<QString> language) override
    {
        return real->externalLogin(context, language);
    }
    Result<sarvik::common::UserLoginResponse> externalUserLogin(Context context) override
    {
        return real->externalUserLogin(context);
    }
    Result<sarvik::common::UserLoginResponse> cardLogin(int reader, QString card, QString pin,
                                                        std::optional<QString> language) override
    {
        return real->cardLogin(reader, card, pin, language);
    }
    Task logout(Context context) override { return real->logout(context); }
    Task dropSession() override { return real->dropSession(); }
    Task changePassword(QString name, QString oldPassword, QString newPassword) override
    {
        return real->changePassword(name, oldPassword, newPassword);
    }
    Task resetPassword(QString name, QString email) override { return real->resetPassword(name, email); }
    // Four strings in a row, so the compiler would not notice two of them exchanged; the same
    // holds for the optional strings of setAdminData.
    Task changeLostPassword(QString token, QString name, QString password, QString again) override
    {
        return real->changeLostPassword(token, name, password, again);
    }
    Result<sarvik::common::AdministratorData> getAdminData(Context context) override
    {
        return real->getAdminData(context);
    }
    Task setAdminData(Context context, std::optional<QString> fullName, std::optional<QString> phone,
                      std::optional<QString> email) override
    {
        return real->setAdminData(context, fullName, phone, email);
    }
    Result<sarvik::common::PrivilegeSet> getPrivileges(Context context) override
    {
        return real->getPrivileges(context);
    }
    // The callback itself is handed on, so later privilege changes reach the listener straight
    // from the service and pass no method of this class. A test that wants to watch or hold them
    // has to override this call and pass a callback of its own.
    Task
    listenToPrivilegeChanges(Context context,
                             std::shared_ptr<sarvik::common::Callback<sarvik::common::PrivilegeSet>> callback) override
    {
        return real->listenToPrivilegeChanges(context, callback);
    }
    Task checkAdminEmailDuplication(Context context, QString email) override
    {
        return real->checkAdminEmailDuplication(context, email);
    }
    // The one call here without a task: it has taken its course in the service when it returns, so
    // there is nothing to wait for.
    void setAccessToken(QString token) override { real->setAccessToken(token); }

protected:
    // Const, so the service cannot be exchanged after construction; derived classes reach it to
    // complete a call they have intercepted.
    const std::shared_ptr<sarvik::common::IAuthenticationService> real;
};

} // namespace fixtures
