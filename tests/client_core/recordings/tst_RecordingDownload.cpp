/*
 * Runs real downloads against the loopback server and checks the rules for target paths, endpoints
 * and the token without a network. A download test starts a server, points a task at its port,
 * lets the event loop run until the task ends, then looks at the task's state, the requests the
 * server kept and the files left on disk. Certificates, clip bytes and the usual network manager
 * are set up once and shared. The connection mode is shared too and is read when a certificate
 * error arrives, so it has to be set before a task starts.
 */
#include "LoopbackHttpsServer.h"

#include "recordings/DownloadSslPolicy.h"
#include "recordings/RecordingDownload.h"
#include "recordings/RecordingEndpoint.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::core::DownloadSslPolicy;
using client::core::RecordingDownload;
using client::core::RecordingEndpoint;
using Mode = common::ConnectionMode;
using fixtures::TestCertificate;
using LoopbackServer = fixtures::LoopbackHttpsServer;
using Answer = fixtures::LoopbackHttpsServer::Answer;

class RecordingDownloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void downloadsPerModeAndCertificate_data();
    void downloadsPerModeAndCertificate();
    void failuresLeaveNoPartialFileAndKeepTheExistingOne_data();
    void failuresLeaveNoPartialFileAndKeepTheExistingOne();
    void unknownSizeNeverDivides();
    void tokenNeverGoesOverHttp();
    void cancelAbortsTheReply();
    void aClosedPageEndsItsDownloads();
    void serverNamesStayInsideTheFolder_data();
    void serverNamesStayInsideTheFolder();
    void endpointFollowsTheConnection_data();
    void endpointFollowsTheConnection();
    void theTokenGoesOnlyToTheConnectedServer();

private:
    // Runs the download to its end; the url's host is 127.0.0.1.
    std::shared_ptr<qorb::common::AsyncTask> run(const LoopbackServer& server, bool https, std::optional<Mode> mode,
                                                 const QString& filePath, int stallMs = 5000);
    QStringList filesIn(const QString& directory) const { return QDir(directory).entryList(QDir::Files); }

    // Kept apart from the download folder, so that listing the downloads never turns up
    // certificate files.
    QTemporaryDir certificates;
    QTemporaryDir folder;
    TestCertificate matching;
    TestCertificate elsewhere;
    std::shared_ptr<qorb::common::AsyncTaskService> tasks = std::make_shared<qorb::common::AsyncTaskService>();
    QNetworkAccessManager network;
    // What the certificate error handler goes by; unset means there is no connection.
    std::optional<Mode> currentMode;
    QByteArray clip;
};

void RecordingDownloadTest::initTestCase()
{
    // Without TLS support the https tests would fail later with less telling messages.
    QVERIFY(QSslSocket::supportsSsl());
    // The downloads go to 127.0.0.1. The first certificate covers that address and is merely
    // self-signed; the second names another host, so it brings a host mismatch as well.
    matching = TestCertificate::make(certificates.path(), QStringLiteral("localhost"));
    elsewhere = TestCertificate::make(certificates.path(), QStringLiteral("elsewhere.test"));
    QVERIFY2(!matching.certificate.isNull() && !matching.key.isNull(), "openssl made no test certificate");
    QVERIFY(!elsewhere.certificate.isNull());
    // The i / 251 term shifts the pattern, so a lost or repeated 256-byte block changes the
    // contents. For example, i = 251 gives 1757 + 1 = 1758, which is 222 in the low byte; without
    // the term it would be 221.
    for (int i = 0; i < 300000; ++i)
        clip.append(char((i * 7 + i / 251) & 0xff));
    // Qt expects errors to be ignored before this signal's handlers return, so the policy must be
    // applied directly here. The mode is read at that moment, not when the connection is made.
    connect(&network, &QNetworkAccessManager::sslErrors, this,
            [this](QNetworkReply* reply, const QList<QSslError>& errors) {
                DownloadSslPolicy::apply(reply, errors, currentMode);
            });
}

