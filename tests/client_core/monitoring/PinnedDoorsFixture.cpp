/*
 * Stores a small site of doors, a terminal, monitor profiles and operators, and drives the pinned
 * door tiles over it as a user would. start() fills the store once and then enters the session
 * scope, begin() puts the door links and the acting operator back before a test, and stop() leaves
 * the scope again. Changes to the site are gathered in a DataSet and persisted together, and the
 * stored order is read back from the store, not from the model. A Strip takes its services from
 * the injector, runs the real widget in its own window, and waits on its task manager to know when
 * work has finished.
 */
#include "PinnedDoorsFixture.h"

#include "injection/InjectorHelper.h"
#include "monitoring/PinnedDoorsModel.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMultiMap>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using client::InjectorHelper;
using client::PinnedDoorsModel;
using client::PinnedDoorsWidget;
using Level = db::AdminPrivilegeAccessLevel;

namespace pinneddoors {

// The header declares these extern, which gives the constants external linkage, so they have to
// stay outside the unnamed namespace below.
const QString Serial = QStringLiteral("M2-0F01");
const QString Keyholder = QStringLiteral("keyholder");
const QString Viewer = QStringLiteral("viewer");
const QString Keeper = QStringLiteral("keeper");
const QString Restricted = QStringLiteral("restricted");
const QString HalfKeyholder = QStringLiteral("half-keyholder");

namespace {

QString monitoringKey()
{
    return common::Privilege::of<common::IMonitoringPageVexa>().getKey();
}

QString specialKey(const common::SpecialPrivilege& privilege)
{
    return common::Privilege::to(privilege).getKey();
}

QString doorProfilesKey()
{
    return common::Privilege::of<common::IDoorProfilePage>().getKey();
}

// What the monitoring widget hands the strip, from the session.
client::PinnedDoorsServices stripServices()
{
    // The braces fill PinnedDoorsServices by position, so the order here must follow the order of
    // its fields.
    auto* injector = InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<common::IEntitySignalService, common::svctag::ServiceProxy>(),
            injector->get<common::IMonitorAPIService, common::svctag::ServiceProxy>(),
            injector->get<client::core::IAuthContext>(),
            injector->get<client::core::IAlertsManager>(),
            injector->get<client::core::IMainWindow>()};
}

} // namespace

std::shared_ptr<common::IMonitorAPIService> monitor()
{
    return InjectorHelper::getInstance()->get<common::IMonitorAPIService, common::svctag::ServiceProxy>();
}

// The task manager is built in the initializer list because the widget, created in the body, is
// handed its address. The window becomes the widget's parent.
Strip::Strip(std::optional<int> profileId) : tasks(InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>())
{
    widget = new PinnedDoorsWidget(stripServices(), &tasks, profileId, &window);
    // Sizes are fixed and the window shown so that the tiles get a layout; centreOf() and the
    // clicks and drops built on it work from those positions.
    window.resize(600, 140);
    widget->resize(600, 120);
    window.show();
}

// The widget must go first. Members are destroyed in reverse order, so the task manager dies
// before the window, and a widget left to its parent would outlive the manager it points to.
// Deleting it here also takes it off the window's list of children, so it is not deleted twice.
Strip::~Strip()
{
    delete widget;
}

bool Strip::load()
{
    // The spy is connected before the work begins. wait() counts only a signal that arrives while
    // it runs the event loop. After it, idle() lets the remaining tasks finish; each of the two
    // waits has its own limit of Patience, and running out of either gives false.
    QSignalSpy ready(widget, &PinnedDoorsWidget::initializationFinished);
    widget->initialize();
    return ready.wait(Patience) && idle();
}

QList<int> Strip::tiles() const
{
    QList<int> ids;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QModelIndex index = model()->index(row, 0);
        const QVariant door = index.data(PinnedDoorsModel::DoorIdRole);
        // A tile without a door id is a terminal. Its id is shifted by TerminalIdOffset, as doors
        // and terminals are numbered apart and could otherwise look the same in this list:
        // terminal 3 is listed as 3 + TerminalIdOffset.
        ids << (door.isValid()
                    ? door.toInt()
                    : index.data(PinnedDoorsModel::TerminalIdRole).toInt() + PinnedDoorsModel::TerminalIdOffset);
    }
    return ids;
}

// In viewport coordinates, which is what indexAt() and the events sent to the viewport expect.
QPoint Strip::centreOf(int doorId) const
{
    return widget->visualRect(model()->indexOfDoor(doorId)).center();
}

QString Strip::toolTipOf(int doorId) const
{
    return model()->indexOfDoor(doorId).data(Qt::ToolTipRole).toString();
}

