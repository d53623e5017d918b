#include "OpenIdProviderProcess.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

const QString OpenIdProviderProcess::NotTested = QStringLiteral("Identity provider NOT TESTED: ");

namespace {
const QString Script = QStringLiteral(PORVANE_OPENID_PROVIDER_DIR "/provider.mjs");
const QString Package = QStringLiteral(PORVANE_OPENID_PROVIDER_DIR "/node_modules/oidc-provider/package.json");
constexpr int StartMs = 20000;
} // namespace

OpenIdProviderProcess::OpenIdProviderProcess(const QString& clientId, quint16 replyPort)
{
    if (!QFileInfo::exists(Package)) {
        _problem = QStringLiteral("its package is not installed in %1 (scripts/setup.sh installs it)")
                       .arg(QStringLiteral(PORVANE_OPENID_PROVIDER_DIR));
        return;
    }
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(QStringLiteral("node"), {Script, clientId, QString::number(replyPort)});
    if (!_process.waitForStarted(StartMs)) {
        _problem = QStringLiteral("node did not start: ") + _process.errorString();
        return;
    }
    // Its first line names the issuer once it serves.
    const QDeadlineTimer deadline(StartMs);
    while (!_process.canReadLine() && _process.state() == QProcess::Running && !deadline.hasExpired())
        _process.waitForReadyRead(int(deadline.remainingTime()));
    const QJsonObject started = QJsonDocument::fromJson(_process.readLine()).object();
    _issuer = started.value(QStringLiteral("issuer")).toString();
    if (_issuer.isEmpty())
        _problem = QStringLiteral("it did not start (see its output above)");
}

OpenIdProviderProcess::~OpenIdProviderProcess()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    // It ends when its input closes.
    _process.closeWriteChannel();
    if (!_process.waitForFinished(5000)) {
        _process.kill();
        _process.waitForFinished(5000);
    }
}

QString OpenIdProviderProcess::discoveryUrl() const
{
    return _issuer + QStringLiteral("/.well-known/openid-configuration");
}
