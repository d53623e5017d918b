// Mail through a loopback SMTP server, private outbox copies, the connection
// test, and the SMTP password: kept under its own account, never served,
// stored in the database or logged.
#include "BackendFixture.h"
#include "LogCapture.h"
#include "LoopbackSmtpServer.h"
#include "UnusedLocalPort.h"

#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/settings/EmailCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/MaskedSettings.h"
#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/Administrator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
using common::SMTPEncryptionType;

// Tests the mail path at two levels against a loopback SMTP server. Some tests call MailSink
// directly with a fixed clock and read what the server received and what the outbox folder holds.
// The others start a BackendFixture through startService and go through the email service, which
// shares its sink with the test so that sent copies can be inspected. Data-driven tests name an
// expected outcome per row, and their try and catch branches each check that the row asked for
// that branch. Refusals are also checked for side effects: commands that reached the server,
// files, or a stored secret.
Q_DECLARE_METATYPE(LoopbackSmtpServer::Options)

namespace {

// Given in UTC so that the Date header can be compared as fixed text ending in +0000, whatever
// time zone the test machine uses.
const QDateTime MailTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC);
const EmailAddress Desk{QStringLiteral("desk@example.com"), QStringLiteral("Front desk")};
const EmailAddress Ann{QStringLiteral("ann@example.com"), QStringLiteral("Ann")};

backend::BackendClock fixedClock()
{
    return [] { return MailTime; };
}

// Also false for a missing path, so a passing check proves that the file or folder exists. Only
// group and other bits count: 0600 passes, 0640 fails on ReadGroup. The owner's own bits are not
// looked at.
bool isPrivate(const QString& path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(path) && !(QFile::permissions(path) & others);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// with expected content or count occurrences in it.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_BackendEmail : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void mailGoesOutAndTheOutboxKeepsPrivateCopies();
    void attachmentTravelsIntact();
    void outsideTextCannotAddHeaders_data();
    void outsideTextCannotAddHeaders();
    void smtpPasswordIsNeverServedStoredOrLogged();
    void smtpPasswordSurvivesARestart();
    void anotherServerNeverGetsTheStoredPassword();
    void anUntouchedPasswordFollowsItsAccount_data();
    void anUntouchedPasswordFollowsItsAccount();
    void connectionTest_data();
    void connectionTest();
    void mailToAnOperator_data();
    void mailToAnOperator();

private:
    // Returns false after marking the test as skipped. The skip leaves only this helper, so each
    // caller must return at once on false, before it touches the null sink and email.
    bool startService();

    // The three members depend on each other from the bottom up: email uses the sink and the
    // fixture's runtime, and the sink's clock points into the fixture. Declared in this order,
    // they are also destroyed in the right one, email first.
    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<MailSink> sink;
    std::unique_ptr<EmailCoreService> email;
};

bool tst_BackendEmail::startService()
{
    fixture = std::make_unique<BackendFixture>();
    const QString reason = fixture->start();
    if (!reason.isEmpty()) {
        // The function is called directly because the QSKIP macro contains a plain return, which
        // does not compile in a function that returns bool.
        QTest::qSkip(qPrintable(reason), __FILE__, __LINE__);
        return false;
    }
    // The lambda keeps a bare pointer to the fixture's clock and asks it for the time at each
    // call, so the sink must not be used once the fixture is gone.
    sink = std::make_shared<MailSink>([clock = &fixture->clock()] { return clock->now(); }, fixture->outbox());
    email = std::make_unique<EmailCoreService>(fixture->runtime().taskService(), fixture->runtime().store(), sink);
    return true;
}

// Qt Test runs this after every test function and data row, also after a skip or a failed check.
// The order matters, users before what they use; members that a test did not set are null, and
// resetting them does nothing.
void tst_BackendEmail::cleanup()
{
    email.reset();
    sink.reset();
    fixture.reset();
}

