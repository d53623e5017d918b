/*
 * Turns stored events into simulated snapshots and clips. Each event becomes its own job for the
 * device writer, which looks up the cameras to record, adds a finished snapshot and an unfinished
 * clip for each of them in one transaction, and after the commit schedules a second job that ends
 * the clip. Injected failures are shared state behind a mutex and are consulted while recording,
 * so a clip's outcome is settled when it starts and not when it ends.
 */
#include "sarvik/backend/monitoring/private/SimulatedRecordingCameras.h"

#include "sarvik/backend/monitoring/private/EventRecordingStore.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/simulator/SimulatedCameraFrames.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/RecordingRule.h"

namespace sarvik::backend {

namespace {

using db::HandleType;

// Both accepts every direction; otherwise the direction has to match, so a rule for Inside skips a
// camera that faces Outside.
bool onSide(db::RecordingRuleCameraSide side, db::DoorCameraRelationDirection direction)
{
    if (side == db::RecordingRuleCameraSide::Both)
        return true;
    return side == db::RecordingRuleCameraSide::Inside ? direction == db::DoorCameraRelationDirection::Inside
                                                       : direction == db::DoorCameraRelationDirection::Outside;
}

} // namespace

QString SimulatedRecordingCameras::fileNameOf(const QString& camera, int eventId, const QDateTime& time,
                                              const char* suffix)
{
    QString safe;
    // Everything but letters and digits becomes an underscore: "Gate 1/A" with event 42 starts as
    // "Gate_1_A_42_". A percent sign is replaced too, so the name cannot be taken for a
    // placeholder by the later arg calls.
    for (const QChar c : camera)
        safe += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return QStringLiteral("%1_%2_%3.%4")
        .arg(safe)
        .arg(eventId)
        .arg(time.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")), QLatin1String(suffix));
}

SimulatedRecordingCameras::SimulatedRecordingCameras(std::shared_ptr<StoreEntityService> store,
                                                     std::shared_ptr<DeviceWriter> writer,
                                                     std::shared_ptr<SimulatedCameraFrames> frames,
                                                     std::shared_ptr<EventRecordingStore> recordings)
    : _store(std::move(store)), _writer(std::move(writer)), _frames(std::move(frames)),
      _recordings(std::move(recordings))
{
}

void SimulatedRecordingCameras::eventsStored(const QList<int>& eventIds)
{
    for (const int eventId : eventIds) {
        // A job per event, so that one event's recordings can be stored or held back without
        // affecting those of the others.
        const auto record = [this, eventId] { recordEvent(eventId); };
        _writer->storeEach(QStringLiteral("cameras' recording of the event %1").arg(eventId), record);
    }
}

void SimulatedRecordingCameras::recordEvent(int eventId)
{
    const auto event = std::dynamic_pointer_cast<db::Event>(
        _store->getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current));
    // Read again when the job runs, as the event may be gone by then.
    if (!event || !event->getDoorId())
        return;
    QList<QPair<std::shared_ptr<db::Recording>, bool>> clips;
    Transaction transaction(_store->transactions());
    for (const Camera& camera : recordingCameras(*event->getDoorId()))
        clips << qMakePair(record(event->getId(), event->getTime(), camera), failuresOf(camera.id).clip);
    // The clips are scheduled only after this, since finishLater needs their stored ids and must
    // not end a clip that was never committed.
    transaction.commit();
    // Their ids are the stored ones once committed.
    for (const auto& [clip, failed] : clips)
        finishLater(clip->getId(), failed);
}

QList<SimulatedRecordingCameras::Camera> SimulatedRecordingCameras::recordingCameras(int doorId) const
{
    const auto rules = _store
                           ->getRelationsOf(HandleType::RecordingRuleDoorsRelation_RecordingRulesHandle, {doorId},
                                            common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                           .value(doorId);
    if (rules.isEmpty())
        return {};
    const auto cameras = _store
                             ->getRelationsOf(HandleType::DoorCameraRelation_CamerasHandle, {doorId},
                                              common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                             .value(doorId);
    QList<Camera> out;
    for (const auto& [entity, relation] : cameras) {
        const auto camera = std::dynamic_pointer_cast<db::Camera>(entity);
        const auto side = std::dynamic_pointer_cast<db::DoorCameraRelation>(relation);
        if (!camera)
            continue;
        // One matching rule is enough, and a camera that several rules match is still listed once
        // for its link. A link that carries no direction passes for any recording rule.
        const bool named = std::any_of(rules.begin(), rules.end(), [&side](const auto& rule) {
            const auto recordingRule = std::dynamic_pointer_cast<db::RecordingRule>(rule.first);
            return recordingRule && (!side || onSide(recordingRule->getCameraSide(), side->getDirection()));
        });
        if (named)
            out << Camera{camera->getId(), camera->getName()};
    }
    return out;
}

std::shared_ptr<db::Recording> SimulatedRecordingCameras::record(int eventId, const QDateTime& time,
                                                                 const Camera& camera)
{
    // A failed snapshot is still stored, in state Failed with an empty picture and no size set, so
    // the failure shows up as a recording.
    const Failures failures = failuresOf(camera.id);
    auto snapshot = std::static_pointer_cast<db::Recording>(_store->create(db::EntityType::Recording));
    snapshot->setEventId(eventId);
    snapshot->setIsVideo(false);
    snapshot->setCameraId(camera.id);
    snapshot->setFileName(fileNameOf(camera.name, eventId, time, "jpg"));
    QByteArray picture;
    if (failures.snapshot) {
        snapshot->setState(db::RecordingState::Failed);
    } else {
        picture = _frames->frame(camera.id).second;
        snapshot->setState(db::RecordingState::Available);
        snapshot->setSize(picture.size());
    }
    _recordings->add(snapshot, picture);

    auto clip = std::static_pointer_cast<db::Recording>(_store->create(db::EntityType::Recording));
    clip->setEventId(eventId);
    clip->setIsVideo(true);
    clip->setCameraId(camera.id);
    clip->setFileName(fileNameOf(camera.name, eventId, time, "mp4"));
    // The clip has no content or size yet; finishClip supplies the outcome later. Only the clip is
    // returned, because the snapshot needs no further step.
    clip->setState(db::RecordingState::InProgress);
    _recordings->add(clip);
    return clip;
}

void SimulatedRecordingCameras::finishLater(int clipId, bool failed)
{
    // Weak pointers keep a waiting clip from holding the store or the writer alive. If either is
    // gone when the time is up, nothing is done and the clip is not finished.
    const std::weak_ptr<EventRecordingStore> recordings = _recordings;
    const auto finish = [recordings, clipId, failed] {
        // The size is 10 * 262144 = 2621440 bytes, and it is passed for a failed clip as well.
        if (const auto store = recordings.lock())
            store->finishClip(clipId, failed, ClipSeconds, ClipSeconds * ClipBytesPerSecond);
    };
    // The delay is in milliseconds, here 10000. Finishing goes through storeEach again, like the
    // recording itself.
    _writer->later(qint64(ClipSeconds) * 1000, [writer = std::weak_ptr<DeviceWriter>(_writer), clipId, finish] {
        if (const auto alive = writer.lock())
            alive->storeEach(QStringLiteral("end of the clip %1").arg(clipId), finish);
    });
}

// Replaces both flags of the camera at once. Clips already in progress keep the outcome they
// started with.
void SimulatedRecordingCameras::setFailures(int cameraId, Failures failures)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _failures.insert(cameraId, failures);
}

SimulatedRecordingCameras::Failures SimulatedRecordingCameras::failuresOf(int cameraId) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A camera without an entry gets a default Failures, with both flags false.
    return _failures.value(cameraId);
}

void SimulatedRecordingCameras::deleteClipOnServer(int recordingId)
{
    _recordings->markDeletedOnServer(recordingId);
}

// A pseudo-random sequence seeded by the recording id alone, so a shorter clip is a prefix of a
// longer one with the same id. The unsigned arithmetic wraps at 32 bits by definition, which keeps
// the bytes equal on every platform.
QByteArray SimulatedRecordingCameras::clipContent(int recordingId, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(recordingId) * 2654435761u + 1u;
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, as the low bits of such a generator repeat quickly. For recording 0
        // the state goes from 1 to 1015568748, whose top byte is 60.
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

} // namespace sarvik::backend
