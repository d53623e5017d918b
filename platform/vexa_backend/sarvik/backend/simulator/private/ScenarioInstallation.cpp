/*
 * Writes a simulator scenario into the store as the entities and relations of an installation.
 * Everything is gathered in one data set and persisted in one call, while a table of scenario
 * names and ids lets later steps link to what earlier ones made. The order therefore matters:
 * controllers with their doors and readers come first, then departments and access groups, then
 * the users, cameras and plate readers that refer to them. Cameras are written a second time
 * afterwards, because their stream address contains the stored id.
 */
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/ReaderDefaults.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/ReaderNaming.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"
#include "sarvik/db/Truck_LPRChannelReadersRelation.h"
#include "sarvik/db/Truck_LPRChannelsRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHash>

#include <algorithm>

#include <stdexcept>

namespace sarvik::backend {

using db::SettingsDataKey;

namespace {

// Collects new entities and relations in one data set, which goes to the store only with
// persist(). The ids that link() takes are those the entities got from create(), so entities can
// be linked before they are stored.
class Filler
{
public:
    explicit Filler(StoreEntityService& store) : _store(store) {}

    template <typename T>
    std::shared_ptr<T> add()
    {
        // The cast is unchecked: it relies on the store creating, for T::type, an object of class
        // T.
        auto entity = std::static_pointer_cast<T>(_store.create(T::type));
        _set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    }
    // Which end comes first depends on the relation: the current-status relations of controllers
    // and doors take the status first, while a card's status relation takes the card first.
    // Callers have to keep to that order.
    void link(const std::shared_ptr<db::Relation>& relation, int first, int second)
    {
        _set->addRelations({common::RelationWithKeys(relation, first, second)}, common::DataSet::createdTag);
    }
    // The result holds, for each entity type, a map whose values install() uses as the stored ids.
    QMap<db::EntityType, QMap<int, int>> persist() { return _store.persistDataSet(_set); }

private:
    StoreEntityService& _store;
    std::shared_ptr<common::DataSet> _set = std::make_shared<common::DataSet>();
};

// Ids in the data set, by name.
struct Installed
{
    // Door names are keys across all controllers, so they have to be unique in the scenario. A
    // second door of the same name would replace the first one's id here and add its readers to
    // the same list below.
    QHash<QString, int> doors;
    QHash<QString, QList<int>> readers; // of each door
    QHash<QString, QHash<int, int>> inputs; // door -> controller input -> reader
    QHash<QString, int> departments;
    QHash<QString, int> accessGroups;
};

// As discovery registers a controller's readers: the settings' defaults and
// the derived name of the door and direction.
void addDoors(Filler& fill, const SimScenario::Controller& controller, int acuId,
              const SettingsValueStore::Values& readerSettings, Installed& installed)
{
    for (const SimScenario::Door& entry : controller.doors) {
        auto door = fill.add<db::Door>();
        door->setName(entry.name);
        door->setKind(db::DoorKind::Door);
        door->setHasSensor(entry.sensor);
        installed.doors.insert(entry.name, door->getId());
        for (const int input : entry.readers) {
            auto reader = fill.add<db::Reader>();
            ReaderDefaults::apply(*reader, readerSettings);
            // A two-way door's second reader faces out, as the controller editor wires it.
            auto direction = std::make_shared<db::DoorReaderRelation>();
            direction->setDirection(input == entry.readers.first() ? db::DoorReaderRelationDirection::In
                                                                   : db::DoorReaderRelationDirection::Out);
            // The name is derived from the direction, so the direction has to be set before this.
            reader->setDerivedName(common::ReaderNaming::onDoor(entry.name, int(direction->getDirection())));
            fill.link(direction, door->getId(), reader->getId());
            // A reader hangs on two relations: one to its door, with the direction, and this one
            // to its controller, with the input number.
            auto port = std::make_shared<db::ReaderACURelation>();
            port->setNumber(input);
            fill.link(port, reader->getId(), acuId);
            installed.readers[entry.name] << reader->getId();
            // Kept by input number because a plate reader's channel names its reader by door and
            // input, not by id.
            installed.inputs[entry.name].insert(input, reader->getId());
        }
        // Until it reports, a door's communication is its controller's.
        auto status = fill.add<db::DoorStatus>();
        // Taken from the scenario's reachable flag, the same one that sets the controller's own
        // status.
        status->setCommunicationStatus(controller.network.reachable ? db::DoorStatusCommunicationStatus::Reliable
                                                                    : db::DoorStatusCommunicationStatus::Offline);
        status->setCurrentMode(common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled));
        status->setSensorStatus(false);
        fill.link(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), door->getId());
    }
}