std::shared_ptr<qorb::common::AsyncTask> RecordingDownloadTest::run(const LoopbackServer& server, bool https,
                                                                    std::optional<Mode> mode, const QString& filePath,
                                                                    int stallMs)
{
    // Set before the task starts, because the handshake may report its errors as soon as the event
    // loop runs.
    currentMode = mode;
    QUrl url;
    url.setScheme(https ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server.serverPort());
    url.setPath(QStringLiteral("/recordings/7"));
    const auto task = RecordingDownload::create(*tasks, &network, {url, filePath, "secret-token", stallMs});
    task->runUnmanaged();
    // The macro leaves its function with a plain return when it fails, which does not compile in
    // one that returns a value; the lambda gives it a void function. After a timeout the failure
    // is recorded, but the task is still returned, so callers go on to their own checks.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), 15000); }();
    return task;
}

void RecordingDownloadTest::downloadsPerModeAndCertificate_data()
{
    QTest::addColumn<bool>("hostMatches");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QList<int>>("noted"); // the kinds of error on the task
    const int selfSigned = QSslError::SelfSignedCertificate;
    const int mismatch = QSslError::HostNameMismatch;
    QTest::newRow("self signed, self-signed mode")
        << true << int(Mode::HttpsSelfSigned) << true << QList<int>{selfSigned};
    QTest::newRow("self signed, internal mode") << true << int(Mode::HttpsInternal) << true << QList<int>{selfSigned};
    // Self-signed mode lets an unknown issuer pass but not a wrong host. One refused error fails
    // the whole download, and then nothing is noted, not even the error that would have passed
    // alone.
    QTest::newRow("host mismatch, self-signed mode") << false << int(Mode::HttpsSelfSigned) << false << QList<int>{};
    QTest::newRow("host mismatch, internal mode")
        << false << int(Mode::HttpsInternal) << true << QList<int>{selfSigned, mismatch};
    QTest::newRow("https ignores none") << true << int(Mode::Https) << false << QList<int>{};
    QTest::newRow("mode none ignores none") << true << int(Mode::None) << false << QList<int>{};
    // -1 is no mode; the test turns it into an unset one.
    QTest::newRow("no connection ignores none") << true << -1 << false << QList<int>{};
}

void RecordingDownloadTest::downloadsPerModeAndCertificate()
{
    QFETCH(bool, hostMatches);
    QFETCH(int, mode);
    QFETCH(bool, succeeds);
    QFETCH(QList<int>, noted);
    const TestCertificate& served = hostMatches ? matching : elsewhere;
    LoopbackServer server(clip, Answer::Whole, served);
    // Each row gets its own name, such as mode--1-1.mp4 for no connection, so a file from an
    // earlier row cannot satisfy the existence check.
    const QString target = folder.filePath(QStringLiteral("mode-%1-%2.mp4").arg(mode).arg(hostMatches));
    const auto task = run(server, true, mode < 0 ? std::nullopt : std::optional<Mode>(Mode(mode)), target);

    // A finished task is one that succeeded; run waits for isEnded, which holds after a failure
    // too.
    QCOMPARE(task->isFinished(), succeeds);
    QCOMPARE(QFile::exists(target), succeeds);
    if (succeeds) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == clip);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.first().contains("Auth-Token: secret-token\r\n"));
        QVERIFY(server.requests.first().startsWith("GET /recordings/7 HTTP/1.1"));
    }
    // Every error let pass is on the task, with the certificate's SHA-256.
    const QString notes = task->getDescription();
    const QString sha = QString::fromLatin1(served.certificate.digest(QCryptographicHash::Sha256).toHex(':'));
    // Notes must appear exactly when an error was let pass: a refused download leaves the
    // description empty as well.
    QCOMPARE(notes.isEmpty(), noted.isEmpty());
    for (int kind : noted) {
        // The expected text comes from Qt itself, so the check does not depend on the wording of
        // the installed version.
        const QString described = QSslError(QSslError::SslError(kind), served.certificate).errorString();
        QVERIFY2(notes.contains(described), qPrintable(notes));
    }
    if (!noted.isEmpty())
        QVERIFY(notes.contains(sha));
    // Catches a leftover named after the target with a further suffix, in the rows that succeed as
    // well as those that fail.
    QVERIFY(!filesIn(folder.path()).join(QLatin1Char(' ')).contains(QLatin1String(".mp4.")));
}

