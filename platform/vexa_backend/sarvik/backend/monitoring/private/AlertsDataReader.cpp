/*
 * Collects the requested events and the records around them into one answer for the alerts
 * manager. The filtered events come first, because the ids they carry decide which controllers,
 * doors, terminals and users are fetched, and the door and terminal ids then lead to the linked
 * records. Entities enter the answer as clones that are also indexed by type and id, and the event
 * rows take their names from that index, so the rows are built last. The answer and the index are
 * members that are never cleared, so a second read on the same object would add to the first one's
 * result.
 */
#include "sarvik/backend/monitoring/private/AlertsDataReader.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QSet>

namespace sarvik::backend {

using common::EntityQueryMethod;
using db::EntityType;
using db::HandleType;

namespace {

// The getter is passed as a member pointer so that one loop serves controllers, doors, terminals
// and users. Events without the id are skipped and repeats collapse: door ids 7, none, 7, 3 give 7
// and 3, in no fixed order.
QList<int> idsOf(const QList<std::shared_ptr<db::Event>>& events, std::optional<int> (db::Event::*id)() const)
{
    QSet<int> ids;
    for (const auto& event : events) {
        if (const auto value = ((*event).*id)())
            ids << *value;
    }
    return ids.values();
}

// Gives no name for a null entity or one of another type, so a lookup result can be passed in
// unchecked.
template <typename T>
std::optional<QString> nameOf(const std::shared_ptr<db::Entity>& entity)
{
    const auto typed = std::dynamic_pointer_cast<T>(entity);
    if (!typed)
        return std::nullopt;
    // The branch not taken is discarded at compile time, so each type needs only the getter used
    // for it.
    if constexpr (std::is_same_v<T, db::User>)
        return typed->getDisplayName();
    else
        return typed->getName();
}

} // namespace

AlertsDataReader::AlertsDataReader(StoreEntityService& store) : _store(store)
{
    _data.dataSet_ = std::make_shared<common::DataSet>();
}

common::AlertsManagerData AlertsDataReader::read(const Request& request)
{
    const auto found = events(request);
    addEntities({found.begin(), found.end()});
    const QList<int> doorIds = idsOf(found, &db::Event::getDoorId);
    const QList<int> terminalIds = idsOf(found, &db::Event::getTerminalId);
    addEntities(_store.getManyById(EntityType::ACU, idsOf(found, &db::Event::getAcuId), EntityQueryMethod::All));
    addEntities(_store.getManyById(EntityType::Door, doorIds, EntityQueryMethod::All));
    addEntities(_store.getManyById(EntityType::WorktimeTerminal, terminalIds, EntityQueryMethod::All));
    addEntities(_store.getManyById(EntityType::User, idsOf(found, &db::Event::getUserId), EntityQueryMethod::All));
    // This call also puts the statuses into the index, which the loop below needs to find them by
    // id.
    const auto statuses = addLinked(HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, doorIds);
    addLinked(HandleType::DoorCameraRelation_CamerasHandle, doorIds);
    addLinked(HandleType::MapDoorRelation_MapHandle, doorIds);
    addLinked(HandleType::ZoneDoorRelation_ZonesHandle, doorIds);
    addLinked(HandleType::WorktimeTerminalCameraRelation_CameraHandle, terminalIds);
    for (auto it = statuses.begin(); it != statuses.end(); ++it) {
        // A door has a key here only when at least one status was linked to it, so the list is not
        // empty and its first id is taken.
        if (const auto status = served(EntityType::DoorStatus, it.value().value(0)))
            _data.doorStatuses_.insert(it.key(), std::static_pointer_cast<db::DoorStatus>(status->clone()));
    }
    for (const auto& event : found)
        _data.events_ << projectionOf(*event);
    return _data;
}

QList<std::shared_ptr<db::Event>> AlertsDataReader::events(const Request& request)
{
    QSet<int> doors;
    if (request.monitorProfileId) {
        // Checked before the doors are read, so that a missing profile is reported as an error
        // while an existing profile without doors simply yields no events.
        if (!_store.getById(EntityType::MonitorProfile, *request.monitorProfileId, EntityQueryMethod::Current))
            throw common::APIException(common::APIException::ResourceNotAvailable,
                                       QStringLiteral("The monitor profile no longer exists."));
        for (const auto& pair :
             _store
                 .getRelationsOf(HandleType::DoorsMonitorRelation_DoorsHandle, {*request.monitorProfileId},
                                 common::RelationQueryMethod::Current, EntityQueryMethod::Current)
                 .value(*request.monitorProfileId)) {
            if (pair.first)
                doors << pair.first->getId();
        }
    }
    QList<std::shared_ptr<db::Event>> found;
    for (const auto& entity : _store.getManyById(EntityType::Event, request.eventIds, EntityQueryMethod::All)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        // With a start time of 10:00 an event at 09:59 is dropped and one at exactly 10:00 stays;
        // an event without a valid time is not dropped for its time. With a profile, an event that
        // names no door never passes, since it cannot belong to one of the profile's doors.
        const bool wanted = (!request.alertsOnly || event->getIsAlert())
            && !(request.from.isValid() && event->getTime().isValid() && event->getTime() < request.from)
            && (!request.monitorProfileId || (event->getDoorId() && doors.contains(*event->getDoorId())));
        if (wanted)
            found << event;
    }
    // Ascending ids give the event rows a fixed order, whatever order the store returned them in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return found;
}

// The first clone of a type and id wins, also across calls: a camera linked to both a door and a
// terminal is cloned once, and later arrivals are ignored. The store's own objects never go into
// the data set.
void AlertsDataReader::addEntities(const QList<EntityPtr>& entities)
{
    common::DataSet::EntitySet clones;
    for (const auto& entity : entities) {
        auto& byId = _served[int(entity->getType())];
        if (byId.contains(entity->getId()))
            continue;
        const auto clone = entity->clone();
        byId.insert(entity->getId(), clone);
        clones << clone;
    }
    if (!clones.isEmpty())
        _data.dataSet_->addEntities(clones);
}

// The relation is looked up by its handle to learn its type and which side the owners are on. An
// unknown handle or an empty owner list returns early, without asking the store.
QHash<int, QList<int>> AlertsDataReader::addLinked(HandleType handle, const QList<int>& ownerIds)
{
    QHash<int, QList<int>> linked;
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByHandle(int(handle));
    if (!relation || ownerIds.isEmpty())
        return linked;
    // The keys of a record go in the relation's own order, not in the order of the query. For
    // owner 7 linked to entity 3 the keys are (7, 3) when the handle is the relation's first one,
    // otherwise (3, 7).
    const bool ownersFirst = relation->handle1() == int(handle);
    const auto type = db::RelationType(relation->getTypeId());
    const auto found =
        _store.getRelationsOf(handle, ownerIds, common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    QSet<common::RelationWithKeys> records;
    QList<EntityPtr> entities;
    for (auto it = found.begin(); it != found.end(); ++it) {
        for (const auto& pair : it.value()) {
            if (!pair.first)
                continue;
            entities << pair.first;
            linked[it.key()] << pair.first->getId();
            // A link that comes without a relation object gets a new one of the same type, so that
            // its two keys can still be sent.
            const auto record = pair.second ? pair.second : db::createRelation(type);
            records << (ownersFirst ? common::RelationWithKeys(record, it.key(), pair.first->getId())
                                    : common::RelationWithKeys(record, pair.first->getId(), it.key()));
        }
    }
    addEntities(entities);
    _data.dataSet_->addRelations(records);
    return linked;
}

// Looks only in the index and never in the store. A missing id, type or entity gives null, which
// the callers treat as nothing to show.
AlertsDataReader::EntityPtr AlertsDataReader::served(EntityType type, const std::optional<int>& id) const
{
    return id ? _served.value(int(type)).value(*id) : nullptr;
}

// Ids are copied straight from the event while names depend on the index, so a row can carry a
// door id with no door name when the store returned no such door.
common::EventProjection AlertsDataReader::projectionOf(const db::Event& event) const
{
    common::EventProjection row;
    row.eventId = event.getId();
    row.eventCode = int(event.getCode());
    row.description = db::getDescription(event.getCode());
    row.time = event.getTime();
    row.secondTime = event.getReceivedTime();
    row.isAlert = event.getIsAlert();
    row.isControllerEvent = event.getDeviceType() == db::EventDeviceType::Controller;
    row.controllerId = event.getAcuId();
    row.controllerName = nameOf<db::ACU>(served(EntityType::ACU, event.getAcuId()));
    row.doorId = event.getDoorId();
    row.doorName = nameOf<db::Door>(served(EntityType::Door, event.getDoorId()));
    row.terminalId = event.getTerminalId();
    row.terminalName = nameOf<db::WorktimeTerminal>(served(EntityType::WorktimeTerminal, event.getTerminalId()));
    row.userId = event.getUserId();
    row.displayName = nameOf<db::User>(served(EntityType::User, event.getUserId()));
    row.cardNumber = event.getCardNumber();
    return row;
}

} // namespace sarvik::backend
