#include "sarvik/backend/devices/ControllerDatasheetReader.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"

namespace sarvik::backend {

using db::EntityType;
using db::HandleType;
using db::RelationType;

ControllerDatasheetReader::ControllerDatasheetReader(StoreEntityService& store) : _store(store) {}

std::shared_ptr<common::DataSet> ControllerDatasheetReader::read(int acuId) const
{
    auto data = std::make_shared<common::DataSet>();
    // A removed controller still opens, so that the sheet can say so.
    const auto acu = _store.getById(EntityType::ACU, acuId, common::EntityQueryMethod::All);
    if (!acu)
        return data;
    data->addEntities(common::DataSet::EntitySet{_store.cloneEntity(acu)});

    const QList<int> controller{acuId};
    const auto follow = [this, &data](HandleType handle, const QList<int>& owners, EntityType farType) {
        const QList<int> far = addCurrentLinks(_store, *data, handle, owners);
        addCurrentEntities(_store, *data, farType, far);
        return far;
    };
    follow(HandleType::ACUCurrentStatusRelation_CurrentStatusHandle, controller, EntityType::ACUStatus);
    follow(HandleType::EvacuationAreaACUsRelation_EvacuationAreaHandle, controller, EntityType::EvacuationArea);
    const QList<int> supplies =
        follow(HandleType::ACUPowerSupplyRelation_PowerSupplyHandle, controller, EntityType::PowerSupplyUnit);
    follow(HandleType::PowerSupplyBatteryTestRelation_BatteryTestsHandle, supplies, EntityType::BatteryTest);
    const QList<int> readers = follow(HandleType::ReaderACURelation_ReadersHandle, controller, EntityType::Reader);
    const QList<int> doors = follow(HandleType::DoorReaderRelation_DoorHandle, readers, EntityType::Door);
    // A door's other readers may sit on another controller: its direction counts them all.
    QList<int> doorReaders = addCurrentLinks(_store, *data, HandleType::DoorReaderRelation_ReadersHandle, doors);
    for (const int reader : readers)
        doorReaders.removeAll(reader);
    addCurrentEntities(_store, *data, EntityType::Reader, doorReaders);
    follow(HandleType::DoorProfileDoorRelation_DoorProfilesHandle, doors, EntityType::DoorProfile);

    // Links to entities removed meanwhile would make the set unloadable.
    BulkDataReader::dropDanglingRelations(
        *data,
        {RelationType::ACUCurrentStatusRelation, RelationType::EvacuationAreaACUsRelation,
         RelationType::ACUPowerSupplyRelation, RelationType::PowerSupplyBatteryTestRelation,
         RelationType::ReaderACURelation, RelationType::DoorReaderRelation, RelationType::DoorProfileDoorRelation});
    return data;
}

} // namespace sarvik::backend
