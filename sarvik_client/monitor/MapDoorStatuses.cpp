#include "monitor/MapDoorStatuses.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorStatus.h"

#include <QSet>

namespace sarvik::client::mapdoorstatuses {

namespace {

void applyOne(EntityManager& store, const common::DoorStatusData& entry)
{
    const auto door = store.getById<db::Door>(entry.door_->getId(), Current);
    if (!door)
        return;
    if (const auto status = door->getCurrentStatus()) {
        status->importFieldsFrom(*entry.doorStatus_->cloneConcrete(), false);
    } else {
        // A door's first status: kept, so that its later changes are known by their status id.
        const auto first = entry.doorStatus_->cloneConcrete();
        store.add(int(db::EntityType::DoorStatus), first);
        door->setOrReplaceCurrentStatus(first);
    }
    door->clearDoorProfiles();
    for (const auto& link : entry.doorProfileRelations_) {
        const auto profile = store.getById<db::DoorProfile>(link.firstId, Current);
        const auto relation = std::dynamic_pointer_cast<db::DoorProfileDoorRelation>(link.relation);
        if (profile)
            door->addDoorProfile(
                profile, relation ? std::static_pointer_cast<db::DoorProfileDoorRelation>(relation->clone()) : nullptr);
    }
    door->setLastSetDoorProfile(entry.lastSetDoorProfileId_);
}

} // namespace

QList<int> doorsOfStatuses(EntityManager& store, const QList<int>& statusIds, const QList<int>& fallbackDoorIds)
{
    const QSet<int> wanted(statusIds.begin(), statusIds.end());
    QList<int> doors;
    QSet<int> known;
    for (const auto& door : store.getAll<db::Door>(Current)) {
        const auto status = door->getCurrentStatus();
        if (status && wanted.contains(status->getId())) {
            doors << door->getId();
            known << status->getId();
        }
    }
    return known.size() == wanted.size() ? doors : fallbackDoorIds;
}

QMap<int, std::shared_ptr<db::DoorStatus>> apply(EntityManager& store, const QList<common::DoorStatusData>& list)
{
    QMap<int, std::shared_ptr<db::DoorStatus>> statuses;
    for (const auto& entry : list) {
        if (!entry.door_ || !entry.doorStatus_)
            continue;
        statuses.insert(entry.door_->getId(), entry.doorStatus_);
        applyOne(store, entry);
    }
    return statuses;
}

} // namespace sarvik::client::mapdoorstatuses
