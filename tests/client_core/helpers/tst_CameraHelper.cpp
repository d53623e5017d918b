// Camera file names, RTSP addresses (credentials of any characters travel
// encoded and never show), IPv4 texts, recorder types and the capture folder.
#include "helpers/CameraHelper.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using sarvik::client::CameraHelper;

namespace {

// The characters the camera viewers replace in names.
const QList<QChar> fileNameCharacters{'/', '\\', '?', ':', '*', ';', '|', ',', '\'', '"', '[', ']', '=', '<', '>'};

struct Rtsp
{
    QString host, port, user, password, path;
};

} // namespace

Q_DECLARE_METATYPE(Rtsp)

class CameraHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fileNamesCarryTheTime();
    void cameraNamesLoseFileNameCharacters();
    void newAddress_data();
    void newAddress();
    void updatedAddress_data();
    void updatedAddress();
    void credentialsRoundTrip_data();
    void credentialsRoundTrip();
    void maskedAddressHidesThePassword_data();
    void maskedAddressHidesThePassword();
    void ipTexts_data();
    void ipTexts();
    void recorderTypes();
    void captureFolderFollowsTheSettings();
    void captureFilesStayInTheFolder_data();
    void captureFilesStayInTheFolder();

private:
    QTemporaryDir settingsDir;
};

void CameraHelperTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void CameraHelperTest::cleanup()
{
    sarvik::common::DatabaseHelper::settings.reset();
}

void CameraHelperTest::fileNamesCarryTheTime()
{
    const QDateTime at(QDate(2024, 1, 2), QTime(7, 5, 3, 7));
    QCOMPARE(CameraHelper::createImageFileName(at), QStringLiteral("20240102_0705_030007.png"));
    QCOMPARE(CameraHelper::createVideoFileName(at), QStringLiteral("20240102_0705_030007.mp4"));
    QCOMPARE(CameraHelper::createImageFileName(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))),
             QStringLiteral("19991231_2359_590999.png"));
    const QRegularExpression now(QStringLiteral("^\\d{8}_\\d{4}_\\d{6}\\.mp4$"));
    QVERIFY(now.match(CameraHelper::createVideoFileName()).hasMatch());
}

void CameraHelperTest::cameraNamesLoseFileNameCharacters()
{
    QCOMPARE(CameraHelper::escapeCameraName(QStringLiteral("Gate 1/2\\?:*;|,'\"[]=<>.é"), fileNameCharacters,
                                            QLatin1Char('_')),
             QStringLiteral("Gate 1_2______________.é"));
}

void CameraHelperTest::newAddress_data()
{
    QTest::addColumn<Rtsp>("parts");
    QTest::addColumn<QString>("address");
    QTest::newRow("no host") << Rtsp{"", "554", "admin", "secret", "live"} << "";
    QTest::newRow("host alone") << Rtsp{"cam.local", "", "", "", ""} << "rtsp://cam.local";
    QTest::newRow("user without password or port") << Rtsp{"10.0.0.5", "", "admin", "", ""} << "rtsp://admin@10.0.0.5";
    QTest::newRow("password without user is left out")
        << Rtsp{"10.0.0.5", "554", "", "secret", "live"} << "rtsp://10.0.0.5:554/live";
    QTest::newRow("every part") << Rtsp{"10.0.0.5", "554", "admin", "secret", "cam/live"}
                                << "rtsp://admin:secret@10.0.0.5:554/cam/live";
    QTest::newRow("delimiters in the credentials") << Rtsp{"10.0.0.5", "554", "ops@site", "p@ss:w/rd", "live"}
                                                   << "rtsp://ops%40site:p%40ss:w%2Frd@10.0.0.5:554/live";
    QTest::newRow("path with a query") << Rtsp{"10.0.0.5", "", "", "", "cam/realmonitor?channel=1&subtype=0"}
                                       << "rtsp://10.0.0.5/cam/realmonitor?channel=1&subtype=0";
}

void CameraHelperTest::newAddress()
{
    QFETCH(Rtsp, parts);
    QFETCH(QString, address);
    QCOMPARE(CameraHelper::generateRTSP(parts.host, parts.port, parts.user, parts.password, parts.path, QString(),
                                        "old", "1", "old", "old", "old"),
             address);
}

