#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QSslError>
#include <QStringList>

#include <optional>

class QNetworkReply;

namespace sarvik::common {
enum class ConnectionMode : int;
}

namespace sarvik::client::core {

// Which certificate errors of a clip download a connection mode lets pass.
// Each error is logged. When the mode allows every one of them, they are let
// pass, each logged with the certificate's SHA-256 and kept on the reply
// (notes) for the download to report; otherwise none is and the reply fails.
// Https, None and no connection let nothing pass.
class PORVANE_CLIENT_CORE_EXPORT DownloadSslPolicy
{
public:
    // The reply property holding the notes of the errors let pass (QStringList).
    static const char* const NotesProperty;

    static QList<QSslError::SslError> ignorable(std::optional<common::ConnectionMode> mode);
    // Ignores on the reply what the mode allows; returns what was ignored.
    static QList<QSslError> apply(QNetworkReply* reply, const QList<QSslError>& errors,
                                  std::optional<common::ConnectionMode> mode);
    static QStringList notes(const QNetworkReply* reply);
    // The certificate's SHA-256 as colon-separated hex; "-" without one.
    static QString fingerprint(const QSslError& error);
};

} // namespace sarvik::client::core
