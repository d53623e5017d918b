#pragma once

#include "porvane_client_core_export.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace sarvik::common {
struct DatabaseNode;
}

namespace sarvik::client::core {

// Where the clips of recordings are fetched from: the server the client is
// connected to, or else the recordings server named in the settings, or else
// the one the in-process backend serves. The
// operator's token goes only to the connected server and only over https,
// so that a mistyped or hostile address never receives it.
class PORVANE_CLIENT_CORE_EXPORT RecordingEndpoint
{
public:
    // The application settings key of the recordings server's address.
    static const QString SettingKey;

    // From the current connection and the setting's value; on a database
    // connection without the setting, the in-process backend's own
    // recordings server when it serves one.
    static RecordingEndpoint choose(const std::optional<common::DatabaseNode>& connection,
                                    const QString& recordingsServerUrl, const QUrl& inProcessServer = {});
    // From DatabaseHelper's current connection and settings and the
    // in-process backend's recordings server (LocalRecordingsServer).
    static RecordingEndpoint current();

    bool isAvailable() const { return base.isValid(); }
    // Why clips cannot be fetched; empty while they can.
    const QString& unavailableReason() const { return reason; }
    // ".../recordings/<id>"; invalid while unavailable.
    QUrl clipUrl(int recordingId) const;
    bool sendsToken() const { return token; }
    // Whether the token may go with a request to the url: https to this
    // endpoint's own host and port, and only when it takes tokens.
    bool sendsTokenTo(const QUrl& url) const;

private:
    QUrl base;
    bool token = false;
    QString reason;
};

} // namespace sarvik::client::core
