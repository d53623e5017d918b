/*
 * Picks one base address for clips from three candidates, tried in a fixed order, and builds the
 * clip addresses from it. current gathers the live connection, the setting and the in-process
 * server's address and hands them to choose, which decides from its arguments alone. The result
 * has either a valid base or a reason text, and the token flag is set only when the connected
 * server is chosen.
 */
#include "recordings/RecordingEndpoint.h"

#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/LocalRecordingsServer.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QCoreApplication>
#include <QSettings>

namespace sarvik::client::core {

namespace {
const char* const EndpointContext = "sarvik::client::core::AbstractEventListPage";
}

const QString RecordingEndpoint::SettingKey = QStringLiteral("RecordingsServerUrl");

RecordingEndpoint RecordingEndpoint::choose(const std::optional<common::DatabaseNode>& connection,
                                            const QString& recordingsServerUrl, const QUrl& inProcessServer)
{
    RecordingEndpoint endpoint;
    if (connection && connection->type_ == common::DatabaseType::Server) {
        const bool plain = connection->connectionMode_ == common::ConnectionMode::Http;
        endpoint.base.setScheme(plain ? QStringLiteral("http") : QStringLiteral("https"));
        endpoint.base.setHost(connection->path_);
        endpoint.base.setPort(connection->port_);
        endpoint.token = !plain;
        if (endpoint.base.isValid() && !endpoint.base.host().isEmpty())
            return endpoint;
        // Drops the half-built base together with the token flag, so that the settings address
        // tried next cannot inherit the permission to receive the token.
        endpoint = {};
    }
    const QUrl configured(recordingsServerUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = configured.scheme().toLower();
    if (configured.isValid() && !configured.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        // Query, fragment and user info would otherwise be carried into the clip addresses. A path
        // of "/clips/" becomes "/clips", so recording 7 ends up at "/clips/recordings/7".
        endpoint.base = configured.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo
                                            | QUrl::StripTrailingSlash);
        return endpoint;
    }
    // The in-process server is taken only when the setting is blank: a setting that is filled in
    // but invalid falls through to the reason below instead of being silently replaced.
    const bool inProcess = !connection || connection->type_ != common::DatabaseType::Server;
    if (inProcess && recordingsServerUrl.trimmed().isEmpty() && inProcessServer.isValid()
        && !inProcessServer.host().isEmpty()) {
        endpoint.base = inProcessServer.adjusted(QUrl::StripTrailingSlash);
        return endpoint;
    }
    endpoint.reason = recordingsServerUrl.trimmed().isEmpty()
        ? QCoreApplication::translate(EndpointContext, "No recordings server is set (%1).").arg(SettingKey)
        : QCoreApplication::translate(EndpointContext, "The recordings server's address is not valid (%1).")
              .arg(SettingKey);
    return endpoint;
}

RecordingEndpoint RecordingEndpoint::current()
{
    const auto& settings = common::DatabaseHelper::settings;
    return choose(common::DatabaseHelper::getCurrentDatabaseConnection(),
                  settings ? settings->value(SettingKey).toString() : QString(),
                  common::LocalRecordingsServer::address());
}

bool RecordingEndpoint::sendsTokenTo(const QUrl& url) const
{
    // Ports are compared as written: a url without one gives -1, which does not equal a base port
    // of 443. Addresses from clipUrl copy the base and so match.
    return token && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && url.port() == base.port();
}

QUrl RecordingEndpoint::clipUrl(int recordingId) const
{
    if (!isAvailable())
        return {};
    QUrl url = base;
    url.setPath(url.path() + QStringLiteral("/recordings/") + QString::number(recordingId));
    return url;
}

} // namespace sarvik::client::core
