// Mail into the outbox, and the SMTP settings whose password is never
// served, stored or logged.
#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/EmailCoreService.h"
#include "sarvik/backend/MailSink.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/Administrator.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using backend::EmailCoreService;
using backend::MailSink;
using common::APIException;
using common::EmailAddress;
using common::EmailMessage;
using common::SMTPConnection;

namespace {

// Searched for literally in the settings table, the mail file and the log, so it must not occur
// there for another reason.
const QString SmtpPassword = QStringLiteral("Smtp-Secret-9");

// A file that cannot be opened yields an empty array, not an error.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes what precedes the first blank line and splits at the line feed, so each line except the
// last keeps its carriage return: "A: 1\r\nB: 2\r\n\r\nbody" gives "A: 1\r" and "B: 2". Expected
// headers are therefore written with a trailing \r.
QByteArrayList headerLines(const QByteArray& eml)
{
    return eml.left(eml.indexOf("\r\n\r\n")).split('\n');
}

SMTPConnection settings(const QString& host, int port, const QString& sender, const QString& user,
                        const QString& password)
{
    SMTPConnection connection;
    connection.host_ = host;
    connection.port_ = port;
    connection.senderAddress_ = sender;
    connection.senderName_ = QStringLiteral("Front desk");
    connection.username_ = user;
    connection.password_ = password;
    return connection;
}

} // namespace

// The outbox, attachment and header tests drive a MailSink directly and need no backend. The
// others call startService(), which puts an EmailCoreService in front of a sink the test can
// inspect, and cleanup() takes it down after each function or data row.
class tst_BackendEmail : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void theOutboxKeepsEveryMailAndMemoryTheLastHundred();
    void attachmentTravelsIntact();
    void outsideTextCannotAddHeaders_data();
    void outsideTextCannotAddHeaders();
    void smtpPasswordIsNeverServedStoredOrLogged();
    void connectionTestChecksTheSettings_data();
    void connectionTestChecksTheSettings();
    void mailToAnOperator_data();
    void mailToAnOperator();

private:
    bool startService();

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<MailSink> sink;
    std::unique_ptr<EmailCoreService> email;
};

// Returns false once the test has been marked as skipped. Callers must then return at once,
// because the service pointers are still null.
bool tst_BackendEmail::startService()
{
    fixture = std::make_unique<BackendFixture>();
    const QString reason = fixture->start();
    if (!reason.isEmpty()) {
        // qSkip only records the skip. The QSKIP macro would add a bare return, which does not fit
        // a function returning bool and would leave just this helper.
        QTest::qSkip(qPrintable(reason), __FILE__, __LINE__);
        return false;
    }
    // The sink is shared with the service, so the test can read through sent() what the service
    // delivered.
    sink = std::make_shared<MailSink>(fixture->outbox());
    email = std::make_unique<EmailCoreService>(fixture->runtime().taskService(), fixture->runtime().store(), sink);
    return true;
}

void tst_BackendEmail::theOutboxKeepsEveryMailAndMemoryTheLastHundred()
{
    // The outbox is <AppDataLocation>/outbox; in test mode that lies below HOME.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME must be redirected before the sink is constructed, since this sink is given no
    // directory and works out its own.
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    MailSink mails;
    const EmailAddress from{QStringLiteral("desk@example.com"), QStringLiteral("Front desk")};
    // One mail more than memory holds: with 100 kept, 101 are sent, all 101 files remain on disk,
    // and "#1" drops out of memory, leaving "#2" first and "#101" last.
    for (int i = 1; i <= MailSink::KeptMessages + 1; ++i)
        mails.send({QStringLiteral("ann@example.com"), QStringLiteral("Ann")},
                   {QStringLiteral("#%1").arg(i), QStringLiteral("Body %1").arg(i), {}, {}}, from);
    const QString outbox = mails.outbox();
    // Restored before the first check, because a failing QVERIFY returns immediately and would
    // leave HOME changed for later tests.
    qputenv("HOME", oldHome);

    QVERIFY2(outbox.startsWith(home.path()) && outbox.endsWith(QLatin1String("/outbox")), qPrintable(outbox));
    QCOMPARE(QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files).size(), MailSink::KeptMessages + 1);
    const auto kept = mails.sent();
    QCOMPARE(kept.size(), MailSink::KeptMessages);
    QCOMPARE(kept.first().message.subject_, QStringLiteral("#2"));
    QVERIFY(kept.last().filePath.startsWith(outbox));
    const QByteArray eml = contentOf(kept.last().filePath);
    const auto headers = headerLines(eml);
    QVERIFY(headers.contains("From: \"Front desk\" <desk@example.com>\r"));
    QVERIFY(headers.contains("To: \"Ann\" <ann@example.com>\r"));
    QVERIFY(headers.contains("Subject: #101\r"));
    // The body is base64 after the blank line; adding 4 steps over the \r\n\r\n itself.
    QCOMPARE(QByteArray::fromBase64(eml.mid(eml.indexOf("\r\n\r\n") + 4)), QByteArray("Body 101"));
}

