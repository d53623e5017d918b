#pragma once

#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"

#include <QDateTime>
#include <QList>

#include <mutex>

namespace sarvik::backend {

// Where the backend's mail goes. Nothing is sent over the network: each
// message becomes an .eml file in the outbox, and the last KeptMessages stay
// in memory for tests. It only ever sees the sender's address, never SMTP
// credentials.
class MailSink
{
public:
    static constexpr int KeptMessages = 100;

    struct Mail
    {
        common::EmailAddress from;
        common::EmailAddress to;
        common::EmailMessage message;
        QDateTime time;
        QString filePath;
    };

    // No outbox given: <AppDataLocation>/outbox, looked up at each send.
    explicit MailSink(const QString& outbox = QString());

    // Writes the message and returns its file. Throws APIException:
    // InvalidData for an address that is not a plain address,
    // ResourceNotAvailable when the outbox cannot be written.
    QString send(const common::EmailAddress& to, const common::EmailMessage& message,
                 const common::EmailAddress& from);
    // Oldest first.
    QList<Mail> sent() const;
    QString outbox() const;

    // One address without a display name, comments or line breaks.
    static bool isAddress(const QString& text);

private:
    const QString _outbox;
    mutable std::mutex _mutex;
    QList<Mail> _sent;
};

} // namespace sarvik::backend
