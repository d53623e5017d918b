/*
 * Builds a mail as MIME text, hands it to an SmtpClient and, unless it carries a secret, keeps a
 * copy. The send method checks both addresses, composes the bytes once and uses those same bytes
 * for the server and for the .eml file, so the copy matches what was handed over. The helpers turn
 * outside text into header words or base64 lines, which keeps the composed mail in ASCII with CRLF
 * line ends. The list of recent mails is the only state that changes, and a mutex guards it.
 */
#include "sarvik/backend/settings/MailSink.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/settings/private/SmtpClient.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/SMTPConnection.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace sarvik::backend {

namespace {
const QByteArray CrLf("\r\n");

// Space to tilde only: CR, LF, tab and DEL fail as well as anything beyond ASCII, which is what
// keeps line breaks out of headers. Empty text passes.
bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// RFC 2047 words of at most 75 characters, never splitting a character.
QByteArray encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one unit, because half of it has no valid UTF-8 form.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // 45 bytes become 60 base64 characters, and the 12 characters around them make 72, within
        // the limit of 75. As 45 is a multiple of 3, a full chunk needs no padding.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
        i += length - 1;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        flush();
    // A line break followed by a space continues the header, and mail readers drop that gap
    // between two adjacent encoded words.
    return words.join(CrLf + ' ');
}

// Outside text never reaches a header raw, so it cannot add header lines.
QByteArray headerText(const QString& text)
{
    return isPrintableAscii(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray quoted(const QString& text)
{
    // Encoded words stay outside quotes, since inside a quoted string they would be shown
    // literally.
    if (!isPrintableAscii(text))
        return encodedWords(text);
    QString escaped = text;
    // Backslashes are doubled first; the other way round, the ones added before quotes would be
    // doubled too. The name a"b comes out as "a\"b".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toLatin1() + '"';
}

QByteArray mailbox(const common::EmailAddress& address)
{
    // Nothing is lost in toLatin1, because send has already refused addresses that are not
    // printable ASCII.
    const QByteArray plain = address.address_.toLatin1();
    return address.name_.isEmpty() ? plain : quoted(address.name_) + " <" + plain + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // 100 bytes encode to 136 characters, giving one line of 76 and one of 60. Each line ends with
    // CRLF, so a boundary can follow directly.
    for (int i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + CrLf;
    return out;
}

QByteArray textPart(const QString& body)
{
    return "Content-Type: text/plain; charset=UTF-8" + CrLf + "Content-Transfer-Encoding: base64" + CrLf + CrLf
        + base64Lines(body.toUtf8());
}

// Named by what the bytes are, so that a mail reader shows a picture as one.
QByteArray contentType(const QString& fileName, const QByteArray& data)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, data);
    return type.isValid() ? type.name().toLatin1() : QByteArrayLiteral("application/octet-stream");
}

QByteArray compose(const MailSink::Mail& mail)
{
    const auto& message = mail.message;
    QByteArray out = "From: " + mailbox(mail.from) + CrLf + "To: " + mailbox(mail.to) + CrLf
        + "Subject: " + headerText(message.subject_) + CrLf + "Date: " + mail.time.toString(Qt::RFC2822Date).toLatin1()
        + CrLf + "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@vexa.invalid>" + CrLf
        + "MIME-Version: 1.0" + CrLf;
    // Without attachment bytes the mail is a single text part, even if attachment names are given.
    if (message.attachment_.isEmpty())
        return out + textPart(message.body_);
    // The underscore is not in the base64 alphabet, so this boundary cannot turn up inside an
    // encoded body or attachment.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // Only the first name is used, as there is one attachment; an empty list falls back to
    // "attachment".
    const QString fileName = message.attachmentNames_.value(0, QStringLiteral("attachment"));
    const QByteArray name = quoted(fileName);
    return out + "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + CrLf + CrLf + "--" + boundary + CrLf
        + textPart(message.body_) + "--" + boundary + CrLf
        + "Content-Type: " + contentType(fileName, message.attachment_) + "; name=" + name + CrLf
        + "Content-Disposition: attachment; filename=" + name + CrLf + "Content-Transfer-Encoding: base64" + CrLf + CrLf
        + base64Lines(message.attachment_) + "--" + boundary + "--" + CrLf;
}

void requireAddress(const common::EmailAddress& address, const char* role)
{
    if (!MailSink::isAddress(address.address_))
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The %1 address is not valid.").arg(QLatin1String(role)));
}

} // namespace

MailSink::MailSink(BackendClock clock, const QString& outbox) : _clock(std::move(clock)), _outbox(outbox) {}

QString MailSink::outbox() const
{
    return _outbox.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/outbox")
        : _outbox;
}

bool MailSink::isAddress(const QString& text)
{
    // Exactly one @ with text on both sides: "a@b" passes, "Bob <a@b>" does not. The ASCII check
    // is needed as well, because $ also matches before a final line break.
    static const QRegularExpression plain(QStringLiteral(R"(^[^\s@<>()\[\]\\,;:"]+@[^\s@<>()\[\]\\,;:"]+$)"));
    return isPrintableAscii(text) && plain.match(text).hasMatch();
}

QString MailSink::send(const common::SMTPConnection& connection, const common::EmailAddress& to,
                       const common::EmailMessage& message, const common::EmailAddress& from, Content content)
{
    requireAddress(to, "recipient");
    requireAddress(from, "sender");
    Mail mail{from, to, message, _clock(), QString()};
    const QByteArray composed = compose(mail);
    // An exception from here leaves send before the log line and both copies, so only mail that
    // was handed over is recorded.
    SmtpClient(connection).send(from.address_, to.address_, composed);
    qCInfo(lcVexaBackend).noquote() << "Mail for" << to.address_ << "sent through" << connection.host_.trimmed();
    // Returning here skips the outbox file as well as the list in memory.
    if (content == Content::Secret)
        return QString();
    mail.filePath = keepCopy(mail, composed);
    // Locked only for the list, so a slow server or disk does not hold up callers of sent.
    std::lock_guard<std::mutex> lock(_mutex);
    _sent << mail;
    while (_sent.size() > KeptMessages)
        _sent.removeFirst();
    return mail.filePath;
}

QString MailSink::keepCopy(const Mail& mail, const QByteArray& composed) const
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QDir folder(outbox());
    // UTC time first makes the names sort by age; the eight random digits keep apart mails of the
    // same millisecond.
    const QString path = folder.filePath(mail.time.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-"))
                                         + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".eml"));
    QSaveFile file(path);
    // The order matters: the folder is made and closed to others before the file exists, and the
    // file is restricted before any content is written. Only commit puts it under its final name,
    // so a failure at an earlier step leaves no partial .eml file.
    const bool written = folder.mkpath(QStringLiteral("."))
        && QFile::setPermissions(folder.path(), ownerOnly | QFileDevice::ExeOwner) && file.open(QIODevice::WriteOnly)
        && file.setPermissions(ownerOnly) && file.write(composed) == composed.size() && file.commit();
    if (written)
        return path;
    qCWarning(lcVexaBackend).noquote() << "The outbox" << folder.path() << "cannot be written; the mail was sent.";
    return QString();
}

QList<MailSink::Mail> MailSink::sent() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _sent;
}

} // namespace sarvik::backend
