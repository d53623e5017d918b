/*
 * Turns a scenario description into stored entities and the relations between them. A Filler
 * creates each entity through the store and gathers it in one DataSet, and relations refer to
 * entities by the ids they carry before persisting. After that set is persisted, a second pass
 * over the new cameras writes their stream addresses, which depend on the final ids. Doors
 * therefore have to be built before cameras, and cameras persisted before their streams are set.
 */
#include "sarvik/backend/ScenarioInstallation.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHash>

namespace sarvik::backend {

namespace {

// Gathers new entities and relations until persist sends them together. It keeps a reference to
// the store and so must not outlive it.
class Filler
{
public:
    explicit Filler(StoreEntityService& store) : _store(store) {}

    template <typename T>
    std::shared_ptr<T> add()
    {
        // The entity joins the set before its fields are filled in. Callers go on setting them
        // through the returned pointer, so all of that has to happen before persist.
        auto entity = std::static_pointer_cast<T>(_store.create(T::type));
        _set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    }
    void link(const std::shared_ptr<db::Relation>& relation, int first, int second)
    {
        _set->addRelations({common::RelationWithKeys(relation, first, second)}, common::DataSet::createdTag);
    }
    // Returns, for each entity type, a map whose values are the stored ids; install reads the
    // cameras' ids from it. The set is not emptied, so a second call would send the same entities
    // again.
    QMap<db::EntityType, QMap<int, int>> persist() { return _store.persistDataSet(_set); }

private:
    StoreEntityService& _store;
    std::shared_ptr<common::DataSet> _set = std::make_shared<common::DataSet>();
};

} // namespace

void ScenarioInstallation::install(StoreEntityService& store, const SimScenario& scenario)
{
    Filler fill(store);
    QHash<QString, int> doors; // by name, for the cameras
    for (const SimScenario::Controller& each : scenario.controllers) {
        const auto& info = each.network.status.info;
        auto acu = fill.add<db::ACU>();
        acu->setName(each.name);
        acu->setSerial(info.serial);
        acu->setMacAddress(info.mac);
        acu->setFirmwareVersion(info.firmwareVersion);
        acu->setIsActive(true);
        // Each auxiliary input is set to 1 when the scenario lists its number and to 0 otherwise:
        // a list with just 2 gives 0 for the first and 1 for the second.
        acu->setAuxInput1Config(each.auxInputs.contains(1) ? 1 : 0);
        acu->setAuxInput2Config(each.auxInputs.contains(2) ? 1 : 0);
        for (const SimScenario::Door& entry : each.doors) {
            auto door = fill.add<db::Door>();
            door->setName(entry.name);
            door->setKind(db::DoorKind::Door);
            door->setHasSensor(entry.sensor);
            // The map spans all controllers, so when two doors share a name the later one replaces
            // the earlier, and cameras naming it are linked to the later door.
            doors.insert(entry.name, door->getId());
            for (const int input : entry.readers) {
                auto reader = fill.add<db::Reader>();
                auto direction = std::make_shared<db::DoorReaderRelation>();
                // The direction follows from the input number: odd inputs read entry and even ones
                // exit, so readers 1 and 2 on a door become In and Out.
                direction->setDirection(input % 2 ? db::DoorReaderRelationDirection::In
                                                  : db::DoorReaderRelationDirection::Out);
                fill.link(direction, door->getId(), reader->getId());
                // The same input number is also stored on the link between reader and controller,
                // which ties the reader to its port.
                auto port = std::make_shared<db::ReaderACURelation>();
                port->setNumber(input);
                fill.link(port, reader->getId(), acu->getId());
            }
            // Every door gets a status of its own, linked with the status first and the door
            // second; the order of the two ids differs between relation types.
            auto status = fill.add<db::DoorStatus>();
            status->setCommunicationStatus(db::DoorStatusCommunicationStatus::Reliable);
            status->setCurrentMode(common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled));
            status->setSensorStatus(false);
            fill.link(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), door->getId());
        }
    }
    for (const SimScenario::Camera& each : scenario.cameras) {
        auto camera = fill.add<db::Camera>();
        camera->setName(each.name);
        // A camera that names no known door is still stored, just without a door link.
        if (doors.contains(each.door)) {
            auto side = std::make_shared<db::DoorCameraRelation>();
            side->setDirection(db::DoorCameraRelationDirection::Outside);
            side->setShowOnAlert(true);
            fill.link(side, doors.value(each.door), camera->getId());
        }
    }
    for (const QString& name : scenario.plateReaders)
        fill.add<db::Truck_LPR>()->setName(name);
    for (const QString& name : scenario.terminals) {
        auto terminal = fill.add<db::WorktimeTerminal>();
        terminal->setName(name);
        terminal->setIsActive(true);
    }
    const auto stored = fill.persist();
    // The player asks for frames by the stored camera's id, known only now.
    for (const int id : stored.value(db::EntityType::Camera)) {
        const auto found = store.getById(db::EntityType::Camera, id, common::EntityQueryMethod::Current);
        if (!found)
            continue;
        // The change is made on a clone and handed back through persist, so the entity the store
        // returned is not altered directly. For id 7 the address is built from the text "7".
        auto camera = std::static_pointer_cast<db::Camera>(found->clone());
        camera->setRtspUrl(SimScenario::streamOf(QString::number(id)));
        store.persist(db::EntityType::Camera, camera);
    }
}

} // namespace sarvik::backend
