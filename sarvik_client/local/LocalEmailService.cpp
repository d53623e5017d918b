#include "local/LocalEmailService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalEmailService::~LocalEmailService() = default;

FunctionPtr<SMTPConnection> LocalEmailService::getSMTPConnection()
{
    return serve<EmailService_GetSMTPConnection>();
}

TaskPtr LocalEmailService::setSMTPConnection(SMTPConnection connection)
{
    return serve<EmailService_SetSMTPConnection>(std::move(connection));
}

TaskPtr LocalEmailService::testConnection()
{
    return serve<EmailService_TestConnection>();
}

TaskPtr LocalEmailService::sendToAddress(EmailAddress address, EmailMessage message, SMTPConnection connection)
{
    return serve<EmailService_SendToAddress2>(std::move(address), std::move(message), std::move(connection));
}

void LocalEmailService::sendToAddress(EmailAddress, EmailMessage)
{
    refuseUnsupported();
}

TaskPtr LocalEmailService::sendToAdmin(std::shared_ptr<db::Administrator> administrator, EmailMessage message)
{
    return serve<EmailService_SendToAdmin>(std::move(administrator), std::move(message));
}

} // namespace sarvik::local