// The scenario's address, netmask, gateway and UDP port; those it leaves out
// as discovery registers a controller: the settings' netmask, gateway and
// ports (the address stays unset).
void setNetwork(db::ACU& acu, const DeviceGateway::NetworkSettings& given, const SettingsValueStore::Values& settings)
{
    // A null address in the scenario means "not given" and takes the fallback. IPv4 addresses are
    // stored as int, so one whose first octet is 128 or more comes out negative: 0x80000000
    // becomes -2147483648.
    const auto address = [](const QHostAddress& scenario, const QVariant& otherwise) {
        return scenario.isNull() ? otherwise.toInt() : int(scenario.toIPv4Address());
    };
    acu.setIpAddress(address(given.ip, 0));
    acu.setNetmask(address(given.netmask, settings.value(SettingsDataKey::ControllerNetmask)));
    acu.setGateway(address(given.gateway, settings.value(SettingsDataKey::ControllerGateway)));
    const int defaultPort = settings.value(SettingsDataKey::ControllerUdpPort).toInt();
    // Port 0 stands for "not given".
    acu.setUdpPort(given.udpPort != 0 ? given.udpPort : defaultPort);
    // Compares the numbers, so a scenario that spells out the settings' port counts as using the
    // default too.
    acu.setDefaultUdpPort(acu.getUdpPort() == defaultPort);
    acu.setServicePort(settings.value(SettingsDataKey::ControllerServicePort).toInt());
}

// The door mode for the number of doors and of two-way doors among them; the
// editor shows and rewires the doors by it.
db::ACUDoorMode doorModeOf(const SimScenario::Controller& controller)
{
    // Indexed by reader input, which the scenario counts from 1. Each entry holds the position of
    // the door wired there, also from 1, and 0 where there is none. Doors at inputs 1 and 3 give 1
    // at index 0 and 2 at index 2.
    common::ACUHelper::ReaderInputLayout wired{};
    int twoWay = 0;
    for (int position = 0; position < controller.doors.size(); ++position) {
        const QList<int>& inputs = controller.doors.at(position).readers;
        twoWay += inputs.size() > 1 ? 1 : 0;
        for (const int input : inputs)
            wired.at(std::size_t(input - 1)) = position + 1;
    }
    const int doors = int(controller.doors.size());
    // The row is the number of doors, the column the number of two-way doors among them. Two
    // doors, one of them two-way, give row 2, column 1 and so mode 4; three doors with two two-way
    // ones give mode 7. Where a count cannot occur, such as two two-way doors out of one, the row
    // repeats its last mode. Clamping keeps larger scenarios inside the table: a fifth door still
    // reads row 4.
    static const int byDoorsAndTwoWay[5][3] = {{1, 1, 1}, {1, 2, 2}, {3, 4, 5}, {6, 7, 7}, {8, 8, 8}};
    const int mode = byDoorsAndTwoWay[std::clamp(doors, 0, 4)][std::clamp(twoWay, 0, 2)];
    // The mode follows from the counts alone, so the actual wiring may differ from the layout of
    // that mode. This is only logged: the readers keep the inputs the scenario gives them. A
    // controller without doors has nothing to compare.
    if (doors > 0 && common::ACUHelper::readerInputLayout(mode) != wired)
        qCInfo(lcVexaBackend).noquote()
            << QStringLiteral("The scenario wires the doors of the controller \"%1\" to other reader inputs than "
                              "its door mode %2 gives them; its editor shows them by the mode.")
                   .arg(controller.name)
                   .arg(mode);
    return db::intToACUDoorMode(mode);
}