void RecordingDownloadTest::failuresLeaveNoPartialFileAndKeepTheExistingOne_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("existing");
    QTest::newRow("stall, new file") << int(Answer::Stall) << false;
    QTest::newRow("stall, existing file") << int(Answer::Stall) << true;
    QTest::newRow("not found, existing file") << int(Answer::NotFound) << true;
    // -1 is not an Answer: the server would send the whole clip, but the handshake is refused
    // first.
    QTest::newRow("refused certificate, existing file") << -1 << true;
}

void RecordingDownloadTest::failuresLeaveNoPartialFileAndKeepTheExistingOne()
{
    QFETCH(int, answer);
    QFETCH(bool, existing);
    QTemporaryDir directory;
    const QString target = directory.filePath(QStringLiteral("clip.mp4"));
    // The inner scope closes the file, so its contents are on disk before the download starts.
    if (existing) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const bool refused = answer < 0;
    // One certificate serves all rows, since the mode decides: internal mode accepts the host
    // mismatch and reaches the answer under test, while self-signed mode refuses the connection.
    LoopbackServer server(clip, refused ? Answer::Whole : Answer(answer), elsewhere);
    const auto task = run(server, true, refused ? Mode::HttpsSelfSigned : Mode::HttpsInternal, target, 400);

    // Ended within the wait of run, half the default stall limit: a stall
    // ends by the limit it was given.
    QVERIFY(task->isEnded());
    QVERIFY(!task->isFinished());
    // The directory belongs to this row alone, so the listing must match exactly and a partial
    // file under any listed name fails it.
    QCOMPARE(filesIn(directory.path()), existing ? QStringList{QStringLiteral("clip.mp4")} : QStringList{});
    if (existing) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
}

void RecordingDownloadTest::unknownSizeNeverDivides()
{
    LoopbackServer server(clip, Answer::UnknownSize, matching);
    const QString target = folder.filePath(QStringLiteral("unknown-size.mp4"));
    currentMode = Mode::HttpsSelfSigned;
    QUrl url(QStringLiteral("https://127.0.0.1/recordings/8"));
    url.setPort(server.serverPort());
    // Built here instead of through run, because the progress callback has to be registered before
    // the task starts.
    const auto task = RecordingDownload::create(*tasks, &network, {url, target, "secret-token", 5000});
    QList<int> reported;
    task->onProgress([&reported](std::shared_ptr<qorb::common::AsyncTask>, int value) { reported.append(value); },
                     true);
    task->runUnmanaged();
    QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), 15000);
    QVERIFY(task->isFinished());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == clip);
    // Polled, so the test does not rely on the callbacks having run by the time the task ends.
    QTRY_VERIFY(!reported.isEmpty());
    // Qt reports a total of -1 when the length is unknown; a percentage worked out from that would
    // be negative, and one from a total of 0 would divide by zero.
    for (int value : reported)
        QVERIFY2(value >= 0 && value <= 100, qPrintable(QString::number(value)));
    QCOMPARE(reported.last(), 100);
}

void RecordingDownloadTest::tokenNeverGoesOverHttp()
{
    // No certificate is passed, so the server speaks plain http.
    LoopbackServer server(clip, Answer::Whole);
    const QString target = folder.filePath(QStringLiteral("plain.mp4"));
    const auto task = run(server, false, Mode::Http, target);
    QVERIFY(task->isFinished());
    // Makes sure that a request arrived before its headers are searched; first() must not be
    // called on an empty list.
    QCOMPARE(server.requests.size(), 1);
    // Header names ignore case, so the text is lowered before the search.
    QVERIFY(!server.requests.first().toLower().contains("auth-token"));
}

