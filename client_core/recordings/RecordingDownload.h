#pragma once

#include "porvane_client_core_export.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::client::core {

// One clip fetched into a file as a task. The transfer and every write run
// on the thread of the network manager; the task's body only waits on a
// worker. The bytes go to a temporary file beside the target that replaces
// it only once the reply finished well: a failed, stalled or cancelled
// download leaves no partial file and an existing file as it was.
class PORVANE_CLIENT_CORE_EXPORT RecordingDownload
{
public:
    static constexpr int DefaultStallMs = 30000;

    struct Request
    {
        QUrl url;
        QString filePath;
        // Sent as "Auth-Token", and only over https; empty: none.
        QByteArray token;
        // Without a byte for this long the download fails.
        int stallMs = DefaultStallMs;
    };

    // Not started. Fails with "Error during download"; the certificate errors
    // let pass become the task's description.
    static std::shared_ptr<qorb::common::AsyncTask> create(qorb::common::AsyncTaskService& taskService,
                                                           QNetworkAccessManager* manager, const Request& request);

    // The directory and the server's name for the file, cut to its base
    // name; empty for a name with nothing left ("", ".", "..").
    static std::optional<QString> targetPath(const QString& directory, const QString& serverFileName);
};

} // namespace sarvik::client::core