void addControllers(StoreEntityService& store, Filler& fill, const SimScenario& scenario, Installed& installed)
{
    // Both sets of defaults are read once and serve every controller of the scenario.
    const auto readerSettings = ReaderDefaults::read(store);
    const auto networkSettings =
        SettingsValueStore::readStored(store,
                                       {SettingsDataKey::ControllerNetmask, SettingsDataKey::ControllerGateway,
                                        SettingsDataKey::ControllerUdpPort, SettingsDataKey::ControllerServicePort});
    // Installed and serviced today, as discovery registers a controller.
    const QDate today = store.now().date();
    for (const SimScenario::Controller& each : scenario.controllers) {
        const auto& info = each.network.status.info;
        auto acu = fill.add<db::ACU>();
        acu->setName(each.name);
        acu->setSerial(info.serial);
        acu->setMacAddress(info.mac);
        acu->setFirmwareVersion(info.firmwareVersion);
        acu->setHardwareVersion(info.hardwareVersion);
        setNetwork(*acu, info.network, networkSettings);
        acu->setIsActive(true);
        acu->setInstallationDate(today);
        acu->setLastServiceDate(today);
        acu->setAuxInput1Config(each.auxInputs.contains(1) ? 1 : 0);
        acu->setAuxInput2Config(each.auxInputs.contains(2) ? 1 : 0);
        acu->setDoorMode(doorModeOf(each));
        auto status = fill.add<db::ACUStatus>();
        status->setCommunicationStatus(each.network.reachable ? db::DeviceCommunicationStatus::Reliable
                                                              : db::DeviceCommunicationStatus::Offline);
        fill.link(std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acu->getId());
        // Comes after the controller was added, since each reader is linked to its id.
        addDoors(fill, each, acu->getId(), readerSettings, installed);
    }
}

int alwaysProfile(StoreEntityService& store)
{
    // Found by the built-in flag and its number, not by its name, so a renamed profile still
    // matches.
    const auto found = store.getOne(db::EntityType::TimeProfile,
                                    common::Predicate(common::Predicate::Equal, db::TimeProfile::IsBuiltIn, true)
                                        && common::Predicate(common::Predicate::Equal, db::TimeProfile::Number, 1),
                                    common::EntityQueryMethod::Current);
    // Thrown while the data set is still being filled, before install() persists it, so the
    // scenario is not stored in part.
    if (!found)
        throw std::invalid_argument("The store has no time profile \"Always\" for the scenario's access groups.");
    return found->getId();
}

void addAccessGroups(StoreEntityService& store, Filler& fill, const SimScenario& scenario, Installed& installed)
{
    // Returning early means that the time profile is required only of a scenario that has access
    // groups.
    if (scenario.accessGroups.isEmpty())
        return;
    const int always = alwaysProfile(store);
    for (const SimScenario::AccessGroup& each : scenario.accessGroups) {
        auto group = fill.add<db::AccessGroup>();
        group->setName(each.name);
        installed.accessGroups.insert(each.name, group->getId());
        for (const QString& door : each.doors) {
            // One privilege per reader, not per door: a group with two two-way doors gets four,
            // each tied to the group, the reader and the profile. A door name the scenario does
            // not define has no readers and adds nothing.
            for (const int reader : installed.readers.value(door)) {
                auto privilege = fill.add<db::AccessPrivilege>();
                fill.link(std::make_shared<db::AccessGroupPrivilegesRelation>(), group->getId(), privilege->getId());
                fill.link(std::make_shared<db::ReaderPrivilegesRelation>(), reader, privilege->getId());
                fill.link(std::make_shared<db::PrivilegesTimeProfileRelation>(), always, privilege->getId());
            }
        }
    }
}

void addUsers(Filler& fill, const SimScenario& scenario, const Installed& installed)
{
    int number = 1;
    for (const SimScenario::User& each : scenario.users) {
        auto user = fill.add<db::User>();
        user->setFirstName(each.firstName);
        user->setLastName(each.lastName);
        user->setDisplayName(each.displayName());
        // Numbers follow the order of the scenario's users, from 1, so moving a user in the
        // scenario changes the numbers of those after it.
        user->setUserId(number++);
        user->setIsActive(true);
        // An empty or unknown department leaves the user without the relation; without this test,
        // value() would give 0 and link to an id that is not in the data set. The access group
        // below is handled the same way.
        if (installed.departments.contains(each.department))
            fill.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                      installed.departments.value(each.department));
        if (installed.accessGroups.contains(each.accessGroup))
            fill.link(std::make_shared<db::AccessGroupUserRelation>(), user->getId(),
                      installed.accessGroups.value(each.accessGroup));
        // Each card gets a status and a type entity of its own; none is shared between cards. A
        // user without cards is stored all the same.
        for (const quint64 cardNumber : each.cards) {
            auto card = fill.add<db::Card>();
            card->setNumber(QString::number(cardNumber));
            auto status = fill.add<db::CardStatus>();
            status->setState(db::CardStatusState::Active);
            // Of the type every card given to a user gets.
            auto type = fill.add<db::CardType>();
            type->setKind(db::CardTypeKind::Card);
            type->setFunction(db::CardTypeFunction::UserCard);
            fill.link(std::make_shared<db::CardUserRelation>(), user->getId(), card->getId());
            fill.link(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId());
            fill.link(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId());
        }
    }
}

