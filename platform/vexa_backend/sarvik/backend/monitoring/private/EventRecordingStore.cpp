/*
 * Keeps recordings and the summary their event carries in step. Adding a recording or finishing a
 * clip writes the row and then rebuilds the event's states and lists from the stored rows, inside
 * one transaction. Reads go to the store each time and hand out clones, so changing a returned
 * recording has no effect until it is persisted. The picture lookups answer every refusal with the
 * same exception.
 */
#include "sarvik/backend/monitoring/private/EventRecordingStore.h"

#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/EventRecordingsState.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/RecordingInfo.h"
#include "sarvik/db/RecordingInfoArray.h"

#include <QSqlDriver>
#include <QUuid>

#include <algorithm>

namespace sarvik::backend {

namespace {

// Maps one recording to a single state flag, chosen by its kind and state, so that
// updateEventState can OR the flags of several recordings together. A state outside the three
// cases gives 0 and adds nothing.
int stateBit(const db::Recording& recording)
{
    const bool video = recording.getIsVideo();
    switch (recording.getState()) {
    case db::RecordingState::InProgress:
        return int(video ? db::EventRecordingsState::VideoInProgress : db::EventRecordingsState::SnapshotInProgress);
    case db::RecordingState::Available:
        return int(video ? db::EventRecordingsState::VideoAvailable : db::EventRecordingsState::SnapshotAvailable);
    case db::RecordingState::Failed:
        return int(video ? db::EventRecordingsState::VideoFailed : db::EventRecordingsState::SnapshotFailed);
    }
    return 0;
}

common::APIException unavailable()
{
    return common::APIException(common::APIException::ResourceNotAvailable, QStringLiteral("No such snapshot."));
}

} // namespace

EventRecordingStore::EventRecordingStore(std::shared_ptr<StoreEntityService> store,
                                         std::shared_ptr<StoredFileStore> files)
    : _store(std::move(store)), _files(std::move(files))
{
}

// Works in two steps: a query on the event column finds the ids, then the store loads the entities
// for them. Events without recordings get no entry in the hash, so callers should use value() or
// check first.
QHash<int, QList<EventRecordingStore::RecordingPtr>> EventRecordingStore::ofEvents(const QList<int>& eventIds) const
{
    QHash<int, QList<RecordingPtr>> out;
    // An IN list needs at least one value, so no ids means no query.
    if (eventIds.isEmpty())
        return out;
    const auto& mapping = _store->mapping();
    const auto* recordings = mapping.entityClass(int(db::EntityType::Recording));
    const QSqlDatabase db = _store->connections().database();
    const auto name = [&](const QString& plain) { return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName); };
    const QString eventColumn =
        name(recordings->table->columns.at(mapping.fieldSlot(*recordings, db::Recording::EventId)->column).name);
    QSqlQuery query =
        SqlRunner::run(db,
                       QStringLiteral("SELECT id FROM %1 WHERE %2 IN (%3) ORDER BY id")
                           .arg(name(recordings->table->name), eventColumn, SqlRunner::placeholders(eventIds.size())),
                       SqlRunner::intValues(eventIds));
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    auto found = _store->getManyById(db::EntityType::Recording, ids, common::EntityQueryMethod::Current);
    // The lists rely on this sort for their oldest-first order, whatever order getManyById
    // returns; the query's ORDER BY covers only the ids.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    for (const auto& entity : found) {
        auto recording = std::static_pointer_cast<db::Recording>(entity->clone());
        out[recording->getEventId()] << recording;
    }
    return out;
}

QSet<int> EventRecordingStore::deletedClips(const QHash<int, QList<RecordingPtr>>& recordings)
{
    QSet<int> deleted;
    for (const auto& list : recordings) {
        for (const auto& recording : list) {
            if (recording->getIsVideo() && recording->getDeletedOnServer())
                deleted.insert(recording->getId());
        }
    }
    return deleted;
}

// The picture is stored first because the row refers to it by id, as text without braces, which
// picture() later parses back. File, row and event summary share the transaction. An empty picture
// leaves the recording's content as the caller set it.
int EventRecordingStore::add(const RecordingPtr& recording, const QByteArray& picture)
{
    Transaction transaction(_store->transactions());
    if (!picture.isEmpty())
        recording->setContent(_files->add(picture).toString(QUuid::WithoutBraces));
    _store->persist(db::EntityType::Recording, recording);
    // Must follow persist: the summary is rebuilt from the stored rows, so an earlier call would
    // miss this recording.
    updateEventState(recording->getEventId());
    transaction.commit();
    return recording->getId();
}

void EventRecordingStore::finishClip(int recordingId, bool failed, int lengthSeconds, int size)
{
    Transaction transaction(_store->transactions());
    const auto clip = recording(recordingId);
    // An unknown id ends here before anything is written, so there is nothing to commit.
    if (!clip)
        return;
    clip->setState(failed ? db::RecordingState::Failed : db::RecordingState::Available);
    // A failed clip keeps the length and size it had; the arguments are ignored.
    if (!failed) {
        clip->setLength(lengthSeconds);
        clip->setSize(size);
    }
    _store->persist(db::EntityType::Recording, clip);
    updateEventState(clip->getEventId());
    transaction.commit();
}