void tst_BackendEmail::mailGoesOutAndTheOutboxKeepsPrivateCopies()
{
    // The outbox is <AppDataLocation>/outbox; in test mode that lies below HOME.
    QTemporaryDir home;
    // HOME is process-wide, so the old value is kept and put back for the tests that run later in
    // this process.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    LoopbackSmtpServer server;
    MailSink mails(fixedClock());
    // One message more than the sink keeps, so that exactly one must drop out of its list. The
    // checks below expect the last subject to be #101, which means 100 kept messages.
    for (int i = 1; i <= MailSink::KeptMessages + 1; ++i)
        mails.send(server.connection(), Ann, {QStringLiteral("#%1").arg(i), QStringLiteral("Body %1").arg(i), {}, {}},
                   Desk);
    // Asked for while HOME still names the temporary folder, so the path checked below cannot come
    // from the real home.
    const QString outbox = mails.outbox();
    qputenv("HOME", oldHome);

    const auto received = server.messages();
    QCOMPARE(received.size(), MailSink::KeptMessages + 1);
    QCOMPARE(received.last().from, Desk.address_);
    QCOMPARE(received.last().recipients, QStringList{Ann.address_});
    const auto headers = received.last().headerLines();
    QVERIFY(headers.contains("From: \"Front desk\" <desk@example.com>\r"));
    QVERIFY(headers.contains("To: \"Ann\" <ann@example.com>\r"));
    QVERIFY(headers.contains("Subject: #101\r"));
    // The backend's clock, not the wall clock.
    QVERIFY(headers.contains("Date: 05 Mar 2024 09:30:00 +0000\r"));
    QCOMPARE(received.last().text(), QStringLiteral("Body 101"));

    QVERIFY2(outbox.startsWith(home.path()) && outbox.endsWith(QLatin1String("/outbox")), qPrintable(outbox));
    QVERIFY(isPrivate(outbox));
    const QStringList files = QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files);
    // The limit applies to the list in memory, not to the folder: all 101 files are still there,
    // while sent() returns 100 entries.
    QCOMPARE(files.size(), MailSink::KeptMessages + 1);
    for (const QString& file : files)
        QVERIFY2(isPrivate(QDir(outbox).filePath(file)), qPrintable(file));
    const auto kept = mails.sent();
    QCOMPARE(kept.size(), MailSink::KeptMessages);
    // Message #1 was the oldest and has dropped out, so the list now runs from #2 to #101.
    QCOMPARE(kept.first().message.subject_, QStringLiteral("#2"));
    // The outbox copy must equal the received message byte for byte, headers included, not just in
    // its text.
    QCOMPARE(contentOf(kept.last().filePath), received.last().data);
}

void tst_BackendEmail::attachmentTravelsIntact()
{
    QTemporaryDir outbox;
    LoopbackSmtpServer server;
    MailSink mails(fixedClock(), outbox.path());
    // A line of a lone dot would end the message if the transfer did not escape it.
    const QByteArray report = QByteArrayLiteral("PK\x03\x04 binary\r\n.\r\n--not a boundary\r\n\0end");
    const EmailMessage message{QStringLiteral("Report"),
                               QStringLiteral("See the attachment.\n.\nThat is all."),
                               {QStringLiteral("Bericht März.zip")},
                               report};
    mails.send(server.connection(), {Ann.address_, QString()}, message, {Desk.address_, QString()});
    QCOMPARE(server.messages().size(), 1);
    const QByteArray eml = server.messages().first().data;
    const int part = eml.indexOf("Content-Disposition: attachment");
    QVERIFY(part > 0);
    // The first empty line after the part's headers ends them. The search finds the start of that
    // four-byte sequence, so 4 is added to reach the first byte of the encoded content.
    const int start = eml.indexOf("\r\n\r\n", part) + 4;
    // Base64 has no hyphen, so the next line that starts with two hyphens must be the MIME
    // boundary, even though the report itself contains such a line. Decoding skips the line breaks
    // inside the encoded block.
    QCOMPARE(QByteArray::fromBase64(eml.mid(start, eml.indexOf("\r\n--", start) - start)), report);
    // Header text has to be ASCII, so the umlaut makes the file name travel as an encoded word:
    // the character set, B for Base64, then the encoded UTF-8 bytes.
    QVERIFY(eml.contains("filename==?UTF-8?B?" + QStringLiteral("Bericht März.zip").toUtf8().toBase64() + "?="));
}

