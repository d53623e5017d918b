#pragma once

#include "sarvik/backend/EmailServiceBase.h"
#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// E-mail through the mail sink to the stored SMTP connection's server. The
// SMTP settings are kept in the store as the custom setting SettingKey, all
// but the password, which SecretStore keeps under the server, port and user
// it belongs to, together with the id of the operator whose session stored
// them. Served settings never carry the password; saving an empty one keeps
// the stored password only for the same server, port and user.
class EmailCoreService : public EmailServiceBase
{
public:
    static const QString SettingKey;

    EmailCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<StoreEntityService> store, std::shared_ptr<MailSink> sink);
    ~EmailCoreService() override;

    // Where the operator of the session that stores the settings is looked
    // up, from the caller of the invocation (see InvocationContext). Without
    // it, or outside an invocation, settings are stored without an operator.
    void setSessionLookup(common::AuthorizationChecker::SessionLookup sessions);

    std::shared_ptr<qorb::common::AsyncFunction<common::SMTPConnection>> getSMTPConnection() override;
    std::shared_ptr<qorb::common::AsyncTask> setSMTPConnection(common::SMTPConnection connection) override;
    // Fails with APIException(InvalidData) naming what the stored settings
    // lack, then connects as SmtpClient::check does and fails with its text.
    std::shared_ptr<qorb::common::AsyncTask> testConnection() override;
    // The test itself, on the calling thread; throws as the task fails.
    void checkConnection() const;
    // Through the given connection, or the stored one when it names no
    // server. The stored password is used only for its own server, port and
    // user.
    std::shared_ptr<qorb::common::AsyncTask> sendToAddress(common::EmailAddress address, common::EmailMessage message,
                                                           common::SMTPConnection connection) override;
    // To the operator's e-mail address; APIException(InvalidData) without one.
    std::shared_ptr<qorb::common::AsyncTask> sendToAdmin(std::shared_ptr<db::Administrator> administrator,
                                                         common::EmailMessage message) override;

    // Sends at once, on the calling thread, through the stored connection;
    // throws APIException(InvalidData) when it is not usable and what
    // MailSink::send throws. For the password reset and the settings' own mail.
    // A message that carries a secret goes out only through settings stored
    // by an operator who still exists, is active and holds the settings page
    // at full access: otherwise nothing is sent, a warning says why, and the
    // answer is false.
    bool deliver(const common::EmailAddress& to, const common::EmailMessage& message, MailSink::Content content);
    // Why no mail can go out through the stored connection; empty when the
    // settings are complete (the server is not asked).
    QString unavailableReason() const;
    static QString unusableReason(const common::SMTPConnection& connection);

private:
    struct Settings
    {
        common::SMTPConnection connection;
        int storedBy = 0; // the operator's id; 0: not known
    };

    Settings stored() const;
    void requireNotEditedByOthers(const std::optional<common::CallerContext>& caller) const;
    void save(common::SMTPConnection connection, int storedBy);
    int operatorOf(const std::optional<common::CallerContext>& caller) const;
    // Why secrets may not go out through settings that operator stored;
    // empty when they may.
    QString untrustedReason(int storedBy) const;
    void send(const common::EmailAddress& to, const common::EmailMessage& message,
              const common::SMTPConnection& connection, MailSink::Content content);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<MailSink> _sink;
    common::AuthorizationChecker::SessionLookup _sessions;
    std::mutex _mutex;
};

} // namespace sarvik::backend