// Goes from user to used: the service holds the runtime's task service and store, so it is
// released before the fixture. Resetting pointers that a test never filled does nothing.
void tst_BackendEmail::cleanup()
{
    email.reset();
    sink.reset();
    fixture.reset();
}

void tst_BackendEmail::attachmentTravelsIntact()
{
    QTemporaryDir outbox;
    MailSink mails(outbox.path());
    // Awkward bytes on purpose: a line that begins like a MIME boundary, and a NUL.
    // QByteArrayLiteral takes its length from the literal, so the NUL and the text after it are
    // kept.
    const QByteArray report = QByteArrayLiteral("PK\x03\x04 binary\r\n--not a boundary\r\n\0end");
    const EmailMessage message{QStringLiteral("Report"), QStringLiteral("See the attachment."),
                               {QStringLiteral("Bericht März.zip")}, report};
    const QByteArray eml = contentOf(mails.send({QStringLiteral("ann@example.com"), QString()}, message,
                                                {QStringLiteral("desk@example.com"), QString()}));
    const int part = eml.indexOf("Content-Disposition: attachment");
    QVERIFY(part > 0);
    // Searching from the attachment's own header finds the blank line that ends that part's
    // headers, not the one ending the mail's headers.
    const int start = eml.indexOf("\r\n\r\n", part) + 4;
    // The encoded data runs to the next boundary. Base64 contains no hyphen, so the first "\r\n--"
    // cannot lie inside the data.
    QCOMPARE(QByteArray::fromBase64(eml.mid(start, eml.indexOf("\r\n--", start) - start)), report);
    // The name has a non-ASCII letter and is expected as a base64 encoded word. The doubled equals
    // sign is the one after filename followed by the one that opens the encoded word.
    QVERIFY(eml.contains("filename==?UTF-8?B?" + QStringLiteral("Bericht März.zip").toUtf8().toBase64() + "?="));
}

// Bad addresses are refused, while line breaks or quotes in a name or subject are accepted and
// must be made harmless in the written mail.
void tst_BackendEmail::outsideTextCannotAddHeaders_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("accepted");
    const QString ann = QStringLiteral("ann@example.com");
    const QString plain = QStringLiteral("Hello");
    QTest::newRow("plain") << ann << QStringLiteral("Ann") << plain << true;
    QTest::newRow("line break in the address") << QStringLiteral("ann@example.com\r\nBcc: eve@example.com")
                                               << QString() << plain << false;
    QTest::newRow("address with a display name") << QStringLiteral("Ann <ann@example.com>") << QString() << plain
                                                 << false;
    QTest::newRow("no domain") << QStringLiteral("ann") << QString() << plain << false;
    QTest::newRow("line break in the name") << ann << QStringLiteral("Ann\r\nBcc: eve@example.com") << plain << true;
    QTest::newRow("line break in the subject") << ann << QString() << QStringLiteral("Hi\r\nBcc: eve@example.com")
                                               << true;
    QTest::newRow("quote in the name") << ann << QStringLiteral("Ann \"the boss\"") << plain << true;
}

void tst_BackendEmail::outsideTextCannotAddHeaders()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(bool, accepted);
    QTemporaryDir outbox;
    MailSink mails(outbox.path());
    const EmailAddress from{QStringLiteral("desk@example.com"), QString()};
    try {
        const QString path = mails.send({address, name}, {subject, QStringLiteral("Body"), {}, {}}, from);
        // Reaching this point means the mail was taken, so a row that expects refusal fails here.
        QVERIFY(accepted);
        const auto headers = headerLines(contentOf(path));
        // Only a line that starts with Bcc: would be a header; the same text inside the name or
        // subject line is permitted.
        for (const auto& line : headers)
            QVERIFY2(!line.startsWith("Bcc:"), line.constData());
        QCOMPARE(std::count_if(headers.begin(), headers.end(), [](const QByteArray& l) { return l.startsWith("To:"); }),
                 1);
    } catch (const APIException& e) {
        QVERIFY2(!accepted, e.what());
        QCOMPARE(e.getCode(), APIException::InvalidData);
        // A refused mail must not leave a file behind, not even a partial one.
        QVERIFY(QDir(outbox.path()).isEmpty());
    }
}