// A line break leads to two different outcomes. In the address it is refused, since the address
// also names the recipient to the server; in the name or the subject the mail is accepted, but the
// break must not start a new header line.
void tst_BackendEmail::outsideTextCannotAddHeaders_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("accepted");
    const QString ann = Ann.address_;
    const QString plain = QStringLiteral("Hello");
    QTest::newRow("plain") << ann << QStringLiteral("Ann") << plain << true;
    QTest::newRow("line break in the address")
        << QStringLiteral("ann@example.com\r\nBcc: eve@example.com") << QString() << plain << false;
    QTest::newRow("address with a display name")
        << QStringLiteral("Ann <ann@example.com>") << QString() << plain << false;
    QTest::newRow("no domain") << QStringLiteral("ann") << QString() << plain << false;
    QTest::newRow("line break in the name") << ann << QStringLiteral("Ann\r\nBcc: eve@example.com") << plain << true;
    QTest::newRow("line break in the subject")
        << ann << QString() << QStringLiteral("Hi\r\nBcc: eve@example.com") << true;
    // Display names are sent between double quotes, so a quote inside the name could end it early
    // if it were written as it stands.
    QTest::newRow("quote in the name") << ann << QStringLiteral("Ann \"the boss\"") << plain << true;
}

void tst_BackendEmail::outsideTextCannotAddHeaders()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(bool, accepted);
    QTemporaryDir outbox;
    LoopbackSmtpServer server;
    MailSink mails(fixedClock(), outbox.path());
    try {
        mails.send(server.connection(), {address, name}, {subject, QStringLiteral("Body"), {}, {}},
                   {Desk.address_, QString()});
        // Reached only if the send did not throw, so a row that expects a refusal fails here.
        QVERIFY(accepted);
        QCOMPARE(server.messages().size(), 1);
        // Exactly one recipient, the given address: a Bcc smuggled in through the name or subject
        // must not reach the envelope either.
        QCOMPARE(server.messages().first().recipients, QStringList{address});
        const auto headers = server.messages().first().headerLines();
        for (const auto& line : headers)
            QVERIFY2(!line.startsWith("Bcc:"), line.constData());
        // Counting the To lines catches a header that was split or doubled, which the Bcc check
        // alone would miss.
        QCOMPARE(std::count_if(headers.begin(), headers.end(), [](const QByteArray& l) { return l.startsWith("To:"); }),
                 1);
    } catch (const APIException& e) {
        QVERIFY2(!accepted, e.what());
        QCOMPARE(e.getCode(), APIException::InvalidData);
        // The refusal must come before anything happens: no command has reached the server and no
        // copy lies in the outbox.
        QVERIFY(server.commands().isEmpty());
        QVERIFY(QDir(outbox.path()).isEmpty());
    }
}

