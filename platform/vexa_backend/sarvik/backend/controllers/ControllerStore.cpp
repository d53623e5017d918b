/*
 * Reads and writes controllers together with the records that hang on them: status, power supply,
 * readers, card types and doors. The operations that register, replace, remove or save controllers
 * open a transaction and take the "controllers" lock before they compare serials and addresses
 * with the stored ones, so that a check and its write belong together. Each gathers its entities
 * and relations in one data set under created, updated or deleted tags and persists it as a whole.
 * New records refer to each other by temporary ids, which the id map returned by the save turns
 * into stored ones.
 */
#include "sarvik/backend/controllers/ControllerStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/controllers/private/ControllerRowQuery.h"
#include "sarvik/backend/devices/DeviceStateStore.h"
#include "sarvik/backend/devices/ReaderDefaults.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ReaderNaming.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/HeadcountAreaGlobal.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderSupportedCardTypesRelation.h"

#include <QCryptographicHash>
#include <QHash>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using db::SettingsDataKey;

namespace {

// Shared by registration, replacement and the editor's save, so that each reports a taken serial
// with the same code and text.
const APIException::Code DuplicateSerial{1, QStringLiteral("Duplicate controller serial")};
const QString DuplicateSerialText = QStringLiteral("There is already a controller with the given serial.");

// The records the editor reads beside a controller, its readers and doors,
// with the entities at their other ends.
const QList<RelationType>& editorLinks()
{
    // readEditor() drops records of other relation types, and with them the entities that only
    // those records lead to, so a kind the editor is to show must be listed here.
    static const QList<RelationType> types{RelationType::ReaderACURelation,
                                           RelationType::DoorReaderRelation,
                                           RelationType::ReaderSupportedCardTypesRelation,
                                           RelationType::ACUPowerSupplyRelation,
                                           RelationType::ACUCurrentStatusRelation,
                                           RelationType::DoorCurrentStatusRelation,
                                           RelationType::EvacuationAreaACUsRelation,
                                           RelationType::DisasterPlansAuxRelayACUsRelation,
                                           RelationType::DisasterPlanTriggerAuxInputACUsRelation,
                                           RelationType::BagcheckConfigReaderRelation,
                                           RelationType::ReaderThreatcodeDisasterPlanRelation,
                                           RelationType::ACUMasterlockConfigRelation,
                                           RelationType::ACUHeadcountAreaRelation};
    return types;
}

// What the editor's save may hold.
const QList<EntityType>& savedEntities()
{
    // Checked before anything is written. A controller status is not among them: saveEditor() adds
    // statuses itself after this check, and a set that brings its own is refused.
    static const QList<EntityType> types{
        EntityType::ACU,      EntityType::PowerSupplyUnit, EntityType::Door,        EntityType::Reader,
        EntityType::CardType, EntityType::BagcheckConfig,  EntityType::DisasterPlan};
    return types;
}

// The relations a save may change, fewer than readEditor() hands out: current statuses, headcount
// areas and masterlock configurations, for instance, are read but refused on save.
const QList<RelationType>& savedLinks()
{
    static const QList<RelationType> types{RelationType::ReaderSupportedCardTypesRelation,
                                           RelationType::ACUPowerSupplyRelation,
                                           RelationType::ReaderACURelation,
                                           RelationType::DoorReaderRelation,
                                           RelationType::BagcheckConfigReaderRelation,
                                           RelationType::EvacuationAreaACUsRelation,
                                           RelationType::DisasterPlansAuxRelayACUsRelation};
    return types;
}

quint32 ipv4(const QHostAddress& address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok ? value : 0;
}

QString dotted(int address)
{
    return QHostAddress(quint32(address)).toString();
}

bool validSerial(const QString& serial)
{
    // A QRegExp keeps the state of its last match, so a local copy is matched and the shared rule
    // stays untouched.
    QRegExp rule = common::RegexValidation::REGEX_ACUSERIAL;
    return rule.exactMatch(serial);
}

void requireValidSerial(const QString& serial)
{
    if (!validSerial(serial))
        throw APIException(APIException::InvalidData, QStringLiteral("Invalid controller serial: \"%1\".").arg(serial));
}

// An unchecked downcast: the caller must know the entity's real type, mostly from the EntityType
// it asked the store for. A null pointer stays null.
template <typename T>
std::shared_ptr<T> as(const std::shared_ptr<db::Entity>& entity)
{
    return std::static_pointer_cast<T>(entity);
}

void addCreated(DataSet& set, const std::shared_ptr<db::Entity>& entity)
{
    set.addEntities({entity}, DataSet::createdTag + entity->getTypeName());
}

// The ids must follow the relation type's own order of ends, such as status before controller or
// door before reader. Swapped ids would link other records than the ones meant.
void link(DataSet& set, std::shared_ptr<db::Relation> relation, int first, int second)
{
    set.addRelations({RelationWithKeys(std::move(relation), first, second)}, DataSet::createdTag);
}

} // namespace

ControllerStore::ControllerStore(std::shared_ptr<StoreEntityService> store,
                                 std::shared_ptr<common::EntityCacheService> cache, BackendClock clock)
    : _store(std::move(store)), _cache(std::move(cache)), _clock(std::move(clock))
{
}

std::shared_ptr<DataSet> ControllerStore::readPage() const
{
    static const BulkDataReader::Selection selection{
        {EntityType::ACU, EntityType::ACUStatus, EntityType::WorktimeTerminal},
        {RelationType::ACUCurrentStatusRelation},
        EntityQueryMethod::Current};
    return BulkDataReader::read(*_store, selection);
}

QList<ControllerRowQuery::Row> ControllerStore::pageRows() const
{
    return ControllerRowQuery(*_store).pageRows();
}

