/*
 * Turns a card held to a worktime terminal into a stored event with a picture. present() checks
 * the terminal, lets holderOf() decide between granted and unknown, and fills the event at once.
 * The storing is handed to the device writer as a task that persists the event, has takePicture()
 * add the snapshot and then announces the id. The order matters, because the picture refers to the
 * event by an id that must exist first.
 */
#include "sarvik/backend/monitoring/private/SimulatedTerminalPassages.h"

#include "sarvik/backend/monitoring/private/EventRecordingStore.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/simulator/SimulatedCameraFrames.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingCameras.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::RelationQueryMethod;

SimulatedTerminalPassages::SimulatedTerminalPassages(std::shared_ptr<StoreEntityService> store,
                                                     std::shared_ptr<SimClock> clock,
                                                     std::shared_ptr<DeviceWriter> writer,
                                                     std::shared_ptr<SimulatedCameraFrames> frames,
                                                     std::shared_ptr<EventRecordingStore> recordings,
                                                     std::function<void(const QList<int>&)> announce)
    : _store(std::move(store)), _clock(std::move(clock)), _writer(std::move(writer)), _frames(std::move(frames)),
      _recordings(std::move(recordings)), _announce(std::move(announce))
{
}

std::optional<int> SimulatedTerminalPassages::holderOf(quint64 cardNumber) const
{
    // Card numbers are compared as text, so the number is written out in the same plain decimal
    // form that present() puts in the event.
    const auto card =
        _store->getOne(db::EntityType::Card,
                       common::Predicate(common::Predicate::Equal, db::Card::Number, QString::number(cardNumber)),
                       EntityQueryMethod::Current);
    if (!card)
        return std::nullopt;
    const auto statuses = _store->getRelationsOf(db::HandleType::CardStatusRelation_StatusHandle, {card->getId()},
                                                 RelationQueryMethod::Current, EntityQueryMethod::Current);
    // One current status other than Active makes the card unusable; a card with no current status
    // passes.
    for (const auto& status : statuses.value(card->getId())) {
        const auto state = std::static_pointer_cast<db::CardStatus>(status.first)->getState();
        if (state != db::CardStatusState::Active)
            return std::nullopt;
    }
    const auto owners = _store->getRelationsOf(db::HandleType::CardUserRelation_UserHandle, {card->getId()},
                                               RelationQueryMethod::Current, EntityQueryMethod::Current);
    // Inactive owners are passed over; a card with none but inactive owners counts as unknown,
    // like one with no owner.
    for (const auto& owner : owners.value(card->getId())) {
        if (std::static_pointer_cast<db::User>(owner.first)->getIsActive())
            return owner.first->getId();
    }
    return std::nullopt;
}

std::optional<SimulatedTerminalPassages::Passage> SimulatedTerminalPassages::present(int terminalId, quint64 cardNumber)
{
    const auto terminal = std::dynamic_pointer_cast<db::WorktimeTerminal>(
        _store->getById(db::EntityType::WorktimeTerminal, terminalId, EntityQueryMethod::Current));
    if (!terminal)
        return std::nullopt;
    const QDateTime now = _clock->now();
    // Decided here and not in the stored task, so a change to the card while the event waits does
    // not alter the outcome.
    const std::optional<int> holder = holderOf(cardNumber);
    auto event = std::static_pointer_cast<db::Event>(_store->create(db::EntityType::Event));
    event->setCode(holder ? db::EventCode::AccessGranted : db::EventCode::UnknownCard);
    event->setDeviceType(db::EventDeviceType::WorktimeTerminal);
    event->setTerminalId(terminalId);
    event->setCardNumber(QString::number(cardNumber));
    // A refused passage carries no user, only the card number.
    if (holder)
        event->setUserId(*holder);
    event->setTime(now);
    // Tried again from where it failed: a stored event is not stored twice.
    const auto stored = [this, event, name = terminal->getName(), eventId = std::make_shared<int>(0)] {
        // The id is held by a shared pointer, so it outlives one run of the task and copies of it.
        // The received time is set anew on each attempt, while the event's time stays that of the
        // passage: a card held at 08:00 and stored at 08:05 keeps 08:00 as its time and gets 08:05
        // as received.
        if (*eventId == 0) {
            event->setReceivedTime(_clock->now());
            _store->persist(db::EntityType::Event, event);
            *eventId = event->getId();
        }
        // Comes after the event is persisted, since the recording's link and file name both use
        // the event's id.
        takePicture(*event, name);
        if (_announce)
            _announce({*eventId});
    };
    // Each passage its own: one that waits for the store is not replaced by the next.
    _writer->storeEach(QStringLiteral("passage at the terminal %1").arg(terminalId), stored);
    // The code was fixed before the writer was asked, so it does not depend on whether the event
    // is stored yet.
    return Passage{event->getCode()};
}

void SimulatedTerminalPassages::takePicture(const db::Event& event, const QString& terminalName)
{
    const int terminalId = event.getTerminalId().value_or(0);
    auto picture = std::static_pointer_cast<db::Recording>(_store->create(db::EntityType::Recording));
    picture->setEventId(event.getId());
    picture->setIsVideo(false);
    picture->setTerminalId(terminalId);
    picture->setFileName(SimulatedRecordingCameras::fileNameOf(terminalName, event.getId(), event.getTime(), "jpg"));
    // Taken when the task runs, not when the card was held, so a passage that waited gets the
    // frame of that later moment.
    const QByteArray taken = _frames->terminalFrame(terminalId).second;
    picture->setState(db::RecordingState::Available);
    // The size comes from the very bytes handed over with the recording, so the two agree.
    picture->setSize(taken.size());
    _recordings->add(picture, taken);
}

} // namespace sarvik::backend