// Each with its channels, numbered from 1 and named after their doors.
void addPlateReaders(Filler& fill, const SimScenario& scenario, const Installed& installed)
{
    for (const SimScenario::PlateReader& each : scenario.plateReaders) {
        auto recognizer = fill.add<db::Truck_LPR>();
        recognizer->setName(each.name);
        recognizer->setHostAddress(each.host);
        recognizer->setControlPort(each.controlPort);
        recognizer->setDataPort(each.dataPort);
        recognizer->setLPRType(db::intToTruck_LPRLPRType(each.type));
        for (int i = 0; i < each.channels.size(); ++i) {
            const SimScenario::PlateReader::Channel& served = each.channels.at(i);
            auto channel = fill.add<db::Truck_LPRChannel>();
            // The number comes from the position in the scenario's list, so the order of the
            // channels is significant.
            channel->setChannel(i + 1);
            channel->setName(served.door);
            fill.link(std::make_shared<db::Truck_LPRChannelsRelation>(), recognizer->getId(), channel->getId());
            // The scenario's reader is an input number, translated here into the id of the reader
            // at that input of the door. An unknown door gives an empty table and an unknown input
            // gives 0; either way the channel is stored without a reader.
            if (const int reader = installed.inputs.value(served.door).value(served.reader))
                fill.link(std::make_shared<db::Truck_LPRChannelReadersRelation>(), channel->getId(), reader);
        }
    }
}

void addPeople(StoreEntityService& store, Filler& fill, const SimScenario& scenario, Installed& installed)
{
    for (const QString& name : scenario.departments) {
        auto department = fill.add<db::Department>();
        department->setName(name);
        installed.departments.insert(name, department->getId());
    }
    // Needs the readers that addControllers() recorded, and has to come before the users, who are
    // linked to the groups by name.
    addAccessGroups(store, fill, scenario, installed);
    addUsers(fill, scenario, installed);
}

} // namespace

// Adds the whole scenario at each call; nothing here looks for controllers or users stored by an
// earlier one.
void ScenarioInstallation::install(StoreEntityService& store, const SimScenario& scenario)
{
    Filler fill(store);
    Installed installed;
    addControllers(store, fill, scenario, installed);
    addPeople(store, fill, scenario, installed);
    for (const SimScenario::Camera& each : scenario.cameras) {
        auto camera = fill.add<db::Camera>();
        camera->setName(each.name);
        // A camera whose door is unknown or not given is still stored, only without a door.
        if (installed.doors.contains(each.door)) {
            auto side = std::make_shared<db::DoorCameraRelation>();
            side->setDirection(db::DoorCameraRelationDirection::Outside);
            side->setShowOnAlert(true);
            fill.link(side, installed.doors.value(each.door), camera->getId());
        }
    }
    addPlateReaders(fill, scenario, installed);
    for (const QString& name : scenario.terminals) {
        auto terminal = fill.add<db::WorktimeTerminal>();
        terminal->setName(name);
        terminal->setIsActive(true);
    }
    // What the steps above gathered is written here, so anything added to the data set later would
    // not be stored.
    const auto stored = fill.persist();
    // The player asks for frames by the stored camera's id, known only now.
    for (const int id : stored.value(db::EntityType::Camera)) {
        // Read back from the store rather than taken from the data set, so the second write starts
        // from the camera as stored.
        const auto found = store.getById(db::EntityType::Camera, id, common::EntityQueryMethod::Current);
        if (!found)
            continue;
        // The address is set on a clone, so the object the store returned is not changed before
        // the new state is persisted.
        auto camera = std::static_pointer_cast<db::Camera>(found->clone());
        camera->setRtspUrl(SimScenario::streamOf(QString::number(id)));
        store.persist(db::EntityType::Camera, camera);
    }
}

} // namespace sarvik::backend
