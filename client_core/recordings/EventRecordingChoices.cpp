#include "recordings/EventRecordingChoices.h"

#include "sarvik/db/EntityFieldStore.h"
#include "sarvik/db/RecordingInfo.h"
#include "sarvik/db/RecordingInfoArray.h"

#include <QCoreApplication>

namespace sarvik::client::core {

namespace {

const char* const ChoicesContext = "sarvik::client::core::AbstractEventListPage";

QString tr(const char* text)
{
    return QCoreApplication::translate(ChoicesContext, text);
}

QList<db::RecordingInfo> recordingsOf(const QVariant& value)
{
    const auto array = std::dynamic_pointer_cast<db::RecordingInfoArray>(db::EntityFieldStore::complexOf(value));
    return array ? array->getRecordings().toList() : QList<db::RecordingInfo>();
}

QString clipText(const db::RecordingInfo& clip, bool deleted)
{
    const QString camera = clip.getCameraName().value_or(QString());
    switch (clip.getState()) {
    case 0:
        return tr("%1 (In progress)").arg(camera);
    case 2:
        return tr("%1 (Failed)").arg(camera);
    default:
        break;
    }
    const QString length = QString::number(clip.getLength().value_or(0));
    const QString size = EventRecordingChoices::megabytes(clip.getSize().value_or(0));
    return deleted ? tr("[Deleted] %1 (%2s, %3 MB)").arg(camera, length, size)
                   : tr("%1 (%2s, %3 MB)").arg(camera, length, size);
}

} // namespace

bool EventRecordingChoices::isViewable(const db::RecordingInfo& recording, const QList<int>& viewableCameraIds)
{
    const std::optional<int> camera = recording.getCameraId();
    return !camera || *camera <= 0 || viewableCameraIds.contains(*camera);
}

bool EventRecordingChoices::hasViewable(const QVariant& recordings, bool clips, const QList<int>& viewableCameraIds)
{
    for (const db::RecordingInfo& recording : recordingsOf(recordings)) {
        if (recording.getIsVideo() == clips && isViewable(recording, viewableCameraIds))
            return true;
    }
    return false;
}

QList<EventRecordingChoices::ClipEntry> EventRecordingChoices::clipEntries(const QVariant& recordings,
                                                                           const QList<int>& viewableCameraIds,
                                                                           const QSet<int>& deletedVideos,
                                                                           bool downloadable)
{
    QList<ClipEntry> entries;
    for (const db::RecordingInfo& clip : recordingsOf(recordings)) {
        if (!clip.getIsVideo() || !isViewable(clip, viewableCameraIds))
            continue;
        const bool deleted = deletedVideos.contains(clip.getId());
        const bool ready = clip.getState() == 1;
        entries << ClipEntry{clip.getId(), clip.getFileName(), clipText(clip, deleted),
                             downloadable && ready && !deleted};
    }
    return entries;
}

EventRecordingChoices::SnapshotMaps EventRecordingChoices::snapshotMaps(const QVariant& recordings,
                                                                        const QList<int>& viewableCameraIds)
{
    SnapshotMaps maps;
    for (const db::RecordingInfo& snapshot : recordingsOf(recordings)) {
        if (snapshot.getIsVideo() || !isViewable(snapshot, viewableCameraIds))
            continue;
        auto& target = snapshot.getTerminalId() ? maps.terminalRecordings : maps.cameraRecordings;
        target.insert(snapshot.getId(), snapshot.getFileName());
    }
    return maps;
}

QString EventRecordingChoices::megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 2);
}

} // namespace sarvik::client::core
