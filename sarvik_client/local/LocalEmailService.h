#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/EmailServiceTags.h"

namespace sarvik::local {

// The in-process mail settings and sending. Sending to an address needs an
// explicit connection here; the mail password is never served.
class LocalEmailService : public LocalFacade<sarvik::common::IEmailService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalEmailService() override;

    FunctionPtr<common::SMTPConnection> getSMTPConnection() override;
    TaskPtr setSMTPConnection(common::SMTPConnection connection) override;
    TaskPtr testConnection() override;
    TaskPtr sendToAddress(common::EmailAddress address, common::EmailMessage message,
                          common::SMTPConnection connection) override;
    void sendToAddress(common::EmailAddress address, common::EmailMessage message) override;
    TaskPtr sendToAdmin(std::shared_ptr<db::Administrator> administrator, common::EmailMessage message) override;
};

} // namespace sarvik::local
