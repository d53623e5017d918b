// The device tools: the terminals' listening socket and the password and
// clock commands sent to every active, initialised controller and terminal.
#include "BackendFixture.h"

#include "sarvik/backend/DeviceSimulator.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using Key = db::SettingsDataKey;
using Sockets = QList<QPair<unsigned int, unsigned short>>;

// Checks that the terminals' listening socket follows its own port setting, on a runtime rebuilt
// for each test function so that setting changes do not carry over. The scenario file is written
// and announced once, before init() builds the first fixture.
class tst_BackendDeviceTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theTerminalSocketFollowsItsSetting();

private:
    common::ITerminalAPIService& terminals() const { return *fixture->runtime().get<common::ITerminalAPIService>(); }
    common::ISettingsService& settings() const { return *fixture->runtime().get<common::ISettingsService>(); }

    // A member because QTemporaryFile removes its file on destruction, while the environment
    // variable keeps naming it for each fixture.
    QTemporaryFile _emptyNetwork;
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendDeviceTools::initTestCase()
{
    QVERIFY(_emptyNetwork.open());
    _emptyNetwork.write("{}");
    // QFile buffers writes; without the flush, a reader opening the file by name could find it
    // empty.
    _emptyNetwork.flush();
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
}

void tst_BackendDeviceTools::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendDeviceTools::cleanup()
{
    fixture.reset();
}

void tst_BackendDeviceTools::theTerminalSocketFollowsItsSetting()
{
    const unsigned short defaultPort = db::getDefaultValue(Key::TerminalServerUdpPort).toUInt();
    // Nothing has been set yet, so the one socket must be on the default port.
    QCOMPARE(BackendFixture::result(terminals().getListeningSockets()), (Sockets{{0u, defaultPort}}));

    QSignalSpy moved(terminals().getMeta(), &common::details::ITerminalAPIServiceMeta::listeningSocketsChanged);
    // Changing the other port setting must leave the socket alone. The spy counts cumulatively, so
    // zero here and one after the next save tie the signal to that save.
    BackendFixture::run(settings().setValues({{Key::ServerUdpPort, 6001}}, fixture->operatorContext(), false));
    QCOMPARE(moved.count(), 0);
    BackendFixture::run(settings().setValues({{Key::TerminalServerUdpPort, 6004}}, fixture->operatorContext(), false));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(BackendFixture::result(terminals().getListeningSockets()), (Sockets{{0u, 6004}}));
}

QTEST_GUILESS_MAIN(tst_BackendDeviceTools)
#include "tst_backend_device_tools.moc"
