#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

namespace sarvik::db {
class RecordingInfo;
}

namespace sarvik::client::core {

// What an event row offers of its recordings (the event table's
// recordings role): only recordings of cameras the operator may view, the
// clips as menu entries, the snapshots as the viewer's arguments.
class PORVANE_CLIENT_CORE_EXPORT EventRecordingChoices
{
public:
    struct ClipEntry
    {
        int id = 0;
        QString fileName;
        QString text;
        bool enabled = false;
    };
    struct SnapshotMaps
    {
        QMap<int, QString> cameraRecordings;
        QMap<int, QString> terminalRecordings;
    };

    // No camera, a camera id of 0 or less, or one of viewableCameraIds.
    static bool isViewable(const db::RecordingInfo& recording, const QList<int>& viewableCameraIds);
    // Whether a viewable clip (clips) or snapshot (else) is among them.
    static bool hasViewable(const QVariant& recordings, bool clips, const QList<int>& viewableCameraIds);
    // One entry per viewable clip; only ready ones the server still has are
    // enabled, and none while downloads are impossible.
    static QList<ClipEntry> clipEntries(const QVariant& recordings, const QList<int>& viewableCameraIds,
                                        const QSet<int>& deletedVideos, bool downloadable);
    // The viewable snapshots by recording id; a later one of an id wins.
    static SnapshotMaps snapshotMaps(const QVariant& recordings, const QList<int>& viewableCameraIds);
    // "0.00" style megabytes of a byte count.
    static QString megabytes(qint64 bytes);
};

} // namespace sarvik::client::core