void tst_BackendEmail::smtpPasswordIsNeverServedStoredOrLogged()
{
    // Created before the service starts, so that messages logged during the start are captured as
    // well.
    LogCapture log;
    if (!startService())
        return;
    LoopbackSmtpServer server;
    const SMTPConnection stored = server.connection();
    BackendFixture::run(email->setSMTPConnection(stored));

    auto served = BackendFixture::result(email->getSMTPConnection());
    QCOMPARE(served.password_, backend::MaskedSettings::Mask);
    // The mask has been checked, so the real password is put in its place and one comparison can
    // cover all the other fields.
    served.password_ = stored.password_;
    QCOMPARE(served, stored);
    // Reads the table with plain SQL, past the email service, which would show the mask whatever
    // the row holds.
    QSqlQuery rows = backend::SqlRunner::run(fixture->runtime().store()->connections().database(),
                                             QStringLiteral("SELECT value FROM e_custom_setting"), {});
    QVERIFY(rows.next());
    QVERIFY(!rows.value(0).toString().contains(stored.password_));
    QVERIFY(isPrivate(common::SecretStore::secretsFilePath()));

    // Saving the served (masked) password keeps the stored one for the same account.
    served.password_ = backend::MaskedSettings::Mask;
    served.senderName_ = QStringLiteral("Reception");
    BackendFixture::run(email->setSMTPConnection(served));
    BackendFixture::run(email->testConnection());
    // This send is handed the masked settings directly, while the connection test before it used
    // the saved ones. Both have to find the real password behind the mask.
    BackendFixture::run(email->sendToAddress(Ann, {QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}}, served));
    // Two log-ins, one from the connection test and one from the mail, each with the real
    // password. Had the mask been taken for a password, it would show up in this list.
    QCOMPARE(server.passwordsReceived(), (QStringList{stored.password_, stored.password_}));
    QCOMPARE(server.messages().size(), 1);
    QVERIFY(!server.messages().first().data.contains(stored.password_.toUtf8()));
    QVERIFY(!contentOf(sink->sent().last().filePath).contains(stored.password_.toUtf8()));
    QVERIFY(log.containing(stored.password_).isEmpty());
}

// A new runtime on the same database and home folder still has the password.
void tst_BackendEmail::smtpPasswordSurvivesARestart()
{
    if (!startService())
        return;
    LoopbackSmtpServer server;
    BackendFixture::run(email->setSMTPConnection(server.connection()));

    // The second runtime gets its own clock and shares the first one's outbox. The fixture stays
    // alive beside it, because it owns the database that both use.
    backend::BackendRuntime::Options options;
    options.clock = std::make_shared<backend::ManualClock>();
    options.outbox = fixture->outbox();
    backend::BackendRuntime restarted(std::move(options));
    const auto node = fixture->database().node(QStringLiteral("test"));
    // The connection has to be set before initialize(), so that the runtime starts on the
    // fixture's existing database.
    BackendFixture::run(restarted.databaseControl()->setDatabaseConnection(node));
    BackendFixture::run(restarted.lifecycle()->initialize());
    const auto mail = restarted.get<common::IEmailService>();
    QCOMPARE(BackendFixture::result(mail->getSMTPConnection()).password_, backend::MaskedSettings::Mask);
    BackendFixture::run(mail->testConnection());
    // One log-in with the real password: the new runtime got it from what the first one had
    // stored, as this test hands the password only to the first service.
    QCOMPARE(server.passwordsReceived(), QStringList{LoopbackSmtpServer::Password});
}

// A test mail through settings of another server, not saved, must not hand
// the stored server's password to it.
void tst_BackendEmail::anotherServerNeverGetsTheStoredPassword()
{
    if (!startService())
        return;
    LoopbackSmtpServer first;
    // Both servers listen at the same time, so their ports differ and whatever reaches the second
    // one can be told apart.
    LoopbackSmtpServer second;
    BackendFixture::run(email->setSMTPConnection(first.connection()));
    SMTPConnection moved = second.connection();
    moved.host_ = QStringLiteral("localhost");
    // An empty password means that the user typed none, which is the case where the service might
    // fall back on the stored one.
    moved.password_.clear();

    QVERIFY_EXCEPTION_THROWN(
        BackendFixture::run(email->sendToAddress(Ann, {QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}}, moved)),
        APIException);
    // Not even a greeting may arrive: the refusal has to come before the connection is used, not
    // after a failed log-in.
    QVERIFY(second.commands().isEmpty());
    QVERIFY(second.passwordsReceived().isEmpty());
}