// The ids of the controllers whose reported password digest differs from the system's. Digests are
// hex text, so letter case does not count, and a controller that has reported none is left out
// rather than taken as different.
QList<int> ControllerStore::withOtherPassword() const
{
    const auto key = db::SettingsDataKey::ControllerPasswordDigest;
    QString system = SettingsValueStore(_store, _cache).read({key}).value(key).toString();
    // Without a stored digest there would be nothing to compare with, so one is computed here in
    // the same hex form.
    if (system.isEmpty())
        system = QString::fromLatin1(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5).toHex());
    QList<int> ids;
    for (const auto& [id, reported] : ControllerRowQuery(*_store).passwordDigests()) {
        if (!reported.isEmpty() && reported.compare(system, Qt::CaseInsensitive) != 0)
            ids << id;
    }
    return ids;
}

// Without an id only the shared lists come back: the current controllers, evacuation areas,
// disaster plans and global headcount areas. With an id the method walks from the controller to
// its readers and on to their doors, collects the records on each of them and then loads the
// entities those records lead to.
std::shared_ptr<DataSet> ControllerStore::readEditor(std::optional<int> acuId) const
{
    static const BulkDataReader::Selection shared{
        {EntityType::ACU, EntityType::EvacuationArea, EntityType::DisasterPlan, EntityType::HeadcountAreaGlobal},
        {},
        EntityQueryMethod::Current};
    auto data = BulkDataReader::read(*_store, shared);
    if (!acuId)
        return data;
    // Called for its check alone: it throws when the controller is gone, before any links are
    // looked up for it.
    controller(*acuId);

    // The controller's readers, then their doors: what hangs on each of them.
    QMap<EntityType, QList<int>> owners{{EntityType::ACU, {*acuId}}};
    for (const auto& record : links(RelationType::ReaderACURelation, false, {*acuId}))
        owners[EntityType::Reader] << record.firstId;
    // Needs the readers gathered just above, so the two loops cannot change places. A door with
    // two readers is listed twice here; the id sets below keep it once.
    for (const auto& record : links(RelationType::DoorReaderRelation, false, owners.value(EntityType::Reader)))
        owners[EntityType::Door] << record.firstId;

    // A set, because the same record is met from both ends: a door's link to its reader turns up
    // once for the door and once for the reader.
    QSet<RelationWithKeys> records;
    QMap<EntityType, QSet<int>> wanted;
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        for (const auto& record : allLinks(it.key(), it.value())) {
            if (!editorLinks().contains(record.relation->getType()))
                continue;
            records << record;
            wanted[record.relation->getFirstType()] << record.firstId;
            wanted[record.relation->getSecondType()] << record.secondId;
        }
    }
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        // The shared read has already put every current controller into the set.
        if (it.key() == EntityType::ACU)
            continue;
        const auto entities = _store->getManyById(it.key(), it.value().values(), EntityQueryMethod::Current);
        // The set gets clones, so that changing them does not alter the entities the store
        // returned.
        const auto clones = StoreEntityService::cloned(entities);
        data->addEntities(DataSet::EntitySet(clones.begin(), clones.end()));
    }
    data->addRelations(records);
    return data;
}

// The addresses of all current controllers, including those reached through a custom host, so the
// pool does not offer an address that is only recorded.
QSet<quint32> ControllerStore::usedAddresses() const
{
    QSet<quint32> used;
    for (const auto& acu : allControllers())
        used << quint32(acu->getIpAddress());
    return used;
}

// Walks the pool upwards and stops after the wanted number of hits; a negative number takes the
// whole pool. With a pool from .10 to .14 and .10 and .12 in use, two wanted addresses are .11 and
// .13. The list is shorter than asked when the pool runs out, and empty when its end lies below
// its start.
QList<quint32> ControllerStore::freeAddresses(int wanted) const
{
    const auto values = SettingsValueStore(_store, _cache)
                            .read({SettingsDataKey::ControllerIpPoolFrom, SettingsDataKey::ControllerIpPoolTo});
    const quint32 from = quint32(values.value(SettingsDataKey::ControllerIpPoolFrom).toInt());
    const quint32 to = quint32(values.value(SettingsDataKey::ControllerIpPoolTo).toInt());
    const QSet<quint32> used = usedAddresses();
    QList<quint32> free;
    for (quint64 address = from; address <= to && (wanted < 0 || free.size() < wanted); ++address) {
        if (!used.contains(quint32(address)))
            free << quint32(address);
    }
    return free;
}

int ControllerStore::freeAddressCount() const
{
    return freeAddresses(-1).size();
}

// A null address means that the pool is used up. Nothing is reserved by asking, so a registration
// may take the address before the caller uses it.
QHostAddress ControllerStore::nextFreeAddress() const
{
    const auto free = freeAddresses(1);
    return free.isEmpty() ? QHostAddress() : QHostAddress(free.first());
}