void tst_BackendEmail::smtpPasswordIsNeverServedStoredOrLogged()
{
    // Created before the service starts, so start-up and each later save fall within the captured
    // log.
    LogCapture log;
    if (!startService())
        return;
    auto stored = settings(QStringLiteral("smtp.example.com"), 587, QStringLiteral("desk@example.com"),
                           QStringLiteral("desk"), SmtpPassword);
    BackendFixture::run(email->setSMTPConnection(stored));

    auto served = BackendFixture::result(email->getSMTPConnection());
    QVERIFY(served.password_.isEmpty());
    // Putting the password back makes the comparison cover the remaining fields: the password is
    // the one thing withheld.
    served.password_ = SmtpPassword;
    QCOMPARE(served, stored);
    // Reads the table directly, so the check does not rely on what the service chooses to serve.
    QSqlQuery rows = backend::SqlRunner::run(fixture->runtime().store()->connections().database(),
                                             QStringLiteral("SELECT value FROM e_custom_setting"), {});
    QVERIFY(rows.next());
    QVERIFY(!rows.value(0).toString().contains(SmtpPassword));

    // Saving the served (empty) password keeps the one held.
    served.password_.clear();
    // A changed sender name gives the second save something to store while the password field is
    // empty.
    served.senderName_ = QStringLiteral("Reception");
    BackendFixture::run(email->setSMTPConnection(served));
    // The settings name an account, and an account without a password fails this test, so passing
    // shows that the earlier password was kept.
    BackendFixture::run(email->testConnection());
    // The connection passed here carries the password in full, so the mail file and the log
    // checked next had a real chance to contain it.
    BackendFixture::run(email->sendToAddress({QStringLiteral("ann@example.com"), QString()},
                                             {QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}}, stored));
    QVERIFY(!contentOf(sink->sent().last().filePath).contains(SmtpPassword.toUtf8()));
    QVERIFY(log.containing(SmtpPassword).isEmpty());
}

// Ports 0 and 65536 sit just outside the valid range of 1 to 65535. An account is optional, but
// once a user name is given a password is needed too.
void tst_BackendEmail::connectionTestChecksTheSettings_data()
{
    QTest::addColumn<SMTPConnection>("connection");
    QTest::addColumn<bool>("passes");
    const QString host = QStringLiteral("smtp.example.com");
    const QString sender = QStringLiteral("desk@example.com");
    QTest::newRow("complete") << settings(host, 25, sender, QStringLiteral("desk"), SmtpPassword) << true;
    QTest::newRow("no account") << settings(host, 25, sender, QString(), QString()) << true;
    QTest::newRow("no host") << settings(QString(), 25, sender, QString(), QString()) << false;
    QTest::newRow("port 0") << settings(host, 0, sender, QString(), QString()) << false;
    QTest::newRow("port 65536") << settings(host, 65536, sender, QString(), QString()) << false;
    QTest::newRow("no sender") << settings(host, 25, QString(), QString(), QString()) << false;
    QTest::newRow("account without password") << settings(host, 25, sender, QStringLiteral("desk"), QString())
                                              << false;
}

void tst_BackendEmail::connectionTestChecksTheSettings()
{
    QFETCH(SMTPConnection, connection);
    QFETCH(bool, passes);
    // Each row needs a new service: an empty password keeps the one held, so "account without
    // password" would otherwise inherit the password saved by "complete".
    if (!startService())
        return;
    // Outside the try block because saving must succeed even for incomplete settings; it is the
    // connection test that rejects them.
    BackendFixture::run(email->setSMTPConnection(connection));
    try {
        BackendFixture::run(email->testConnection());
        QVERIFY(passes);
    } catch (const APIException& e) {
        QVERIFY2(!passes, e.what());
        QCOMPARE(e.getCode(), APIException::InvalidData);
    }
}

void tst_BackendEmail::mailToAnOperator_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("with an address") << QStringLiteral("clerk@example.com");
    QTest::newRow("without one") << QString();
}

void tst_BackendEmail::mailToAnOperator()
{
    QFETCH(QString, address);
    if (!startService())
        return;
    const int id = fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), {}, true, address);
    // addOperator returns just an id, whereas sendToAdmin takes the entity, so it is read back
    // from the store.
    const auto clerk = std::static_pointer_cast<db::Administrator>(
        fixture->runtime().store()->getById(db::EntityType::Administrator, id, common::EntityQueryMethod::Current));
    try {
        BackendFixture::run(email->sendToAdmin(clerk, {QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}}));
        QVERIFY(!address.isEmpty());
        QCOMPARE(sink->sent().size(), 1);
        QCOMPARE(sink->sent().first().to.address_, address);
        QVERIFY(sink->sent().first().filePath.startsWith(fixture->outbox()));
    } catch (const APIException& e) {
        // Without an address the call must fail with InvalidData before anything reaches the sink.
        QVERIFY2(address.isEmpty(), e.what());
        QCOMPARE(e.getCode(), APIException::InvalidData);
        QVERIFY(sink->sent().isEmpty());
    }
}

QTEST_MAIN(tst_BackendEmail)
#include "tst_backend_email.moc"