// A new port on the same server keeps the password, while another host or user name needs it typed
// again. Without a user name no password is needed, so that save passes and the secret goes.
void tst_BackendEmail::anUntouchedPasswordFollowsItsAccount_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("saved"); // else refused, the settings as they were

    QTest::newRow("port") << QStringLiteral("port") << true;
    QTest::newRow("server") << QStringLiteral("host") << false;
    QTest::newRow("user") << QStringLiteral("user") << false;
    QTest::newRow("no user any more") << QStringLiteral("no user") << true;
}

// Settings saved with the password left empty, as the dialog sends them when
// only another field was changed: the password stays usable or the save says
// it must be typed, and no secret stays under a key nothing reads.
void tst_BackendEmail::anUntouchedPasswordFollowsItsAccount()
{
    QFETCH(QString, change);
    QFETCH(bool, saved);
    if (!startService())
        return;
    LoopbackSmtpServer server;
    SMTPConnection before = server.connection();
    // Nobody listens on this port, so the first settings can be saved but not used. Mail in the
    // saved rows can arrive only if the changed port took effect.
    before.port_ = unusedLocalPort();
    BackendFixture::run(email->setSMTPConnection(before));

    SMTPConnection after = before;
    after.password_.clear();
    // The row without a user changes the port too, because saved rows go on to test the connection
    // and need a port where the server answers.
    if (change == QLatin1String("port") || change == QLatin1String("no user"))
        after.port_ = server.port();
    if (change == QLatin1String("host"))
        after.host_ = QStringLiteral("localhost");
    if (change == QLatin1String("user"))
        after.username_ = QStringLiteral("other");
    if (change == QLatin1String("no user"))
        after.username_.clear();
    try {
        BackendFixture::run(email->setSMTPConnection(after));
        QVERIFY(saved);
    } catch (const APIException& e) {
        QVERIFY2(!saved, e.what());
        QCOMPARE(e.getInfo(), QStringLiteral("The SMTP password must be typed again for another server or user name."));
    }

    // A refused save must leave the earlier settings whole, so the expected state is the old
    // connection, not a mixture of both.
    const SMTPConnection kept = saved ? after : before;
    SMTPConnection served = BackendFixture::result(email->getSMTPConnection());
    // The service does not serve the real password, so this field is levelled out before the
    // comparison; the secret itself is checked below.
    served.password_ = kept.password_;
    QCOMPARE(served, kept);
    // The port is part of the key. A changed port therefore means that the secret has to move to a
    // new key, although the user need not type it again.
    const auto secretOf = [](const SMTPConnection& c) {
        return common::SecretStore::secret(
            common::SecretStore::keyFor(QStringLiteral("smtp"), {c.host_, QString::number(c.port_), c.username_}));
    };
    const QString password = LoopbackSmtpServer::Password;
    // After a save nothing may be left under the old key. After a refusal the password must still
    // be there, as the old settings stay in force.
    QCOMPARE(secretOf(before), saved ? QString() : password);
    // Counts the password in the whole secrets file, so a leftover under any key shows. The port
    // row expects 1, the moved secret; the refused rows expect 1, the old one; the row without a
    // user expects 0.
    QCOMPARE(contentOf(common::SecretStore::secretsFilePath()).count(password.toUtf8()),
             after.username_.isEmpty() ? 0 : 1);
    if (!saved)
        return;
    BackendFixture::run(email->testConnection());
    // The mail is sent with an empty connection, so it can reach this server only through the
    // saved settings.
    BackendFixture::run(email->sendToAddress(Ann, {QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}}, {}));
    QCOMPARE(server.passwordsReceived(), after.username_.isEmpty() ? QStringList() : (QStringList{password, password}));
    QCOMPARE(server.messages().size(), 1);
    QCOMPARE(server.messages().first().recipients, QStringList{Ann.address_});
}