// Stores all the discovered devices or none and returns each serial with its stored controller id.
// Serials are first checked within the request, which needs no lock, and then against the store
// under the lock. An empty request gives an empty map.
QMap<QString, int> ControllerStore::registerControllers(const QList<common::ACUDiscoveryResponse>& responses)
{
    QSet<QString> given;
    for (const auto& response : responses) {
        requireValidSerial(response.serial_);
        if (given.contains(response.serial_))
            throw APIException(DuplicateSerial, DuplicateSerialText);
        given << response.serial_;
    }
    if (responses.isEmpty())
        return {};
    Transaction transaction(_store->transactions());
    // Comes before the serials and the pool are read; otherwise two registrations could both find
    // the same serial or address free.
    _store->keepLockedInTransaction(QStringLiteral("controllers"));
    for (const auto& serial : given) {
        if (!isSerialFree(serial))
            throw APIException(DuplicateSerial, DuplicateSerialText);
    }
    // Drawn in one call for all devices: none of the new controllers is stored yet, so one call
    // per device would return the same first free address each time.
    const auto addresses = freeAddresses(responses.size());
    if (addresses.size() < responses.size())
        throw APIException(
            APIException::InvalidOperation,
            QStringLiteral("No IP addresses left in the IP pool for %1 controllers.").arg(responses.size()));
    auto set = std::make_shared<DataSet>();
    QMap<QString, int> temporary;
    for (int i = 0; i < responses.size(); ++i)
        addController(*set, responses.at(i), addresses.at(i));
    // Noted before the commit, because that is when the set's entities take on their stored ids,
    // while the id map below is keyed by the temporary ones.
    for (const auto& acu : set->getEntitiesOfType<db::ACU>())
        temporary.insert(acu->getSerial(), acu->getId());
    const auto ids = _store->persistDataSet(set).value(EntityType::ACU);
    transaction.commit();
    QMap<QString, int> stored;
    // If the map turns temporary id -1 into 57, the serial is returned with 57; an id the map does
    // not hold is returned as it is.
    for (auto it = temporary.begin(); it != temporary.end(); ++it)
        stored.insert(it.key(), ids.value(it.value(), it.value()));
    return stored;
}

// The defaults the editor gives a new controller, with the discovered device's identity.
void ControllerStore::addController(DataSet& set, const common::ACUDiscoveryResponse& response, quint32 address) const
{
    // One read serves the controller record and its four doors and readers, so all of them are
    // built from the same settings.
    const auto settings =
        SettingsValueStore(_store, _cache)
            .read(QList<SettingsDataKey>{SettingsDataKey::ControllerNetmask, SettingsDataKey::ControllerGateway,
                                         SettingsDataKey::ControllerServicePort, SettingsDataKey::ControllerUdpPort,
                                         SettingsDataKey::DefaultAlerts}
                  + ReaderDefaults::keys());
    // Taken once, so that the installation, service and battery dates agree even when the clock
    // passes midnight meanwhile.
    const QDate today = _clock().date();
    const auto acu = addControllerRecord(set, response, address, settings, today);
    addStatusAndPowerSupply(set, acu->getId(), today);
    // The alerts that need a sensor stay off: a new door has none.
    const int alerts = settings.value(SettingsDataKey::DefaultAlerts).toInt()
        & ~(int(db::DoorAlertsMask::ForcedOpen) | int(db::DoorAlertsMask::OpenTooLong));
    // Four doors with one entry reader each, in step with the FourDoorsOneWay mode on the record
    // and with the reader numbers 1 to 4 that a later save accepts.
    for (int n = 1; n <= 4; ++n)
        addDoorWithReader(set, *acu, n, alerts, settings);
}

std::shared_ptr<db::ACU>
ControllerStore::addControllerRecord(DataSet& set, const common::ACUDiscoveryResponse& response, quint32 address,
                                     const SettingsValueStore::Values& settings, const QDate& today) const
{
    const auto setting = [&](SettingsDataKey key) { return settings.value(key); };
    auto acu = as<db::ACU>(_store->create(EntityType::ACU));
    // A device that sends no name is called by its serial. The door names are built from this
    // name, so it has to be set before the doors are added.
    acu->setName(response.name_.isEmpty() ? response.serial_ : response.name_);
    acu->setSerial(response.serial_);
    acu->setAcuType(common::ACUHelper::getTypeEnumFromSerial(response.serial_));
    acu->setDoorMode(db::ACUDoorMode::FourDoorsOneWay);
    acu->setFirmwareCustomization(1);
    // Protocol 0 in the response stands for RS-485; any other value is taken as UDP.
    acu->setProtocol(response.protocol_ == 0 ? db::ACUProtocol::Rs485 : db::ACUProtocol::Udp);
    acu->setMacAddress(response.macAddress_);
    acu->setFirmwareVersion(response.firmwareVersion_);
    acu->setHardwareVersion(response.hardwareVersion_);
    // The controller is assigned an address from the pool, while the last known one is what the
    // device itself reported, so the two may differ. A device without an IPv4 address gets 0 as
    // its last known one.
    acu->setIpAddress(int(address));
    acu->setLastKnownIpAddress(int(ipv4(response.ipAddress_)));
    acu->setNetmask(setting(SettingsDataKey::ControllerNetmask).toInt());
    acu->setGateway(setting(SettingsDataKey::ControllerGateway).toInt());
    acu->setUdpPort(setting(SettingsDataKey::ControllerUdpPort).toInt());
    acu->setDefaultUdpPort(true);
    acu->setServicePort(setting(SettingsDataKey::ControllerServicePort).toInt());
    acu->setCustomHost(response.customHost_);
    acu->setIsActive(true);
    acu->setInstallationDate(today);
    acu->setLastServiceDate(today);
    addCreated(set, acu);
    return acu;
}

void ControllerStore::addStatusAndPowerSupply(DataSet& set, int acuId, const QDate& today) const
{
    // The status starts as undetermined, since nothing is known yet about the connection;
    // setCommunication() changes it later and needs this record to exist.
    auto status = as<db::ACUStatus>(_store->create(EntityType::ACUStatus));
    status->setCommunicationStatus(db::DeviceCommunicationStatus::NotYetDetermined);
    addCreated(set, status);
    link(set, std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acuId);

    auto power = as<db::PowerSupplyUnit>(_store->create(EntityType::PowerSupplyUnit));
    power->setIsSarvikPSU(true);
    power->setBatteryInstallationDate(today);
    // A battery installed on 29 February expires on 28 February two years later, as QDate moves to
    // the nearest valid day.
    power->setBatteryExpirationDate(today.addYears(2));
    power->setBatteryCapacity(7);
    power->setTestBatteryTime(QTime(22, 0));
    power->setTestBatteryDayOfWeek(7);
    power->setTestBatteryFrequency(2);
    addCreated(set, power);
    link(set, std::make_shared<db::ACUPowerSupplyRelation>(), power->getId(), acuId);
}