// The timer is started before the click because a menu that runs its own event loop keeps
// sendEvent() from returning until it closes. The timer still fires inside that loop, reads the
// entries and ends the menu, so the list is filled by the time the call returns.
QStringList Strip::openMenu(int doorId, const QString& pick)
{
    QStringList offered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before anything else: the menu may process events while it closes, and a second
        // tick would list the entries twice.
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == pick)
                chosen = action;
        }
        // Without a matching entry the menu is closed by hand, or its event loop would go on
        // waiting for a choice.
        if (!chosen) {
            menu->close();
            return;
        }
        // Return triggers the active entry, so the choice goes through the menu's own key handling
        // and not straight to the action.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    const QPoint at = centreOf(doorId);
    // The event carries the same point twice, in viewport coordinates to find the tile and in
    // global ones to place the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->viewport()->mapToGlobal(at));
    QApplication::sendEvent(widget->viewport(), &event);
    return offered;
}

void Strip::drop(int doorId, int ontoDoorId)
{
    // mimeData() hands ownership to the caller, hence the unique_ptr; the drop only borrows the
    // data.
    std::unique_ptr<QMimeData> data(model()->mimeData({model()->indexOfDoor(doorId)}));
    const QModelIndex onto = widget->indexAt(centreOf(ontoDoorId));
    // Row and column -1 with a valid parent index is how Qt reports a drop directly on an item
    // instead of between two. A failed check returns from this helper only, and the calling test
    // runs on, marked as failed.
    QVERIFY(model()->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, onto));
    QVERIFY(model()->dropMimeData(data.get(), Qt::MoveAction, -1, -1, onto));
}

bool Strip::idle() const
{
    // qWaitFor keeps the event loop turning, so results queued for this thread are delivered while
    // it waits. False means tasks were still pending after Patience.
    return QTest::qWaitFor([this] { return !tasks.hasPendingManagedTask(); }, Patience);
}

// The protected remote-open right is missing from these rights. Of the operators added in start(),
// only Keyholder has it at full access.
PinnedDoorsFixture::PinnedDoorsFixture()
    : screens{{{monitoringKey(), int(Level::FullAccess)},
               {doorProfilesKey(), int(Level::FullAccess)},
               {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)}}}
{
}

void PinnedDoorsFixture::start()
{
    screens.start();
    // Without a started site there is no store to fill. stop() makes the same check, as the
    // session scope was not entered then.
    if (!screens.isStarted())
        return;
    screens.addOperator(Keyholder,
                        {{monitoringKey(), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::FullAccess)}});
    // Differs from Keyholder in one level alone: the protected right is there, but at read access,
    // which tells holding a right from holding it in full.
    screens.addOperator(HalfKeyholder,
                        {{monitoringKey(), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::FullAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::ReadAccess)}});
    screens.addOperator(Viewer, {{monitoringKey(), int(Level::ReadAccess)}});
    screens.addOperator(Keeper,
                        {{monitoringKey(), int(Level::ReadAccess)}, {doorProfilesKey(), int(Level::FullAccess)}});
    // Every right is present and none goes beyond read access, unlike Viewer, who lacks the other
    // three altogether.
    screens.addOperator(Restricted,
                        {{monitoringKey(), int(Level::ReadAccess)},
                         {doorProfilesKey(), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpen), int(Level::ReadAccess)},
                         {specialKey(common::SpecialPrivilege::RemoteOpenProtected), int(Level::ReadAccess)}});
    // Has to exist before the first storeDoor() call, which links each reader to this controller's
    // id.
    controller = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
    controller->setName(QStringLiteral("Gate controller"));
    controller->setSerial(Serial);
    auto set = std::make_shared<common::DataSet>();
    // The tag tells the store what to do with the entities: the kind of change followed by the
    // type name.
    set->addEntities({controller}, common::DataSet::createdTag + controller->getTypeName());
    screens.store().persistDataSet(set);
    // The vault alone lies in a protected zone, and the shed alone has no reader.
    lobby = storeDoor(QStringLiteral("Lobby"), false);
    vault = storeDoor(QStringLiteral("Vault"), true);
    dock = storeDoor(QStringLiteral("Dock"), false);
    yard = storeDoor(QStringLiteral("Yard"), false);
    shed = storeDoor(QStringLiteral("Shed"), false, false);
    auto terminal =
        std::static_pointer_cast<db::WorktimeTerminal>(screens.store().create(db::EntityType::WorktimeTerminal));
    terminal->setName(QStringLiteral("Canteen"));
    auto terminalSet = std::make_shared<common::DataSet>();
    terminalSet->addEntities({terminal}, common::DataSet::createdTag + terminal->getTypeName());
    screens.store().persistDataSet(terminalSet);
    terminalId = terminal->getId();
    auto profile = std::static_pointer_cast<db::MonitorProfile>(screens.store().create(db::EntityType::MonitorProfile));
    auto profileSet = std::make_shared<common::DataSet>();
    profileSet->addEntities({profile}, common::DataSet::createdTag + profile->getTypeName());
    screens.store().persistDataSet(profileSet);
    profileId = profile->getId();
    // The built-in profile is looked up, not created, so its id has to be found by its flag; 0
    // stays as the sign that none was there.
    for (const auto& entity :
         screens.store().getAll(db::EntityType::MonitorProfile, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::MonitorProfile>(entity)->getIsBuiltIn())
            builtInProfileId = entity->getId();
    }
    QVERIFY(builtInProfileId);
    InjectorHelper::getInstance()->enterSessionScope();
}