void tst_BackendEmail::connectionTest_data()
{
    // "server" stands for the loopback server's address and port.
    QTest::addColumn<LoopbackSmtpServer::Options>("options");
    QTest::addColumn<SMTPConnection>("connection");
    QTest::addColumn<int>("failure"); // 0: passes
    QTest::addColumn<QString>("reason");

    const LoopbackSmtpServer::Options plain;
    // The port is left unset here, because the server does not exist until the test runs;
    // connectionTest fills in a port that is 0.
    SMTPConnection account;
    account.host_ = QStringLiteral("server");
    account.username_ = LoopbackSmtpServer::User;
    account.password_ = LoopbackSmtpServer::Password;
    account.senderAddress_ = Desk.address_;
    const int invalid = APIException::InvalidData.first;
    const int unavailable = APIException::ResourceNotAvailable.first;
    // Changes a copy, so that each row differs from the valid account in just the fields it names
    // and rows do not affect each other.
    const auto with = [&account](const std::function<void(SMTPConnection&)>& change) {
        SMTPConnection c = account;
        change(c);
        return c;
    };
    const auto offering = [](const QStringList& mechanisms, bool startTls) {
        LoopbackSmtpServer::Options options;
        options.authMechanisms = mechanisms;
        options.offerStartTls = startTls;
        return options;
    };
    LoopbackSmtpServer::Options refusing;
    refusing.refuseAuth = true;

    QTest::newRow("log-in with PLAIN") << offering({QStringLiteral("PLAIN")}, false) << account << 0 << QString();
    QTest::newRow("log-in with LOGIN") << offering({QStringLiteral("LOGIN")}, false) << account << 0 << QString();
    QTest::newRow("no account") << plain << with([](auto& c) {
        c.username_.clear();
        c.password_.clear();
    }) << 0 << QString();
    // This server refuses even the right password, whereas the next row sends a wrong one to a
    // server that checks it. Both must give the same message.
    QTest::newRow("log-in refused") << refusing << account << unavailable
                                    << QStringLiteral("refused the user name or password");
    QTest::newRow("wrong password") << plain << with([](auto& c) { c.password_ = QStringLiteral("Wrong-Secret-6"); })
                                    << unavailable << QStringLiteral("refused the user name or password");
    QTest::newRow("no log-in offered") << offering({}, false) << account << unavailable
                                       << QStringLiteral("offers no log-in");
    QTest::newRow("STARTTLS not offered") << plain << with([](auto& c) { c.encryptionType_ = SMTPEncryptionType::TLS; })
                                          << unavailable << QStringLiteral("STARTTLS");
    // The server announces STARTTLS and then denies the command. The test must fail there and not
    // carry on unencrypted.
    QTest::newRow("STARTTLS offered, then denied") << offering({QStringLiteral("PLAIN")}, true)
                                                   << with([](auto& c) { c.encryptionType_ = SMTPEncryptionType::TLS; })
                                                   << unavailable << QStringLiteral("STARTTLS");
    // The client begins with a TLS handshake, which this server, speaking plain SMTP, does not
    // answer as such.
    QTest::newRow("TLS from the start") << plain << with([](auto& c) { c.encryptionType_ = SMTPEncryptionType::SSL; })
                                        << unavailable << QStringLiteral("No secure connection");
    QTest::newRow("nobody listening") << plain << with([](auto& c) { c.host_ = QStringLiteral("closed"); })
                                      << unavailable << QStringLiteral("cannot be reached");
    QTest::newRow("no host") << plain << with([](auto& c) { c.host_.clear(); }) << invalid
                             << QStringLiteral("The SMTP server is not set.");
    // One past the largest TCP port, 65535. As it is not 0, connectionTest leaves it as it is.
    QTest::newRow("port 65536") << plain << with([](auto& c) { c.port_ = 65536; }) << invalid
                                << QStringLiteral("The SMTP port is not valid.");
    QTest::newRow("no sender") << plain << with([](auto& c) { c.senderAddress_.clear(); }) << invalid
                               << QStringLiteral("The sender address is not valid.");
    // A user name without a password is an error in the settings, so it is expected as invalid
    // data and not as a log-in that the server refused.
    QTest::newRow("account without password") << plain << with([](auto& c) { c.password_.clear(); }) << invalid
                                              << QStringLiteral("The SMTP password is not set.");
}