// Adds one reader with its card type and its door, all tied to the same number: it is the reader's
// number on the controller, the door's primary relay code and the end of the door's name. Number 2
// on a controller called Lobby gives the door "Lobby - Door 2".
void ControllerStore::addDoorWithReader(DataSet& set, const db::ACU& acu, int number, int alerts,
                                        const SettingsValueStore::Values& settings) const
{
    auto reader = as<db::Reader>(_store->create(EntityType::Reader));
    ReaderDefaults::apply(*reader, settings);
    addCreated(set, reader);
    auto readerNumber = std::make_shared<db::ReaderACURelation>();
    readerNumber->setNumber(number);
    link(set, readerNumber, reader->getId(), acu.getId());

    auto cardType = as<db::CardType>(_store->create(EntityType::CardType));
    cardType->setKind(db::CardTypeKind::Card);
    addCreated(set, cardType);
    link(set, std::make_shared<db::ReaderSupportedCardTypesRelation>(), cardType->getId(), reader->getId());

    auto door = as<db::Door>(_store->create(EntityType::Door));
    door->setName(QStringLiteral("%1 - Door %2").arg(acu.getName()).arg(number));
    door->setDefaultAlerts(true);
    door->setAlertsMask(db::DoorAlertsMask(alerts));
    door->setRelayDelay(-1);
    door->setRelayDelayHandicap(-1);
    door->setPrimaryRelayCode(number);
    door->setHasBuiltInSensor(true);
    door->setHasSensor(false);
    addCreated(set, door);
    auto direction = std::make_shared<db::DoorReaderRelation>();
    direction->setDirection(db::DoorReaderRelationDirection::In);
    link(set, direction, door->getId(), reader->getId());
    // Comes last because the reader's name is derived from the door's name and the direction,
    // which are settled only now.
    reader->setDerivedName(common::ReaderNaming::onDoor(door->getName(), int(direction->getDirection())));
}

// Stores the new device as a controller of its own and ends the old record, so the id changes: the
// caller must go on with the returned id. Readers, doors and the other linked entities are not
// copied, only their links are moved over.
int ControllerStore::replace(int acuId, const common::ACUDiscoveryResponse& replacement)
{
    requireValidSerial(replacement.serial_);
    if (replacement.customHost_.isEmpty()
        && (!ipv4(replacement.ipAddress_) || !ipv4(replacement.netmask_) || !ipv4(replacement.gateway_)))
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The replacement needs an IP address, a netmask and a gateway."));
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("controllers"));
    const auto old = controller(acuId);
    // The old controller is still current at this point, so its own serial counts as taken and
    // cannot be given for the replacement.
    if (!isSerialFree(replacement.serial_))
        throw APIException(DuplicateSerial, DuplicateSerialText);
    if (!common::ACUHelper::isControllerTypesCompatible(old->getSerial(), replacement.serial_))
        throw APIException(APIException::InvalidOperation, QStringLiteral("Selected controller's type is different."));
    const quint32 address = ipv4(replacement.ipAddress_);
    for (const auto& other : allControllers()) {
        // The address is 0 when the device has only a custom host, and must then not match other
        // controllers stored with 0. The old controller is skipped, as the new one may take over
        // its address.
        if (address && other->getId() != acuId && quint32(other->getIpAddress()) == address)
            throw APIException(
                APIException::InvalidData,
                QStringLiteral("Another controller has the IP address %1.").arg(replacement.ipAddress_.toString()));
    }

    auto set = std::make_shared<DataSet>();
    const auto acu = addReplacementRecord(*set, *old, replacement, address);
    // Every record of the old controller moves to the new one.
    QSet<RelationWithKeys> ended;
    for (const auto& record : allLinks(EntityType::ACU, {acuId})) {
        ended << record;
        // The type is compared along with the id, since a reader and a controller may have the
        // same number. In a record of reader 7 and controller 7 the id alone would pick the first
        // end and replace the reader.
        const bool acuFirst = record.firstId == acuId && record.relation->getFirstType() == EntityType::ACU;
        // The clone carries the record's own fields, such as a reader's number, over to the new
        // link, while the original goes into the set as deleted.
        link(*set, record.relation->clone(), acuFirst ? acu->getId() : record.firstId,
             acuFirst ? record.secondId : acu->getId());
    }
    set->addRelations(ended, DataSet::deletedTag);
    set->addEntities({old}, DataSet::deletedTag + old->getTypeName());
    const int id = _store->persistDataSet(set).value(EntityType::ACU).value(acu->getId(), acu->getId());
    transaction.commit();
    return id;
}

