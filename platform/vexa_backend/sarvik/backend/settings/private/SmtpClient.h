#pragma once

#include "sarvik/common/dto/SMTPConnection.h"

#include <QByteArray>
#include <QString>

namespace sarvik::backend {

// Talks to the mail server of an SMTP connection through libcurl, on the
// calling thread: TLS from the start ("SSL") or STARTTLS ("TLS") as the
// connection says, and authentication when it names a user. Certificates are
// checked strictly; "allow self-signed" skips the chain but still checks the
// host name, "ignore all errors" skips both. Failures throw
// APIException(ResourceNotAvailable) with a text that says why and never
// carries the password.
class SmtpClient
{
public:
    static constexpr long ConnectTimeoutMs = 15000;
    static constexpr long ResponseTimeoutS = 30;

    explicit SmtpClient(common::SMTPConnection connection);

    // Connects, greets, secures the connection and logs in, then quits
    // without sending a message. With a user name the server must take the
    // log-in: one that offers none fails the check.
    void check() const;
    // Sends a complete message (headers and CRLF lines) from the envelope
    // sender to the recipient, both plain addresses.
    void send(const QString& from, const QString& to, const QByteArray& message) const;

private:
    common::SMTPConnection _connection;
};

} // namespace sarvik::backend