void PinnedDoorsFixture::stop()
{
    if (screens.isStarted())
        InjectorHelper::getInstance()->exitScope();
    screens.stop();
}

// Undoes what an earlier test stored: the lobby, dock and yard return to positions 0, 1 and 2, and
// the empty list strips the built-in profile of any links it was given.
void PinnedDoorsFixture::begin()
{
    actAs(screens.clerkName);
    storeOrder({lobby.door, dock.door, yard.door});
    storeOrder({}, {}, builtInProfileId);
}

// The facades check the operator who logged in last.
void PinnedDoorsFixture::actAs(const QString& name)
{
    screens.actAs(screens.openSession(name));
}

// Builds the door with everything around it in one DataSet and persists it once. The ids are read
// right after create(), since the relations need them before anything is persisted.
StoredDoor PinnedDoorsFixture::storeDoor(const QString& name, bool protectedZone, bool withReader)
{
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&](db::EntityType type) {
        auto entity = screens.store().create(type);
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    // The order of the two ids depends on the relation: reader then controller, but status then
    // door and zone then door. Swapping them would link the wrong entities.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(std::move(relation), first, second)}, common::DataSet::createdTag);
    };
    auto door = std::static_pointer_cast<db::Door>(add(db::EntityType::Door));
    door->setName(name);
    const auto status = add(db::EntityType::DoorStatus);
    // The reader is the door's only way to a controller, through one relation to the door and
    // another to the controller's port 1. Skipping this block gives a door that reaches none.
    if (withReader) {
        const auto reader = add(db::EntityType::Reader);
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(db::DoorReaderRelationDirection::In);
        link(direction, door->getId(), reader->getId());
        auto port = std::make_shared<db::ReaderACURelation>();
        port->setNumber(1);
        link(port, reader->getId(), controller->getId());
    }
    link(std::make_shared<db::DoorCurrentStatusRelation>(), status->getId(), door->getId());
    // Each protected door gets a new zone of its own, so no other door becomes protected with it.
    if (protectedZone) {
        auto zone = std::static_pointer_cast<db::AccessZone>(add(db::EntityType::AccessZone));
        zone->setIsProtected(true);
        link(std::make_shared<db::ZoneDoorRelation>(), zone->getId(), door->getId());
    }
    screens.store().persistDataSet(set);
    return {door->getId(), status->getId()};
}

void PinnedDoorsFixture::removeDoor(int doorId)
{
    auto set = std::make_shared<common::DataSet>();
    // The door must be stored, as the result of getById() is used unchecked. A clone goes into the
    // set, not the object the store returned.
    set->addEntities(
        {screens.store().getById(db::EntityType::Door, doorId, common::EntityQueryMethod::Current)->clone()},
        common::DataSet::deletedTag + db::Door::typeName);
    screens.store().persistDataSet(set);
}

// Replaces the profile's doors with these, in this order.
void PinnedDoorsFixture::storeOrder(const QList<int>& doors, const QList<int>& positions, int profile)
{
    const int profileId = profileOr(profile);
    auto set = std::make_shared<common::DataSet>();
    // The current links are read first, as the set must name each one it deletes. A profile
    // without links yields an empty value, and the loop below does nothing.
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        set->addRelations({common::RelationWithKeys(relation, profileId, door->getId())}, common::DataSet::deletedTag);
    // Without positions a door's place in the list is its order; doors {7, 4} with positions {2,
    // 5} store door 7 at 2 and door 4 at 5. Positions, when given, must be at least as many as the
    // doors. The last constructor argument is true for the second door alone.
    for (int i = 0; i < doors.size(); ++i)
        set->addRelations({common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(
                                                        positions.isEmpty() ? i : positions[i], true, i == 1),
                                                    profileId, doors[i])},
                          common::DataSet::createdTag);
    screens.store().persistDataSet(set);
}

QList<int> PinnedDoorsFixture::storedOrder(int profile)
{
    const int profileId = profileOr(profile);
    // A map sorted by the stored order gives the doors their sequence whatever order the store
    // returns them in. It is a multimap so that two doors stored at the same position both stay in
    // the result.
    QMultiMap<int, int> byOrder;
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        byOrder.insert(std::static_pointer_cast<db::DoorsMonitorRelation>(relation)->getOrder(), door->getId());
    return byOrder.values();
}

// The bare position numbers, sorted. They show the gaps and repeats that storedOrder() hides:
// positions 0, 2, 2 there look just like 0, 1, 2.
QList<int> PinnedDoorsFixture::storedPositions(int profile)
{
    const int profileId = profileOr(profile);
    QList<int> positions;
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        positions << std::static_pointer_cast<db::DoorsMonitorRelation>(relation)->getOrder();
    std::sort(positions.begin(), positions.end());
    return positions;
}

int PinnedDoorsFixture::storedLinkCount(int doorId)
{
    // Counts in the test's own profile: 0 when the door is not linked, and more than 1 if it was
    // linked twice.
    return storedOrder().count(doorId);
}

} // namespace pinneddoors