// Starts from the old controller's fields and then overwrites what belongs to the device:
// identity, versions, connection and state. What is not set here stays as imported, so a new field
// that describes the device itself has to be reset here too.
std::shared_ptr<db::ACU> ControllerStore::addReplacementRecord(DataSet& set, const db::ACU& old,
                                                               const common::ACUDiscoveryResponse& replacement,
                                                               quint32 address) const
{
    auto acu = as<db::ACU>(_store->create(EntityType::ACU));
    acu->importFieldsFrom(old, true);
    acu->setSerial(replacement.serial_);
    acu->setAcuType(common::ACUHelper::getTypeEnumFromSerial(replacement.serial_));
    acu->setMacAddress(replacement.macAddress_);
    acu->setFirmwareVersion(replacement.firmwareVersion_);
    acu->setHardwareVersion(replacement.hardwareVersion_);
    acu->setProtocol(replacement.protocol_ == 0 ? db::ACUProtocol::Rs485 : db::ACUProtocol::Udp);
    acu->setCustomHost(replacement.customHost_);
    // Without an address the imported address, netmask and gateway remain; with one, all of them
    // come from the new device.
    if (address) {
        acu->setIpAddress(int(address));
        acu->setLastKnownIpAddress(int(address));
        acu->setNetmask(int(ipv4(replacement.netmask_)));
        acu->setGateway(int(ipv4(replacement.gateway_)));
    }
    // Port 0 means that the response names none, and the old controller's port is kept.
    if (replacement.udpPort_)
        acu->setUdpPort(replacement.udpPort_);
    acu->setIsActive(true);
    // These marks describe the old device. Left as imported, they would show the new one as
    // initialised, with the old one's password digest and firmware state.
    acu->setIsInitialized(false);
    acu->setPasswordHash(QString());
    acu->setNeedsFirmwareUpgrade(false);
    acu->setHasServiceFirmware(false);
    addCreated(set, acu);
    return acu;
}

// Removes the controllers with all that belongs to them in one save. The ids are first collected
// by entity type, from the controllers to their readers and on to the doors; then those entities
// are ended along with every record that touches them. Ids that are no longer current are skipped,
// and when none is left nothing is written.
void ControllerStore::remove(const QList<int>& acuIds)
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("controllers"));
    const auto acus = _store->getManyById(EntityType::ACU, acuIds, EntityQueryMethod::Current);
    if (acus.isEmpty())
        return;
    QMap<EntityType, QList<int>> doomed;
    for (const auto& acu : acus)
        doomed[EntityType::ACU] << acu->getId();
    const QList<int> controllers = doomed.value(EntityType::ACU);
    for (const auto& record : links(RelationType::ReaderACURelation, false, controllers))
        doomed[EntityType::Reader] << record.firstId;
    for (const auto& record : links(RelationType::ACUPowerSupplyRelation, false, controllers))
        doomed[EntityType::PowerSupplyUnit] << record.firstId;
    for (const auto& record : links(RelationType::ACUCurrentStatusRelation, false, controllers))
        doomed[EntityType::ACUStatus] << record.firstId;
    // Doors, card types and privileges are found through the readers, so the list of readers has
    // to be complete before these lookups.
    const QList<int> readers = doomed.value(EntityType::Reader);
    for (const auto& record : links(RelationType::DoorReaderRelation, false, readers))
        doomed[EntityType::Door] << record.firstId;
    for (const auto& record : links(RelationType::ReaderSupportedCardTypesRelation, false, readers))
        doomed[EntityType::CardType] << record.firstId;
    // A privilege belongs to its reader: it must not outlive it.
    for (const auto& record : links(RelationType::ReaderPrivilegesRelation, true, readers))
        doomed[EntityType::AccessPrivilege] << record.secondId;
    for (const auto& record : links(RelationType::DoorCurrentStatusRelation, false, doomed.value(EntityType::Door)))
        doomed[EntityType::DoorStatus] << record.firstId;

    auto set = std::make_shared<DataSet>();
    QSet<RelationWithKeys> records;
    for (auto it = doomed.begin(); it != doomed.end(); ++it) {
        // An id may have been collected more than once, for instance a door with two readers.
        const QSet<int> unique(it.value().begin(), it.value().end());
        // Asks for every mapped relation and not just those followed above. A link from a removed
        // reader to a bag-check configuration is ended too, while the configuration itself stays.
        for (const auto& record : allLinks(it.key(), unique.values()))
            records << record;
        const auto entities = _store->getManyById(it.key(), unique.values(), EntityQueryMethod::Current);
        if (!entities.isEmpty())
            set->addEntities(DataSet::EntitySet(entities.begin(), entities.end()),
                             DataSet::deletedTag + entities.first()->getTypeName());
    }
    set->addRelations(records, DataSet::deletedTag);
    _store->persistDataSet(set);
    transaction.commit();
}

// Refuses foreign content, completes the set with the statuses that new controllers and doors
// need, saves it and then validates the stored result in the same transaction. An exception on the
// way leaves before commit(). The returned controllers are the set's own objects, not clones;
// silent may be empty, and then no controller is marked offline.
QList<std::shared_ptr<db::ACU>> ControllerStore::saveEditor(const std::shared_ptr<DataSet>& changes,
                                                            const std::function<bool(const db::ACU&)>& silent)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    const auto refuse = [] {
        throw APIException(
            APIException::InvalidData,
            QStringLiteral("Only a controller with its doors, readers and power supply can be saved here."));
    };
    const auto& entities = changes->getEntities();
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        // Only a type that really holds something is refused; an empty entry for another type does
        // no harm.
        if (!it.value().isEmpty() && !savedEntities().contains(it.key()))
            refuse();
    }
    const auto& relations = changes->getRelations();
    for (auto it = relations.begin(); it != relations.end(); ++it) {
        if (!it.value().isEmpty() && !savedLinks().contains(it.key()))
            refuse();
    }
    QList<int> touched;
    QList<int> created;
    QList<std::shared_ptr<db::ACU>> createdControllers;
    for (const auto& acu : changes->filterDeleted(EntityType::ACU)) {
        touched << acu->getId();
        // Ids of 0 or below are the temporary ones of records that are not stored yet.
        if (acu->getId() <= 0) {
            created << acu->getId();
            createdControllers << as<db::ACU>(acu);
        }
    }
    // The order of the next three steps matters: markOffline() needs the statuses added here, and
    // newDoorsFollow() passes the communication state on to the doors, so it must already see
    // Offline.
    addMissingStatuses(*changes, created);
    if (silent)
        markOffline(*changes, createdControllers, silent);
    const QSet<int> followed = newDoorsFollow(*changes, created);
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("controllers"));
    const auto idMap = _store->persistDataSet(changes).value(EntityType::ACU);
    // Readers and their records may change without their controller.
    QSet<int> checked;
    // The set still holds temporary ids, which the map translates; an id that was stored before is
    // missing from the map and stands for itself.
    for (const int id : touched)
        checked << idMap.value(id, id);
    for (const auto& record : changes->getRelations().value(RelationType::ReaderACURelation))
        checked << idMap.value(record.secondId, record.secondId);
    // Runs after the save, because the queries in it have to see the new rows, and before the
    // commit, so that a refused save is not kept.
    requireValidSavedControllers(checked.values(), *changes, idMap);
    QSet<int> storedFollowed;
    for (const int id : followed)
        storedFollowed << idMap.value(id, id);
    // Leaves out the controllers whose doors already got their statuses within the set; the
    // translated ids are needed because checked holds stored ones.
    storedDoorsFollow(checked, storedFollowed);
    transaction.commit();
    return createdControllers;
}