void RecordingDownloadTest::cancelAbortsTheReply()
{
    QTemporaryDir directory;
    LoopbackServer server(clip, Answer::Stall, matching);
    currentMode = Mode::HttpsSelfSigned;
    QUrl url(QStringLiteral("https://127.0.0.1/recordings/9"));
    url.setPort(server.serverPort());
    const QString target = directory.filePath(QStringLiteral("cancelled.mp4"));
    // The stall limit of 60 s is far beyond the waits below, so a stall cannot be what ends the
    // transfer.
    const auto task = RecordingDownload::create(*tasks, &network, {url, target, "secret-token", 60000});
    task->runUnmanaged();
    // Once the server has the request, the reply is under way and there is something to abort.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 15000);
    task->cancel();
    // Seen from the server's side: a task that was only marked as cancelled would leave the
    // connection open, and the count would stay 0.
    QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 5000);
    QVERIFY(!task->isFinished());
    QTRY_COMPARE(filesIn(directory.path()), QStringList{});
}

void RecordingDownloadTest::aClosedPageEndsItsDownloads()
{
    // The page's network manager goes with the page, with the reply on the way.
    QTemporaryDir directory;
    // Plain http, since the page's own manager is not connected to the certificate error handler.
    LoopbackServer server(clip, Answer::Stall);
    QUrl url(QStringLiteral("http://127.0.0.1/recordings/10"));
    url.setPort(server.serverPort());
    auto* pageNetwork = new QNetworkAccessManager;
    const QString target = directory.filePath(QStringLiteral("closed.mp4"));
    const auto task = RecordingDownload::create(*tasks, pageNetwork, {url, target, {}, 60000});
    task->runUnmanaged();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 15000);
    // The manager owns its replies and destroys them with it, so the task loses its reply in
    // mid-transfer and has to end without touching it again.
    delete pageNetwork;
    // 5 s is well short of the 60 s stall limit, so the end must come from the deletion.
    QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), 5000);
    QVERIFY(!task->isFinished());
    QCOMPARE(filesIn(directory.path()), QStringList{});
}

void RecordingDownloadTest::serverNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("plain") << "clip.mp4"
                           << "clip.mp4";
    QTest::newRow("parent") << "../x"
                            << "x";
    // Only the last part counts: the steps up and the folders before it are dropped, not resolved.
    QTest::newRow("deep") << "a/../../b/c.mp4"
                          << "c.mp4";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "passwd";
    // Backslashes separate parts on every platform, including those where they are legal in file
    // names.
    QTest::newRow("backslashes") << "..\\..\\evil.mp4"
                                 << "evil.mp4";
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("dot") << "." << QString();
    QTest::newRow("dot dot") << ".." << QString();
    // The last part is "..", which is no file name, so the result is a refusal and not a fallback
    // to "clips".
    QTest::newRow("trailing slash") << "clips/.." << QString();
}

void RecordingDownloadTest::serverNamesStayInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const auto path = RecordingDownload::targetPath(QStringLiteral("/data/videos"), name);
    QCOMPARE(path.has_value(), !expected.isEmpty());
    if (path)
        QCOMPARE(*path, QStringLiteral("/data/videos/") + expected);
}

