#pragma once

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"

#include <QDateTime>
#include <QList>

#include <mutex>

namespace sarvik::common {
struct SMTPConnection;
}

namespace sarvik::backend {

// Where the backend's mail goes: to the mail server of the SMTP connection
// (see SmtpClient), on the calling thread. A copy of each message that
// carries no secret goes into the outbox folder as an .eml file readable by
// its owner only, and the last KeptMessages of those stay in memory for
// tests. A message that carries a secret is kept nowhere.
class MailSink
{
public:
    static constexpr int KeptMessages = 100;

    enum class Content { Plain, Secret };

    struct Mail
    {
        common::EmailAddress from;
        common::EmailAddress to;
        common::EmailMessage message;
        QDateTime time;
        QString filePath;
    };

    // Dates come from the clock. No outbox given: <AppDataLocation>/outbox,
    // looked up at each send.
    explicit MailSink(BackendClock clock, const QString& outbox = QString());

    // Sends the message and returns the file of its copy (empty when none was
    // kept; an outbox that cannot be written is logged, since the message
    // went out). Throws APIException: InvalidData for an address that is not
    // a plain address, what SmtpClient::send throws when the server does not
    // take the message.
    QString send(const common::SMTPConnection& connection, const common::EmailAddress& to,
                 const common::EmailMessage& message, const common::EmailAddress& from,
                 Content content = Content::Plain);
    // Oldest first.
    QList<Mail> sent() const;
    QString outbox() const;

    // One address without a display name, comments or line breaks.
    static bool isAddress(const QString& text);

private:
    QString keepCopy(const Mail& mail, const QByteArray& composed) const;

    const BackendClock _clock;
    const QString _outbox;
    mutable std::mutex _mutex;
    QList<Mail> _sent;
};

} // namespace sarvik::backend