// A door the editor added reads as its controller does until it reports.
// Nothing stored links to a created controller yet: its status and doors are
// the set's, and when all its doors are new their first statuses go into the
// set itself. Returns those controllers.
QSet<int> ControllerStore::newDoorsFollow(DataSet& changes, const QList<int>& created) const
{
    // The maps below follow the set's own records from status to controller, to reader and to
    // door. Each one is filtered by the one before, so their order is fixed.
    QHash<int, std::shared_ptr<db::ACUStatus>> statuses;
    for (const auto& status : changes.filterDeleted(EntityType::ACUStatus))
        statuses.insert(status->getId(), as<db::ACUStatus>(status));
    QHash<int, db::DeviceCommunicationStatus> communication;
    for (const auto& record : changes.getRelations().value(RelationType::ACUCurrentStatusRelation)) {
        const auto status = statuses.value(record.firstId);
        if (status && created.contains(record.secondId))
            communication.insert(record.secondId, status->getCommunicationStatus());
    }
    QHash<int, int> controllerOfReader;
    for (const auto& record : changes.getRelations().value(RelationType::ReaderACURelation)) {
        if (communication.contains(record.secondId))
            controllerOfReader.insert(record.firstId, record.secondId);
    }
    QHash<int, std::shared_ptr<db::Door>> newDoors;
    for (const auto& door : changes.filterDeleted(EntityType::Door)) {
        if (door->getId() <= 0)
            newDoors.insert(door->getId(), as<db::Door>(door));
    }
    QHash<int, QSet<int>> doors;
    QSet<int> withStoredDoors;
    for (const auto& record : changes.getRelations().value(RelationType::DoorReaderRelation)) {
        // A reader that belongs to no created controller gives 0 here; its door is left to
        // storedDoorsFollow().
        const int acuId = controllerOfReader.value(record.secondId);
        if (!acuId)
            continue;
        // A single stored door, for example one moved over from another controller, takes the
        // whole controller out of this path, and its doors are handled after the save instead.
        if (newDoors.contains(record.firstId))
            doors[acuId] << record.firstId;
        else
            withStoredDoors << acuId;
    }
    DeviceStateStore states(*_store);
    QSet<int> followed;
    for (auto it = communication.begin(); it != communication.end(); ++it) {
        if (withStoredDoors.contains(it.key()))
            continue;
        QList<std::shared_ptr<db::Door>> own;
        for (const int doorId : doors.value(it.key()))
            own << newDoors.value(doorId);
        // A new controller without doors passes an empty list and still counts as followed, so it
        // is not looked up again after the save.
        states.newDoorsFollow(own, it.value(), changes);
        followed << it.key();
    }
    return followed;
}

// The other saved controllers' doors follow them in the save's transaction.
void ControllerStore::storedDoorsFollow(const QSet<int>& checked, const QSet<int>& followed) const
{
    // Works on stored ids and reads the status back from the store, so it has to run after the set
    // is persisted. A controller without a current status is passed over and its doors keep
    // theirs.
    DeviceStateStore states(*_store);
    for (const int id : checked) {
        if (followed.contains(id))
            continue;
        if (const auto held = status(id))
            states.followCommunication(id, held->getCommunicationStatus());
    }
}

