#include "sarvik/backend/devices/PlateReadRecorder.h"

#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Truck_LPRChannel.h"
#include "sarvik/db/Truck_Truck.h"

#include <QRegularExpression>

namespace sarvik::backend {

using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// As the client writes plates: upper case, without blanks and dashes.
QString standardPlate(const QString& plate)
{
    QString standard = plate.toUpper();
    standard.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    return standard;
}

QList<int> secondsOf(StoreEntityService& store, RelationType type, const QList<int>& firstIds)
{
    QList<int> ids;
    for (const auto& record : BulkDataReader::relationsOf(store, type, firstIds, EntityQueryMethod::Current))
        ids << record.secondId;
    return ids;
}

} // namespace

PlateReadRecorder::PlateReadRecorder(StoreEntityService& store) : _store(store) {}

std::shared_ptr<db::Truck_Truck> PlateReadRecorder::vehicleOf(const QString& plate) const
{
    const QString wanted = standardPlate(plate);
    for (const auto& entity : _store.getAll(EntityType::Truck_Truck, EntityQueryMethod::Current)) {
        const auto truck = std::static_pointer_cast<db::Truck_Truck>(entity);
        if (standardPlate(truck->getLicensePlate()) == wanted)
            return truck;
    }
    return nullptr;
}

QList<int> PlateReadRecorder::record(const PlateReaderGateway::PlateRead& read)
{
    std::shared_ptr<db::Truck_LPRChannel> channel;
    const QList<int> channelIds = secondsOf(_store, RelationType::Truck_LPRChannelsRelation, {read.recognizerId});
    for (const auto& entity :
         _store.getManyById(EntityType::Truck_LPRChannel, channelIds, EntityQueryMethod::Current)) {
        const auto candidate = std::static_pointer_cast<db::Truck_LPRChannel>(entity);
        if (candidate->getChannel() == read.channel)
            channel = candidate;
    }
    if (!channel)
        return {};
    const QList<int> readers = secondsOf(_store, RelationType::Truck_LPRChannelReadersRelation, {channel->getId()});
    if (readers.isEmpty())
        return {};
    const auto doorOf = advanced::currentLinks(_store, RelationType::DoorReaderRelation).bySecond;
    const auto controllerOf = advanced::currentLinks(_store, RelationType::ReaderACURelation).byFirst;
    // A container channel reads a container's code; only a plate names a vehicle.
    const auto role = channel->getRole();
    const bool container = role == db::Truck_LPRChannelRole::Container1 || role == db::Truck_LPRChannelRole::Container2;
    const auto vehicle = container ? nullptr : vehicleOf(read.plate);
    QList<std::shared_ptr<db::Event>> events;
    for (const int reader : readers) {
        auto event = std::static_pointer_cast<db::Event>(_store.create(EntityType::Event));
        event->setCode(vehicle ? db::EventCode::AccessGranted : db::EventCode::UnknownCard);
        event->setDeviceType(db::EventDeviceType::LicencePlateRecognizer);
        event->setIsAlert(false);
        event->setReaderId(reader);
        if (doorOf.contains(reader))
            event->setDoorId(doorOf.value(reader));
        if (controllerOf.contains(reader))
            event->setAcuId(controllerOf.value(reader));
        if (role == db::Truck_LPRChannelRole::Container1)
            event->setRecognizedContainer1(read.plate);
        else if (role == db::Truck_LPRChannelRole::Container2)
            event->setRecognizedContainer2(read.plate);
        else
            event->setRecognizedPlate(read.plate);
        if (vehicle) {
            event->setTruckId(vehicle->getId());
            event->setVehiclePlate(vehicle->getLicensePlate());
        }
        event->setTime(read.time);
        event->setReceivedTime(_store.now());
        events << event;
    }
    auto set = std::make_shared<common::DataSet>();
    for (const auto& event : events)
        set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
    _store.persistDataSet(set);
    QList<int> ids;
    for (const auto& event : events)
        ids << event->getId();
    return ids;
}

} // namespace sarvik::backend