// Does nothing for an unknown id or a snapshot. The event is not rebuilt, because the summary made
// in updateEventState carries no deleted flag; deletedClips reads it from the recordings instead.
void EventRecordingStore::markDeletedOnServer(int recordingId)
{
    const auto clip = recording(recordingId);
    if (!clip || !clip->getIsVideo())
        return;
    clip->setDeletedOnServer(true);
    _store->persist(db::EntityType::Recording, clip);
}

// Gives no value unless the recording exists, is a video, is available and is still on the server.
// A size of 0 is therefore different from no clip.
std::optional<int> EventRecordingStore::readyClipSize(int recordingId) const
{
    const auto clip = recording(recordingId);
    if (!clip || !clip->getIsVideo() || clip->getState() != db::RecordingState::Available || clip->getDeletedOnServer())
        return std::nullopt;
    return clip->getSize();
}

QPair<QString, QByteArray> EventRecordingStore::snapshot(int recordingId, const QList<int>& viewableCameraIds) const
{
    const auto found = recording(recordingId);
    if (!found)
        throw unavailable();
    const std::optional<int> camera = found->getCameraId();
    // A camera id of 0 or less counts as no camera. With viewable cameras 3 and 5, a snapshot from
    // camera 7 is refused, while one with camera id 0 passes on to picture().
    if (camera && *camera > 0 && !viewableCameraIds.contains(*camera))
        throw unavailable();
    return picture(*found);
}

// Shared last step of both snapshot lookups; the callers check access before it. The content must
// be the stored file's id, and a file that reads as empty is reported like a missing recording.
QPair<QString, QByteArray> EventRecordingStore::picture(const db::Recording& snapshot) const
{
    if (snapshot.getIsVideo() || snapshot.getState() != db::RecordingState::Available
        || !snapshot.getContent().has_value())
        throw unavailable();
    const QByteArray picture = _files->read(QUuid::fromString(*snapshot.getContent()));
    if (picture.isEmpty())
        throw unavailable();
    return {snapshot.getFileName(), picture};
}

// Requires a terminal id and takes no camera list, so camera permissions play no part here.
QPair<QString, QByteArray> EventRecordingStore::terminalSnapshot(int recordingId) const
{
    const auto found = recording(recordingId);
    if (!found || !found->getTerminalId())
        throw unavailable();
    return picture(*found);
}

EventRecordingStore::RecordingPtr EventRecordingStore::recording(int id) const
{
    const auto found = _store->getById(db::EntityType::Recording, id, common::EntityQueryMethod::Current);
    return found ? std::static_pointer_cast<db::Recording>(found->clone()) : nullptr;
}

// Recomputes the whole summary instead of adjusting it, so a flag such as in progress disappears
// once no recording has that state. Call it after the recording is persisted and within the same
// transaction. An event that is not current is left alone.
void EventRecordingStore::updateEventState(int eventId)
{
    const auto found = _store->getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current);
    if (!found)
        return;
    const QList<RecordingPtr> recordings = ofEvents({eventId}).value(eventId);
    QList<int> cameraIds;
    for (const auto& recording : recordings) {
        if (recording->getCameraId())
            cameraIds << *recording->getCameraId();
    }
    QHash<int, QString> cameraNames;
    // Asks for All, not Current, so names are not limited to current cameras. A camera that is not
    // found leaves the name unset in the list.
    for (const auto& camera : _store->getManyById(db::EntityType::Camera, cameraIds, common::EntityQueryMethod::All))
        cameraNames.insert(camera->getId(), std::static_pointer_cast<db::Camera>(camera)->getName());
    // A terminal's own recordings are listed apart from the door cameras'.
    int bits[2] = {0, 0};
    QList<db::RecordingInfo> listed[2];
    for (const auto& recording : recordings) {
        // Side 0 goes to the event's first state and list, side 1 to the second. A ready clip and
        // an unfinished snapshot from door cameras give bits[0] = VideoAvailable |
        // SnapshotInProgress, with bits[1] still 0.
        const int side = recording->getTerminalId() ? 1 : 0;
        bits[side] |= stateBit(*recording);
        db::RecordingInfo info;
        info.setId(recording->getId());
        info.setIsVideo(recording->getIsVideo());
        info.setState(int(recording->getState()));
        info.setCameraId(recording->getCameraId());
        if (recording->getCameraId() && cameraNames.contains(*recording->getCameraId()))
            info.setCameraName(cameraNames.value(*recording->getCameraId()));
        info.setTerminalId(recording->getTerminalId());
        info.setFileName(recording->getFileName());
        info.setLength(recording->getLength());
        info.setSize(recording->getSize());
        listed[side] << info;
    }
    const auto arrayOf = [](const QList<db::RecordingInfo>& list) {
        db::RecordingInfoArray array;
        array.setRecordings(list);
        return array;
    };
    auto event = std::static_pointer_cast<db::Event>(found->clone());
    event->setRecordingsState(db::EventRecordingsState(bits[0]));
    event->setRecordings(arrayOf(listed[0]));
    // Without terminal recordings the second state and list keep what the event already had, while
    // the first pair is written even when empty.
    if (!listed[1].isEmpty()) {
        event->setSecondRecordingsState(db::EventRecordingsState(bits[1]));
        event->setSecondRecordings(arrayOf(listed[1]));
    }
    _store->persist(db::EntityType::Event, event);
}

} // namespace sarvik::backend
