#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::db {
class Recording;
}

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// The recordings made for events: clips and snapshots in the recording
// table, a snapshot's picture among the stored files. What an event shows
// of them, its recordings state and recording list, is kept current with
// every change here.
// Nothing is cached, so workstations sharing a database agree.
class EventRecordingStore
{
public:
    using RecordingPtr = std::shared_ptr<db::Recording>;

    EventRecordingStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files);

    // The recordings of the events, by event id, oldest first.
    QHash<int, QList<RecordingPtr>> ofEvents(const QList<int>& eventIds) const;
    // Of the events' clips, those the recordings server no longer has.
    static QSet<int> deletedClips(const QHash<int, QList<RecordingPtr>>& recordings);
    // The same for the events' ids, in one look at the store.
    QSet<int> deletedClipsOf(const QList<int>& eventIds) const { return deletedClips(ofEvents(eventIds)); }

    // Stores the recording (a snapshot with its picture) and sets its
    // event's state; returns the recording's id.
    int add(const RecordingPtr& recording, const QByteArray& picture = {});
    // A clip's end: ready with its length and size, or failed.
    void finishClip(int recordingId, bool failed, int lengthSeconds, int size);
    void markDeletedOnServer(int recordingId);

    // (file name, picture) of a ready snapshot whose camera is none, or one
    // of viewableCameraIds. Throws APIException(ResourceNotAvailable) for
    // anything else, so that nobody learns which recordings exist.
    QPair<QString, QByteArray> snapshot(int recordingId, const QList<int>& viewableCameraIds) const;
    // The same for a ready snapshot a worktime terminal recorded; a camera's
    // recording is unavailable here.
    QPair<QString, QByteArray> terminalSnapshot(int recordingId) const;

private:
    RecordingPtr recording(int id) const;
    QPair<QString, QByteArray> picture(const db::Recording& snapshot) const;
    void updateEventState(int eventId);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
};

} // namespace sarvik::backend