void tst_BackendEmail::connectionTest()
{
    // QFETCH can carry this type because it was declared as a metatype at the top of the file.
    QFETCH(LoopbackSmtpServer::Options, options);
    QFETCH(SMTPConnection, connection);
    QFETCH(int, failure);
    QFETCH(QString, reason);
    if (!startService())
        return;
    LoopbackSmtpServer server(options);
    // The port has to be filled in first, as the choice depends on the placeholder host that the
    // next step replaces with the real address.
    if (connection.port_ == 0)
        connection.port_ = connection.host_ == QLatin1String("closed") ? unusedLocalPort() : server.port();
    if (connection.host_ == QLatin1String("server") || connection.host_ == QLatin1String("closed"))
        connection.host_ = QStringLiteral("127.0.0.1");
    // Outside the try block on purpose of the checks: even incomplete settings, such as an empty
    // host or port 65536, must save without an exception, and the error belongs to the connection
    // test.
    BackendFixture::run(email->setSMTPConnection(connection));
    try {
        BackendFixture::run(email->testConnection());
        QCOMPARE(failure, 0);
        // value() gives an empty string for an index out of range, so an empty command list, index
        // -1, fails the comparison instead of crashing.
        QCOMPARE(server.commands().value(server.commands().size() - 1), QStringLiteral("QUIT"));
        QCOMPARE(server.passwordsReceived().size(), connection.username_.isEmpty() ? 0 : 1);
    } catch (const APIException& e) {
        QVERIFY2(failure != 0, e.what());
        QCOMPARE(e.getCode().first, failure);
        QVERIFY2(e.getInfo().contains(reason), qPrintable(e.getInfo()));
        // The message may be shown or logged, so it must not repeat the password.
        QVERIFY(!e.getInfo().contains(LoopbackSmtpServer::Password));
    }
    // Nothing is ever sent, and no password before the connection is secured.
    for (const QString& line : server.commands())
        QVERIFY2(!line.startsWith(QLatin1String("MAIL")) && !line.startsWith(QLatin1String("DATA")), qPrintable(line));
    // None of the encrypted rows gets as far as a secured connection, so any password seen here
    // would have crossed the line in plain text.
    if (connection.encryptionType_ != SMTPEncryptionType::Unencrypted)
        QVERIFY(server.passwordsReceived().isEmpty());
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
    LoopbackSmtpServer server;
    BackendFixture::run(email->setSMTPConnection(server.connection()));
    const int id = fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), {}, true, address);
    // The operator is read back from the store, so the address that sendToAdmin works with is the
    // stored one, not the test's own string.
    const auto clerk = std::static_pointer_cast<db::Administrator>(
        fixture->runtime().store()->getById(db::EntityType::Administrator, id, common::EntityQueryMethod::Current));
    try {
        BackendFixture::run(email->sendToAdmin(clerk, {QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}}));
        QVERIFY(!address.isEmpty());
        QCOMPARE(server.messages().size(), 1);
        QCOMPARE(server.messages().first().recipients, QStringList{address});
        QCOMPARE(sink->sent().size(), 1);
        // The service writes through the sink made in startService, so its copy must lie in the
        // fixture's outbox and not in the user's own folder.
        QVERIFY(sink->sent().first().filePath.startsWith(fixture->outbox()));
    } catch (const APIException& e) {
        QVERIFY2(address.isEmpty(), e.what());
        // An operator without an address is refused as invalid data, and the server must not have
        // received a message.
        QCOMPARE(e.getCode(), APIException::InvalidData);
        QVERIFY(server.messages().isEmpty());
    }
}

// Writes main(). The .moc include after it is needed because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(tst_BackendEmail)
#include "tst_BackendEmail.moc"