// The saved controllers are taken from the set (their stored ids from the
// save's id map: the set learns them at the commit); only those whose readers
// alone changed are read back. The other controllers are asked for the
// columns compared only.
void ControllerStore::requireValidSavedControllers(const QList<int>& acuIds, const DataSet& saved,
                                                   const QMap<int, int>& storedIds) const
{
    // Keyed by stored id to match acuIds, while the entities themselves still carry their
    // temporary ids.
    QHash<int, std::shared_ptr<db::ACU>> inSet;
    for (const auto& acu : saved.filterDeleted(EntityType::ACU))
        inSet.insert(storedIds.value(acu->getId(), acu->getId()), as<db::ACU>(acu));
    const ControllerRowQuery query(*_store);
    for (const int id : acuIds) {
        auto acu = inSet.value(id);
        if (!acu)
            acu = as<db::ACU>(_store->getById(EntityType::ACU, id, EntityQueryMethod::Current));
        // A controller that is no longer current has nothing left to check.
        if (!acu)
            continue;
        // The address matters only for a controller that is reached by it: one with a custom host
        // or with address 0 may share it. The loop over the others applies the same exemption to
        // their custom hosts.
        const bool checkAddress = acu->getIpAddress() != 0 && acu->getCustomHost().isEmpty();
        const auto others = sharingSerialOrAddress(acu->getSerial(), checkAddress ? acu->getIpAddress() : 0);
        // All holders are checked for the serial before any is checked for the address, so when
        // both clash it is the serial that gets reported.
        for (const auto& other : others) {
            if (other.acuId != id && !acu->getSerial().isEmpty()
                && other.serial.compare(acu->getSerial(), Qt::CaseInsensitive) == 0)
                throw APIException(DuplicateSerial, DuplicateSerialText);
        }
        for (const auto& other : others) {
            if (checkAddress && other.acuId != id && other.ipAddress == acu->getIpAddress()
                && other.customHost.isEmpty())
                throw APIException(
                    APIException::InvalidData,
                    QStringLiteral("Another controller has the IP address %1.").arg(dotted(acu->getIpAddress())));
        }
        for (const auto& [port, name] :
             {std::pair<int, QString>(acu->getUdpPort(), QStringLiteral("UDP port")),
              std::pair<int, QString>(acu->getServicePort(), QStringLiteral("service port"))}) {
            if (port < 1 || port > 65535)
                throw APIException(APIException::InvalidData,
                                   QStringLiteral("The %1 must be from 1 to 65535.").arg(name));
        }
        QSet<int> numbers;
        // Read from the database after the save, so the readers the set does not mention count as
        // well: a second reader with number 2 is found even when the set holds only that reader.
        for (const int number : query.readerNumbers(id)) {
            if (number < 1 || number > 4)
                throw APIException(APIException::InvalidData,
                                   QStringLiteral("Reader number %1 is not from 1 to 4.").arg(number));
            if (numbers.contains(number))
                throw APIException(APIException::InvalidData,
                                   QStringLiteral("Reader number %1 is used twice on the controller.").arg(number));
            numbers << number;
        }
    }
}

// A new controller the client sent without a status record gets one in the
// same save, so the page can show it.
void ControllerStore::addMissingStatuses(DataSet& changes, const QList<int>& createdIds) const
{
    // Relations of this type have the status first and the controller second, so the second id
    // tells which controller is already served.
    QSet<int> withStatus;
    for (const auto& record : changes.getRelations().value(RelationType::ACUCurrentStatusRelation))
        withStatus << record.secondId;
    for (const int id : createdIds) {
        if (withStatus.contains(id))
            continue;
        auto status = as<db::ACUStatus>(_store->create(EntityType::ACUStatus));
        addCreated(changes, status);
        // Links by the controller's temporary id; the save translates it together with the
        // status's own.
        link(changes, std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), id);
    }
}

// A new controller whose device does not answer fails its initialisation at
// once, which would store it offline in a commit of its own after the save.
void ControllerStore::markOffline(DataSet& changes, const QList<std::shared_ptr<db::ACU>>& created,
                                  const std::function<bool(const db::ACU&)>& silent) const
{
    // Runs before the save opens its transaction and takes the lock, so the time silent() needs
    // does not hold up other saves. It is asked once for each created controller.
    QSet<int> offline;
    for (const auto& acu : created) {
        if (silent(*acu))
            offline << acu->getId();
    }
    if (offline.isEmpty())
        return;
    QHash<int, std::shared_ptr<db::Entity>> statuses;
    for (const auto& status : changes.filterDeleted(EntityType::ACUStatus))
        statuses.insert(status->getId(), status);
    for (const auto& record : changes.getRelations().value(RelationType::ACUCurrentStatusRelation)) {
        if (!offline.contains(record.secondId))
            continue;
        // A controller whose status is not in the set gives a null pointer here and is skipped.
        if (const auto status = as<db::ACUStatus>(statuses.value(record.firstId)))
            status->setCommunicationStatus(db::DeviceCommunicationStatus::Offline);
    }
}

// Gives one controller for each id, in the order asked for and with repeats. The first id that is
// gone makes the whole call throw, so there is never a partial list.
QList<std::shared_ptr<db::ACU>> ControllerStore::controllers(const QList<int>& acuIds) const
{
    QList<std::shared_ptr<db::ACU>> found;
    for (const int id : acuIds)
        found << controller(id);
    return found;
}

// Throws instead of returning null, so callers use the result unchecked. They get a clone, and a
// change to it is stored only when they save it, for instance through update().
std::shared_ptr<db::ACU> ControllerStore::controller(int acuId) const
{
    const auto entity = _store->getById(EntityType::ACU, acuId, EntityQueryMethod::Current);
    if (!entity)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The controller no longer exists."));
    return as<db::ACU>(_store->cloneEntity(entity));
}

QList<std::shared_ptr<db::ACU>> ControllerStore::allControllers() const
{
    QList<std::shared_ptr<db::ACU>> all;
    for (const auto& entity : StoreEntityService::cloned(_store->getAll(EntityType::ACU, EntityQueryMethod::Current)))
        all << as<db::ACU>(entity);
    return all;
}

// Null when the controller has no status record or when that record is no longer current.
std::shared_ptr<db::ACUStatus> ControllerStore::status(int acuId) const
{
    const int id = statusId(acuId);
    const auto entity = id ? _store->getById(EntityType::ACUStatus, id, EntityQueryMethod::Current) : nullptr;
    return entity ? as<db::ACUStatus>(_store->cloneEntity(entity)) : nullptr;
}

// Gives 0 for a controller without a status; status() and setCommunication() both rely on that.
int ControllerStore::statusId(int acuId) const
{
    return ControllerRowQuery(*_store).statusId(acuId);
}