void RecordingDownloadTest::endpointFollowsTheConnection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("url"); // empty: unavailable
    QTest::addColumn<bool>("token");
    const int server = int(common::DatabaseType::Server);
    const int sqlite = int(common::DatabaseType::SQLite3);
    QTest::newRow("server over http") << server << int(Mode::Http) << "srv.local"
                                      << ""
                                      << "http://srv.local:8080/recordings/7" << false;
    // Every mode but Http gives an https address with the token, None included. The setting names
    // another host here and is ignored, because a connected server with a host comes first.
    for (Mode mode : {Mode::Https, Mode::HttpsSelfSigned, Mode::HttpsInternal, Mode::None})
        QTest::addRow("server, mode %d", int(mode)) << server << int(mode) << "srv.local"
                                                    << "https://other.example"
                                                    << "https://srv.local:8080/recordings/7" << true;
    // The setting is trimmed, and its port and base path are kept. Its closing slash is not
    // doubled: /base/ and clip 7 give /base/recordings/7.
    QTest::newRow("database, setting") << sqlite << int(Mode::None) << "/tmp/db.sqlite"
                                       << " https://rec.example:8443/base/ "
                                       << "https://rec.example:8443/base/recordings/7" << false;
    QTest::newRow("database, http setting") << sqlite << int(Mode::None) << ""
                                            << "http://rec.example"
                                            << "http://rec.example/recordings/7" << false;
    // Without a host the server cannot be addressed, so the setting takes over. The token then
    // stays behind, although the connection is https.
    QTest::newRow("server without host, setting") << server << int(Mode::Https) << ""
                                                  << "https://rec.example"
                                                  << "https://rec.example/recordings/7" << false;
    QTest::newRow("database, nothing set") << sqlite << int(Mode::None) << "/tmp/db.sqlite"
                                           << ""
                                           << "" << false;
    // Only http and https settings are usable; another scheme counts as nothing set.
    QTest::newRow("database, not a web address") << sqlite << int(Mode::None) << ""
                                                 << "ftp://rec.example"
                                                 << "" << false;
    // A type of -1 leaves the connection unset, so the mode of 0 is not used.
    QTest::newRow("no connection, nothing set") << -1 << 0 << ""
                                                << ""
                                                << "" << false;
}

void RecordingDownloadTest::endpointFollowsTheConnection()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QString, host);
    QFETCH(QString, setting);
    QFETCH(QString, url);
    QFETCH(bool, token);
    std::optional<common::DatabaseNode> connection;
    if (type >= 0) {
        connection.emplace();
        connection->type_ = common::DatabaseType(type);
        connection->connectionMode_ = Mode(mode);
        connection->path_ = host;
        // Given to database connections too, whose expected addresses show that it has no effect
        // there.
        connection->port_ = 8080;
    }
    const RecordingEndpoint endpoint = RecordingEndpoint::choose(connection, setting);
    QCOMPARE(endpoint.isAvailable(), !url.isEmpty());
    // An unavailable endpoint must give an empty url, which is what the empty column compares
    // with.
    QCOMPARE(endpoint.clipUrl(7).toString(), url);
    QCOMPARE(endpoint.sendsToken(), token);
    QCOMPARE(endpoint.unavailableReason().isEmpty(), !url.isEmpty());
    if (!url.isEmpty())
        return;
    // The reason has to name the setting's key, so that the user learns what to fill in.
    QVERIFY(endpoint.unavailableReason().contains(RecordingEndpoint::SettingKey));
}

void RecordingDownloadTest::theTokenGoesOnlyToTheConnectedServer()
{
    common::DatabaseNode server;
    server.type_ = common::DatabaseType::Server;
    server.connectionMode_ = Mode::HttpsSelfSigned;
    server.path_ = QStringLiteral("srv.local");
    server.port_ = 8443;
    const RecordingEndpoint connected = RecordingEndpoint::choose(server, {});
    QVERIFY(connected.sendsTokenTo(QUrl(QStringLiteral("https://srv.local:8443/recordings/1"))));
    // Each address differs from the connected one in a single part: scheme, host, port, and last a
    // missing port, which means 443 for https and not 8443.
    for (const char* elsewhere : {"http://srv.local:8443/recordings/1", "https://other.local:8443/recordings/1",
                                  "https://srv.local:9443/recordings/1", "https://srv.local/recordings/1"})
        QVERIFY2(!connected.sendsTokenTo(QUrl(QString::fromLatin1(elsewhere))), elsewhere);
    common::DatabaseNode database;
    database.type_ = common::DatabaseType::SQLite3;
    // The same address as above, but taken from the setting. The refusal shows that the token
    // depends on where the endpoint came from, not just on a matching url.
    const RecordingEndpoint configured = RecordingEndpoint::choose(database, QStringLiteral("https://srv.local:8443"));
    QVERIFY(!configured.sendsTokenTo(QUrl(QStringLiteral("https://srv.local:8443/recordings/1"))));
}

QTEST_GUILESS_MAIN(RecordingDownloadTest)
#include "tst_RecordingDownload.moc"