void CameraHelperTest::updatedAddress_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<Rtsp>("previous");
    QTest::addColumn<Rtsp>("now");
    QTest::addColumn<QString>("address");
    const QString current = QStringLiteral("rtsp://admin:old@10.0.0.5:554/stream1");
    const Rtsp made{"10.0.0.5", "554", "admin", "old", "stream1"};
    QTest::newRow("only the password changed") << current << made << Rtsp{"10.0.0.5", "554", "admin", "new", "stream1"}
                                               << "rtsp://admin:new@10.0.0.5:554/stream1";
    QTest::newRow("every part changed") << current << made << Rtsp{"10.0.0.7", "8554", "ops", "n@w", "main"}
                                        << "rtsp://ops:n%40w@10.0.0.7:8554/main";
    QTest::newRow("a host edited by hand stays") << current << Rtsp{"10.0.0.9", "554", "admin", "old", "stream1"}
                                                 << Rtsp{"10.0.0.7", "554", "admin", "old", "stream1"} << current;
    QTest::newRow("no scheme stays without scheme")
        << "admin:old@10.0.0.5:554/stream1" << made << Rtsp{"10.0.0.5", "554", "admin", "new", "stream1"}
        << "admin:new@10.0.0.5:554/stream1";
    QTest::newRow("the scheme is never replaced")
        << "rtsps://admin:old@10.0.0.5:554/stream1" << made << Rtsp{"10.0.0.6", "554", "admin", "old", "stream1"}
        << "rtsps://admin:old@10.0.0.6:554/stream1";
    QTest::newRow("missing parts are filled in")
        << "rtsp://10.0.0.5/cam/realmonitor?channel=1" << Rtsp{"10.0.0.5", "", "", "", ""}
        << Rtsp{"10.0.0.5", "554", "admin", "secret", "other"}
        << "rtsp://admin:secret@10.0.0.5:554/cam/realmonitor?channel=1";
    QTest::newRow("an encoded password is compared decoded")
        << "rtsp://admin:p%40ss:w%2Frd@10.0.0.5:554/stream1" << Rtsp{"10.0.0.5", "554", "admin", "p@ss:w/rd", "stream1"}
        << Rtsp{"10.0.0.5", "554", "admin", "plain", "stream1"} << "rtsp://admin:plain@10.0.0.5:554/stream1";
}

void CameraHelperTest::updatedAddress()
{
    QFETCH(QString, current);
    QFETCH(Rtsp, previous);
    QFETCH(Rtsp, now);
    QFETCH(QString, address);
    QCOMPARE(CameraHelper::generateRTSP(now.host, now.port, now.user, now.password, now.path, current, previous.host,
                                        previous.port, previous.user, previous.password, previous.path),
             address);
}

void CameraHelperTest::credentialsRoundTrip_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("at sign") << "admin"
                             << "p@ss";
    QTest::newRow("colons") << "ad:min"
                            << "a:b:c";
    QTest::newRow("slashes") << "admin"
                             << "x/y\\z";
    QTest::newRow("percent and query marks") << "admin"
                                             << "50%off?#&";
    QTest::newRow("spaces and accents") << "Zoë"
                                        << "pässwört 1";
}

void CameraHelperTest::credentialsRoundTrip()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    const QString address =
        CameraHelper::generateRTSP("10.0.0.5", "554", user, password, "live", QString(), {}, {}, {}, {}, {});
    const QUrl url(address, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.userName(QUrl::FullyDecoded), user);
    QCOMPARE(url.password(QUrl::FullyDecoded), password);
    QCOMPARE(url.host(), QStringLiteral("10.0.0.5"));
    QCOMPARE(url.port(), 554);
    QCOMPARE(url.path(), QStringLiteral("/live"));

    // Made again from itself with nothing changed, the address stays.
    QCOMPARE(CameraHelper::generateRTSP("10.0.0.5", "554", user, password, "live", address, "10.0.0.5", "554", user,
                                        password, "live"),
             address);
    const QString changed = CameraHelper::generateRTSP("10.0.0.5", "554", user, "next", "live", address, "10.0.0.5",
                                                       "554", user, password, "live");
    QCOMPARE(QUrl(changed).password(QUrl::FullyDecoded), QStringLiteral("next"));
    QCOMPARE(QUrl(changed).userName(QUrl::FullyDecoded), user);
}

void CameraHelperTest::maskedAddressHidesThePassword_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain password") << "rtsp://admin:secret@10.0.0.5:554/live"
                                    << "rtsp://admin:***@10.0.0.5:554/live"
                                    << "secret";
    QTest::newRow("encoded password") << "rtsp://admin:p%40ss%3Aw%2Frd@10.0.0.5/live"
                                      << "rtsp://admin:***@10.0.0.5/live"
                                      << "p@ss:w/rd";
    QTest::newRow("no password") << "rtsp://admin@10.0.0.5/live"
                                 << "rtsp://admin@10.0.0.5/live"
                                 << "";
}