// Stores the state a controller is in and passes it on to its doors. Without a status record
// nothing happens at all, not even for the doors.
void ControllerStore::setCommunication(int acuId, db::DeviceCommunicationStatus communication)
{
    const int id = statusId(acuId);
    if (!id)
        return;
    const auto held = as<db::ACUStatus>(_store->getById(EntityType::ACUStatus, id, EntityQueryMethod::Current));
    // An unchanged state is not written again, so repeated reports cost no update here. Only the
    // one column is written, which leaves the status's other fields alone.
    if (!held || held->getCommunicationStatus() != communication)
        _store->updateField(EntityType::ACUStatus, db::ACUStatus::CommunicationStatus, {{id, int(communication)}});
    // Called even when the controller's own state is unchanged, so that doors which differ from it
    // are brought into line.
    DeviceStateStore(*_store).followCommunication(acuId, communication);
}

// Saves changes to entities that are already stored, all in one set. Null pointers are skipped and
// an empty list writes nothing.
void ControllerStore::update(const QList<std::shared_ptr<db::Entity>>& entities)
{
    if (entities.isEmpty())
        return;
    auto set = std::make_shared<DataSet>();
    for (const auto& entity : entities) {
        if (entity)
            set->addEntities({entity}, DataSet::updatedTag + entity->getTypeName());
    }
    _store->persistDataSet(set);
}

// Maps each door to its readers on this controller: readers 11 and 12 at door 5 give one entry for
// 5 with both ids. Only this controller's readers are looked up, so a reader the door has on
// another controller is not listed.
QMap<int, QList<int>> ControllerStore::doorsWithReaders(int acuId) const
{
    QList<int> readers;
    for (const auto& record : links(RelationType::ReaderACURelation, false, {acuId}))
        readers << record.firstId;
    QMap<int, QList<int>> doors;
    for (const auto& record : links(RelationType::DoorReaderRelation, false, readers))
        doors[record.firstId] << record.secondId;
    return doors;
}

// The 0 switches the address comparison off. An empty serial matches no controller and so counts
// as free.
bool ControllerStore::isSerialFree(const QString& serial) const
{
    return sharingSerialOrAddress(serial, 0).isEmpty();
}

// Current controllers with the serial (in any letter case; real serials are
// upper case, so three spellings are asked for, which covers how an operator
// or a device writes one) or, unless 0, the address.
QList<ControllerRowQuery::Holder> ControllerStore::sharingSerialOrAddress(const QString& serial, int address) const
{
    // For "Ab12" these are "Ab12", "AB12" and "ab12"; a serial already in upper case leaves two
    // after the duplicates are dropped.
    QStringList spellings{serial, serial.toUpper(), serial.toLower()};
    spellings.removeDuplicates();
    QList<ControllerRowQuery::Holder> found;
    for (const auto& holder : ControllerRowQuery(*_store).holders(spellings, address)) {
        // The rows are filtered again so that an empty serial and address 0 match nobody:
        // otherwise controllers without a serial or an address would count as sharing one.
        if ((address != 0 && holder.ipAddress == address)
            || (!serial.isEmpty() && holder.serial.compare(serial, Qt::CaseInsensitive) == 0))
            found << holder;
    }
    return found;
}

// The comparison is exact, letter case included, unlike the one for serials. It takes no lock, so
// the answer holds only for the moment of asking.
bool ControllerStore::isControllerNameFree(const QString& name) const
{
    for (const auto& acu : allControllers()) {
        if (acu->getName() == name)
            return false;
    }
    return true;
}

// Looks at the current doors of all controllers, not of one. Only the names are read, so the
// entities are used without cloning them.
bool ControllerStore::isDoorNameFree(const QString& name) const
{
    for (const auto& door : _store->getAll(EntityType::Door, EntityQueryMethod::Current)) {
        if (as<db::Door>(door)->getName() == name)
            return false;
    }
    return true;
}

// Reads the current records of one relation type for the given ids, which stand at its first or
// second end as ownersAreFirst says. The returned keys keep the relation's own order whichever
// side was asked: asking for reader 3 and finding door 9 gives door 9 first and reader 3 second.
QList<RelationWithKeys> ControllerStore::links(RelationType type, bool ownersAreFirst, const QList<int>& ids) const
{
    QList<RelationWithKeys> records;
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(type));
    // An empty id list gives an empty result, which lets callers chain lookups, such as readers
    // and then doors, without checking in between.
    if (!relation || ids.isEmpty())
        return records;
    const int handle = ownersAreFirst ? relation->handle1() : relation->handle2();
    const auto related = _store->getRelationsOf(db::HandleType(handle), ids, common::RelationQueryMethod::Current,
                                                EntityQueryMethod::Current);
    for (auto it = related.begin(); it != related.end(); ++it) {
        for (const auto& pair : it.value()) {
            // Without an entity at the other end there is no id to build the keys from.
            if (!pair.first)
                continue;
            // A pair may come without a relation object. An empty one of the right type takes its
            // place, because callers ask the record for its type and clone it.
            const auto record = pair.second ? pair.second : db::createRelation(type);
            records << (ownersAreFirst ? RelationWithKeys(record, it.key(), pair.first->getId())
                                       : RelationWithKeys(record, pair.first->getId(), it.key()));
        }
    }
    return records;
}

// Goes through the mapped relation tables instead of a fixed list, so replace() and remove() also
// cover a relation type that is mapped later.
QList<RelationWithKeys> ControllerStore::allLinks(EntityType type, const QList<int>& ids) const
{
    QList<RelationWithKeys> records;
    for (const auto* table : _store->mapping().relationTables()) {
        const auto relationType = RelationType(table->descriptor->getTypeId());
        // Both ends are tried, since a type may stand at either end or, in a relation between
        // entities of the same type, at both.
        if (table->first && table->first->typeIds.contains(int(type)))
            records << links(relationType, true, ids);
        if (table->second && table->second->typeIds.contains(int(type)))
            records << links(relationType, false, ids);
    }
    return records;
}

} // namespace sarvik::backend
