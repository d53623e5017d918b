#pragma once

#include "sarvik/backend/AuthenticationServiceBase.h"
#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/backend/sessions/private/LoginNonces.h"
#include "sarvik/backend/sessions/private/LoginThrottle.h"
#include "sarvik/backend/records/OpenIdProviders.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/sessions/private/PasswordResetTokens.h"
#include "sarvik/backend/sessions/private/ProviderKeys.h"
#include "sarvik/backend/sessions/private/SessionRegistry.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Predicate.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace sarvik::common {
struct EmailAddress;
struct EmailMessage;
} // namespace sarvik::common

namespace sarvik::db {
class User;
}

namespace sarvik::backend {

class EntitySignalHub;
class StoreEntityService;

// Operators' log-in, sessions, passwords and own data. A caller is known only
// by the session token of its CallerContext; the name in the context is
// never trusted. Failures carry the codes the log-in dialogs read: 1 for a
// wrong name or password (the same answer, after the same work, for names
// nobody has), 2 while a name is locked out, 3 for a first log-in whose
// password the first operator may not have, 4 for one whose name the
// operator editor would refuse.
class AuthenticationCoreService : public AuthenticationServiceBase
{
public:
    // False when nothing was sent because the mail settings may not carry
    // secrets; throws when sending fails.
    using MailSender = std::function<bool(const common::EmailAddress& to, const common::EmailMessage& message)>;
    // Why no mail can be sent now; empty when it can.
    using MailReadiness = std::function<QString()>;
    using IdentityProviders = std::function<QList<OpenIdProviders::Provider>()>;

    static const common::APIException::Code BadCredentials;
    static const common::APIException::Code LockedOut;
    static const common::APIException::Code FirstPasswordRule;
    static const common::APIException::Code FirstNameRule;
    static const common::APIException::Code ResetTokenNotFound;
    static const common::APIException::Code PasswordsDiffer;

    // sendMail delivers the password-reset message, which carries a secret;
    // no reset starts while mailReadiness names a reason. A message the mail
    // settings may not carry is answered as for an unknown operator.
    AuthenticationCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                              std::shared_ptr<StoreEntityService> store, MailSender sendMail,
                              MailReadiness mailReadiness, BackendClock clock);
    ~AuthenticationCoreService() override;

    // The live session of the context's token, marked as used, with its
    // operator's current name. A session whose operator is gone or inactive
    // ends here.
    std::optional<SessionRegistry::Session> resolve(const common::CallerContext& context);
    // Whether the context's session lives, without marking it as used.
    bool isLive(const common::CallerContext& context);
    // A database switch ends every session.
    void endAllSessions();
    // A lifted ban starts the name's count of failed log-ins afresh.
    void forgetFailedLogins(const QString& userName);
    // The identity providers an external log-in may come from; none before.
    void setIdentityProviders(IdentityProviders providers);
    // Runs in the log-out of a live session, with its token, before the
    // session ends: what the session holds goes with it. Set once, before
    // the first log-in. The log-out first gives up what the session's calls
    // still write (SessionCalls), and waits for one whose commit has
    // begun: while one may still store, the handler does not run.
    void setLoggingOut(std::function<void(const QString& token)> handler);