void CameraHelperTest::maskedAddressHidesThePassword()
{
    QFETCH(QString, address);
    QFETCH(QString, masked);
    QFETCH(QString, password);
    const QString shown = CameraHelper::maskedRTSP(address);
    QCOMPARE(shown, masked);
    if (!password.isEmpty()) {
        QVERIFY(!shown.contains(password));
        QVERIFY(!shown.contains(QString::fromLatin1(QUrl::toPercentEncoding(password))));
    }
}

void CameraHelperTest::ipTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("backAgain");
    QTest::newRow("address") << "10.0.0.1" << 0x0A000001u << "10.0.0.1";
    QTest::newRow("high first octet") << "192.168.1.20" << 0xC0A80114u << "192.168.1.20";
    QTest::newRow("part over 255 keeps its low byte") << "192.168.1.300" << 0xC0A8012Cu << "192.168.1.44";
    QTest::newRow("empty part reads 0") << "1..2.3" << 0x01000203u << "1.0.2.3";
    QTest::newRow("not a number reads 0") << "1.x.2.3" << 0x01000203u << "1.0.2.3";
    QTest::newRow("three parts") << "10.0.1" << 0u << "0.0.0.0";
    QTest::newRow("five parts") << "10.0.0.1.5" << 0u << "0.0.0.0";
    QTest::newRow("empty") << "" << 0u << "0.0.0.0";
}

void CameraHelperTest::ipTexts()
{
    QFETCH(QString, text);
    QFETCH(uint, value);
    QFETCH(QString, backAgain);
    QCOMPARE(CameraHelper::strToIp(text), value);
    QCOMPARE(CameraHelper::ipToStr(int(value)), backAgain);
}

void CameraHelperTest::recorderTypes()
{
    const auto types = CameraHelper::getSupportedRecorderTypes();
    QCOMPARE(types.size(), 2);
    QCOMPARE(types[0].first, QStringLiteral("TechSon"));
    QCOMPARE(types[1].first, QStringLiteral("HIKVISION"));
    QCOMPARE(CameraHelper::getRecorderTypeName(QStringLiteral("HIKVISION")), QStringLiteral("HIKVISION"));
    QCOMPARE(CameraHelper::getRecorderTypeName(QStringLiteral("hikvision")),
             QStringLiteral("(Unsupported recorder type)"));
    QCOMPARE(CameraHelper::getRecorderTypeName(QString()), QStringLiteral("(Unsupported recorder type)"));
}

void CameraHelperTest::captureFolderFollowsTheSettings()
{
    sarvik::common::DatabaseHelper::settings =
        std::make_shared<QSettings>(settingsDir.filePath("client.ini"), QSettings::IniFormat);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(CameraHelper::getCaptureDir(false), documents + "/sarvik");

    const QString chosen = settingsDir.filePath("captures");
    sarvik::common::DatabaseHelper::settings->setValue(CameraHelper::CapturePathKey, chosen);
    QCOMPARE(CameraHelper::getCaptureDir(false), chosen);
    QCOMPARE(CameraHelper::getCaptureDir(true), chosen + QDir::separator());
}

void CameraHelperTest::captureFilesStayInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("snapshot") << CameraHelper::createImageFileName() << true;
    QTest::newRow("escaped camera name") << CameraHelper::escapeCameraName("../Gate/1", fileNameCharacters, '_')
                                         << true;
    QTest::newRow("parent folder") << "../x.png" << false;
    QTest::newRow("sub-folder") << "sub/x.png" << false;
    QTest::newRow("backslash") << "sub\\x.png" << false;
    QTest::newRow("absolute") << "/tmp/x.png" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("empty") << "" << false;
}

void CameraHelperTest::captureFilesStayInTheFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, inFolder);
    sarvik::common::DatabaseHelper::settings =
        std::make_shared<QSettings>(settingsDir.filePath("client.ini"), QSettings::IniFormat);
    const QString folder = settingsDir.filePath("captures");
    sarvik::common::DatabaseHelper::settings->setValue(CameraHelper::CapturePathKey, folder);
    const QString path = CameraHelper::captureFilePath(name);
    if (!inFolder) {
        QCOMPARE(path, QString());
        return;
    }
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
    QCOMPARE(QFileInfo(path).fileName(), name);
}

QTEST_MAIN(CameraHelperTest)
#include "tst_CameraHelper.moc"
