#pragma once

#include "sarvik/backend/EmailServiceBase.h"

#include <QString>

#include <memory>
#include <mutex>

namespace sarvik::backend {

class MailSink;
class StoreEntityService;

// E-mail through the mail sink: nothing goes over the network. The SMTP
// settings are kept in the store as the custom setting SettingKey, all but
// the password, which stays in this process's memory only: no mail is sent,
// so nothing needs it after a restart, and the secret store serves the main
// thread only. Served settings never carry the password; saving an empty one
// keeps the one held.
class EmailCoreService : public EmailServiceBase
{
public:
    static const QString SettingKey;
    // The sender while no settings name one.
    static const QString FallbackSender;

    EmailCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<StoreEntityService> store, std::shared_ptr<MailSink> sink);
    ~EmailCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<common::SMTPConnection>> getSMTPConnection() override;
    std::shared_ptr<qorb::common::AsyncTask> setSMTPConnection(common::SMTPConnection connection) override;
    // Checks the stored settings without contacting the server: fails with
    // APIException(InvalidData) naming what is missing (host, port, sender,
    // the password of a user name), succeeds otherwise.
    std::shared_ptr<qorb::common::AsyncTask> testConnection() override;
    // The sender is the connection's, or the stored one when it names none.
    std::shared_ptr<qorb::common::AsyncTask> sendToAddress(common::EmailAddress address, common::EmailMessage message,
                                                           common::SMTPConnection connection) override;
    // To the operator's e-mail address; APIException(InvalidData) without one.
    std::shared_ptr<qorb::common::AsyncTask> sendToAdmin(std::shared_ptr<db::Administrator> administrator,
                                                         common::EmailMessage message) override;

    // Sends at once, on the calling thread, from the stored sender; throws
    // what MailSink::send throws. For the password reset and the settings'
    // own mail.
    void deliver(const common::EmailAddress& to, const common::EmailMessage& message);

private:
    common::SMTPConnection stored() const;
    void save(common::SMTPConnection connection);
    void send(const common::EmailAddress& to, const common::EmailMessage& message,
              const common::SMTPConnection& connection);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<MailSink> _sink;
    mutable std::mutex _mutex;
    QString _password;
};

} // namespace sarvik::backend