    std::shared_ptr<qorb::common::AsyncTask> healthCheck() override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::LoginProvider>>> getLoginProviders() override;
    std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>>
    login(QString userName, QString password, std::optional<QString> language, std::optional<QString> extra) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::UserLoginResponse>>
    userLogin(QString userName, QString password, std::optional<QString> language) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>>
    externalLogin(common::CallerContext context, std::optional<QString> language) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::UserLoginResponse>>
    externalUserLogin(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> logout(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> dropSession() override;
    std::shared_ptr<qorb::common::AsyncTask> changePassword(QString userName, QString oldPassword,
                                                            QString newPassword) override;
    std::shared_ptr<qorb::common::AsyncTask> resetPassword(QString userName, QString emailAddress) override;
    std::shared_ptr<qorb::common::AsyncTask> changeLostPassword(QString token, QString userName, QString password,
                                                                QString passwordAgain) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::AdministratorData>>
    getAdminData(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setAdminData(common::CallerContext context,
                                                          std::optional<QString> fullName,
                                                          std::optional<QString> phoneNumber,
                                                          std::optional<QString> emailAddress) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::PrivilegeSet>>
    getPrivileges(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    listenToPrivilegeChanges(common::CallerContext context,
                             std::shared_ptr<common::Callback<common::PrivilegeSet>> callback) override;
    std::shared_ptr<qorb::common::AsyncTask> checkAdminEmailDuplication(common::CallerContext context,
                                                                        QString emailAddress) override;

private:
    struct PrivilegeListeners;
    using AdminPtr = std::shared_ptr<db::Administrator>;

    common::LoginResponse logIn(const QString& userName, const QString& password,
                                const std::optional<QString>& language);
    // The first operator, made by a log-in on a fresh database; null on any
    // other. Throws code 3 or 4 for a password or name he may not have.
    AdminPtr firstOperator(const QString& userName, const QString& password);
    // The operator whose password this is; throws code 1 or 2 otherwise.
    AdminPtr checkPassword(const QString& userName, const QString& password, AdminPtr admin);
    [[noreturn]] void refuse(const QString& userName, const AdminPtr& admin);
    bool isLockedOut(const QString& userName, const AdminPtr& admin);
    void recordSuccess(const AdminPtr& admin, const QString& password);
    void recordLogIn(const AdminPtr& admin);
    // The subject of a verified ID token in the context; throws code 1.
    QString verifiedSubject(const common::CallerContext& context);
    common::LoginResponse logInExternally(const common::CallerContext& context, const std::optional<QString>& language);
    common::UserLoginResponse logInUser(const QString& userName, const QString& password);
    common::UserLoginResponse logInUserExternally(const common::CallerContext& context);
    common::UserLoginResponse userResponseFor(const std::shared_ptr<db::User>& user);
    std::shared_ptr<db::User> activeUserWhere(const common::Predicate& predicate);
    bool verifyWithoutOperator(const QString& password);
    common::LoginResponse responseFor(const AdminPtr& admin, const std::optional<QString>& language);
    AdminPtr sessionOperator(const common::CallerContext& context);
    AdminPtr liveOperator(const QString& token, const SessionRegistry::Session& session);
    std::optional<QString> liveName(const QString& token, const SessionRegistry::Session& session);
    void resetPasswordNow(const QString& userName, const QString& emailAddress);
    void changeLostPasswordNow(const QString& token, const QString& userName, const QString& password,
                               const QString& passwordAgain);
    void setPassword(const AdminPtr& admin, const QString& password);
    void subscribeToPrivilegeChanges(EntitySignalHub& hub);

    std::shared_ptr<StoreEntityService> _store;
    MailSender _sendMail;
    MailReadiness _mailReadiness;
    BackendClock _clock;
    OperatorStore _operators;
    SessionRegistry _sessions;
    LoginThrottle _throttle;
    PasswordResetTokens _resetTokens;
    IdentityProviders _identityProviders;
    std::function<void(const QString& token)> _loggingOut;
    LoginNonces _nonces;
    ProviderKeys _providerKeys;
    // Users' sessions are kept apart: their tokens open no operator's calls.
    SessionRegistry _userSessions;
    LoginThrottle _userThrottle;
    std::shared_ptr<PrivilegeListeners> _listeners;
    std::mutex _dummyMutex;
    // Operator records are read, changed and saved whole: a change running
    // beside another one (a password beside the full name) would otherwise
    // undo it with its later save.
    std::mutex _operatorWrites;
    QString _dummyHash;
    QUuid _entitySubscription;
    QUuid _relationSubscription;
    QUuid _reloadSubscription;
};

} // namespace sarvik::backend
