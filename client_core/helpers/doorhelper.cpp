#include "helpers/doorhelper.h"

#include "helpers/ClientClock.h"
#include "helpers/DoorKindHelper.h"

#include "entitymanager/EntityManager.h"
#include "session/IAlertsManager.h"
#include "text/HTMLTooltipBuilder.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/TimelineGroup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QInputDialog>
#include <QMenu>

#include <stdexcept>
#include <tuple>

namespace sarvik::client::doorhelper {

namespace {

QString inImageFolder(const QString& file)
{
    return QStringLiteral(":/images/doors/") + file;
}

bool inForce(const db::DoorProfileDoorRelation& relation)
{
    const QDateTime validTo = relation.getValidTo();
    const QDateTime now = ClientClock::now();
    return relation.getValidFrom() < now && (validTo.isNull() || validTo > now);
}

// What the pictures are chosen by. A door without status counts as not
// connected: nothing has been heard from it.
struct LiveState
{
    bool connected = false;
    bool open = false;
    bool relayOpen = false;
    bool locked = false;
    bool alerted = false;
    bool hasSensor = false;
};

constexpr int connectedStatus = 1;
constexpr auto lockedOperation = db::DoorTimelineOperation::Closed;

bool isConnected(const std::shared_ptr<db::DoorStatus>& status)
{
    return status && int(status->getCommunicationStatus()) == connectedStatus;
}

bool sensorOpen(const std::shared_ptr<db::DoorStatus>& status)
{
    return isConnected(status) && status->getSensorStatus();
}

LiveState liveState(core::IAlertsManager* alerts, const db::Door& door, const std::shared_ptr<db::DoorStatus>& status)
{
    LiveState state;
    state.alerted = alerts && alerts->hasAlertsOnDoor(door.getId());
    state.connected = isConnected(status);
    state.open = sensorOpen(status);
    state.relayOpen = state.connected && status->getRelayStatus();
    state.locked = status && common::ACUHelper::doorModeToOperation(status->getCurrentMode()) == lockedOperation;
    state.hasSensor = door.getHasSensor() || door.getHasBuiltInSensor();
    return state;
}

// The family word of the kinds drawn by the common rules; empty for the
// tripod and for unknown kinds.
QString familyOf(db::DoorKind kind)
{
    switch (kind) {
    case db::DoorKind::Door:
    case db::DoorKind::Bistable:
        return QStringLiteral("door");
    case db::DoorKind::Gate:
        return QStringLiteral("gate");
    case db::DoorKind::Barrier:
        return QStringLiteral("barrier");
    default:
        return {};
    }
}

QString tripodPicture(const LiveState& state)
{
    if (!state.connected)
        return QStringLiteral("tripod_error.png");
    if (state.alerted)
        return QStringLiteral("tripod-alert.png");
    if (state.locked)
        return QStringLiteral("tripod-locked.png");
    return QStringLiteral("tripod.png");
}

// Without a sensor a door always shows closed, except in the alert rules.
QString familyPicture(const QString& family, const LiveState& state)
{
    // The door family's locked pictures say "relay-locked", the others "locked".
    const QString locked = family == QLatin1String("door") ? QStringLiteral("relay-locked") : QStringLiteral("locked");
    const auto picture = [&family](const QString& rest) -> QString { return family + rest + QStringLiteral(".png"); };
    if (!state.connected)
        return picture(QStringLiteral("_error"));
    if (state.alerted)
        return picture(state.open ? QStringLiteral("_open-alert") : QStringLiteral("_closed-alert"));
    const QString position = state.hasSensor && state.open ? QStringLiteral("_open-") : QStringLiteral("_closed-");
    if (state.locked && !state.relayOpen)
        return picture(position + locked);
    return picture(position + (state.relayOpen ? QStringLiteral("relay-open") : QStringLiteral("relay-closed")));
}

std::shared_ptr<db::DoorStatus> currentStatusOf(const std::shared_ptr<db::Door>& door)
{
    return door ? door->getCurrentStatus(common::EntityQueryMethod::All) : nullptr;
}

QString localizedProfileName(const QString& name)
{
    return common::Localizer::localize(name, QStringLiteral("Door profiles"));
}

QString tooltipText(const char* text)
{
    return QCoreApplication::translate("DoorHelper", text);
}

QString openOrClosed(bool open)
{
    return open ? tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "open"))
                : tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "closed"));
}

// A mode this program does not know shows as its number.
QString modeDescription(int mode)
{
    try {
        const QString description = db::getDescription(common::ACUHelper::doorModeToOperation(mode));
        return QCoreApplication::translate("Enum: DoorTimelineOperation", description.toUtf8().constData());
    } catch (const std::invalid_argument&) {
        return QString::number(mode);
    }
}

std::shared_ptr<db::ACU> controllerOf(const db::Door& door)
{
    const auto readers = door.getReaders();
    return !readers.isEmpty() && readers.first() ? readers.first()->getAcu() : nullptr;
}

// The tool tip shows a door whose profiles are not loaded as controlled.
std::shared_ptr<db::DoorProfile> currentProfileOrNone(const std::shared_ptr<EntityManager>& manager,
                                                      const std::shared_ptr<db::Door>& door)
{
    try {
        return getCurrentDoorProfile(manager, door, true);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// Stored numbers are unique; of profiles sharing one, the first made.
std::shared_ptr<db::DoorProfile> profileNumbered(const std::shared_ptr<EntityManager>& manager, int number)
{
    const common::Predicate numbered(common::Predicate::Equal, db::DoorProfile::Number, number);
    std::shared_ptr<db::DoorProfile> first;
    for (const auto& profile : manager->getMany<db::DoorProfile>(numbered, common::EntityQueryMethod::Current)) {
        if (!first || profile->getId() < first->getId())
            first = profile;
    }
    return first;
}

std::shared_ptr<db::DoorProfile> controlledProfile(const std::shared_ptr<EntityManager>& manager)
{
    const common::Predicate controlled = common::Predicate(common::Predicate::Equal, db::DoorProfile::IsBuiltIn, true)
        && common::Predicate(common::Predicate::Equal, db::DoorProfile::Number, 2);
    return manager ? std::static_pointer_cast<db::DoorProfile>(
               manager->getOne(db::DoorProfile::type, controlled, common::EntityQueryMethod::All))
                   : nullptr;
}

// A door never sent a profile (number 0) runs the controlled one.
std::shared_ptr<db::DoorProfile> lastSetProfile(const std::shared_ptr<EntityManager>& manager, const db::Door& door)
{
    if (const auto profile = profileNumbered(manager, door.getLastSetDoorProfile()))
        return profile;
    return door.getLastSetDoorProfile() == 0 ? controlledProfile(manager) : nullptr;
}

// Menu order: "Remote close" before "Remote open", then by value.
const QList<QPair<ContextMenuAction, const char*>>& contextMenuEntries()
{
    using A = ContextMenuAction;
    static const QList<QPair<ContextMenuAction, const char*>> entries = {
        {A::RemoteClose, QT_TRANSLATE_NOOP("QObject", "Remote close")},
        {A::RemoteOpen, QT_TRANSLATE_NOOP("QObject", "Remote open")},
        {A::RemoteTurnInwards, QT_TRANSLATE_NOOP("QObject", "Remote turn inwards")},
        {A::RemoteTurnOutwards, QT_TRANSLATE_NOOP("QObject", "Remote turn outwards")},
        {A::ShowOnMap, QT_TRANSLATE_NOOP("QObject", "Show on map")},
        {A::ShowDatasheet, QT_TRANSLATE_NOOP("QObject", "Door datasheet")},
        {A::RenameDoor, QT_TRANSLATE_NOOP("QObject", "Rename door")},
        {A::ActivateMasterlock, QT_TRANSLATE_NOOP("QObject", "Activate masterlock")},
        {A::DeactivateMasterlock, QT_TRANSLATE_NOOP("QObject", "Deactivate masterlock")},
        {A::ActivateMasterlockInwards, QT_TRANSLATE_NOOP("QObject", "Activate masterlock inwards")},
        {A::ActivateMasterlockOutwards, QT_TRANSLATE_NOOP("QObject", "Activate masterlock outwards")},
        {A::DeactivateMasterlockInwards, QT_TRANSLATE_NOOP("QObject", "Deactivate masterlock inwards")},
        {A::DeactivateMasterlockOutwards, QT_TRANSLATE_NOOP("QObject", "Deactivate masterlock outwards")},
        {A::RemoteBlockInReader, QT_TRANSLATE_NOOP("QObject", "Remote block In reader")},
        {A::RemoteBlockOutReader, QT_TRANSLATE_NOOP("QObject", "Remote block Out reader")},
        {A::RemoteUnblockInReader, QT_TRANSLATE_NOOP("QObject", "Remote unblock In reader")},
        {A::RemoteUnblockOutReader, QT_TRANSLATE_NOOP("QObject", "Remote unblock Out reader")},
        {A::ReleaseRandomCheckingInReader, QT_TRANSLATE_NOOP("QObject", "Release random checking on In reader")},
        {A::ReleaseRandomCheckingOutReader, QT_TRANSLATE_NOOP("QObject", "Release random checking on Out reader")},
        {A::ClosePermanently, QT_TRANSLATE_NOOP("QObject", "Close permanently")},
        {A::OpenPermanently, QT_TRANSLATE_NOOP("QObject", "Open permanently")},
        {A::UseDoorProfile, QT_TRANSLATE_NOOP("QObject", "Use door profile")},
        {A::DismissAlerts, QT_TRANSLATE_NOOP("QObject", "Dismiss alerts")},
    };
    return entries;
}

} // namespace

QMap<ContextMenuAction, QPair<QAction*, bool>> createContextMenuActions(QMenu& menu)
{
    QMap<ContextMenuAction, QPair<QAction*, bool>> actions;
    for (const auto& [action, text] : contextMenuEntries())
        actions.insert(action, {menu.addAction(QObject::tr(text)), true});
    return actions;
}

QList<db::DoorKind> getAvailableKindsForDoor(const std::shared_ptr<db::Door>&, bool tripodAllowed)
{
    QList<db::DoorKind> kinds = DoorKindHelper::getAllDoorKindValues();
    if (!tripodAllowed)
        kinds.removeAll(db::DoorKind::Tripod);
    return kinds;
}

std::pair<std::shared_ptr<db::DoorProfile>, std::shared_ptr<db::DoorProfileDoorRelation>>
getCurrentDoorProfileAndRelation(const std::shared_ptr<db::Door>& door)
{
    std::pair<std::shared_ptr<db::DoorProfile>, std::shared_ptr<db::DoorProfileDoorRelation>> current;
    if (!door)
        return current;
    for (const auto& assignment : door->getDoorProfiles<1>()) {
        if (assignment.second && inForce(*assignment.second))
            current = assignment;
    }
    // A copy: the caller must not change the stored assignment through it.
    if (current.second)
        current.second = std::make_shared<db::DoorProfileDoorRelation>(*current.second);
    return current;
}

std::shared_ptr<db::DoorProfile> getCurrentDoorProfile(const std::shared_ptr<EntityManager>& manager,
                                                       const std::shared_ptr<db::Door>& door, bool fallback)
{
    if (auto profile = getCurrentDoorProfileAndRelation(door).first)
        return profile;
    if (!fallback)
        return nullptr;
    auto profile = controlledProfile(manager);
    if (!profile)
        throw std::runtime_error("Missing controlled profile on the current entity manager");
    return profile;
}

std::shared_ptr<db::DoorProfile> getKeptDoorProfile(const std::shared_ptr<EntityManager>& manager,
                                                    const std::shared_ptr<db::Door>& door)
{
    const auto status = currentStatusOf(door);
    if (!manager || !status || status->getCurrentProfile() == door->getLastSetDoorProfile())
        return nullptr;
    return profileNumbered(manager, status->getCurrentProfile());
}

bool needDoorProfileManagers(const std::shared_ptr<db::Door>& door)
{
    if (!door)
        return false;
    for (const auto& profile : door->getDoorProfiles()) {
        for (const auto& group : profile->getTimelineGroups(common::EntityQueryMethod::All)) {
            for (const auto& timeline : group->getTimelines()) {
                // Other kinds of timeline carry no door operation.
                const auto doorTimeline = std::dynamic_pointer_cast<db::DoorTimeline>(timeline);
                if (!doorTimeline)
                    continue;
                const auto operation = doorTimeline->getOperation();
                const int value = int(operation);
                if ((value >= 3 && value <= 5) || common::ACUHelper::isFirstCardOperation(operation))
                    return true;
            }
        }
    }
    return false;
}

QString getDoorImageResource(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door,
                             const std::shared_ptr<db::DoorStatus>& status)
{
    const QString error = inImageFolder(QStringLiteral("door_error.png"));
    if (!door)
        return error;
    const db::DoorKind kind = door->getKind();
    const QString family = familyOf(kind);
    if (family.isEmpty() && kind != db::DoorKind::Tripod)
        return error;
    const LiveState state = liveState(alerts, *door, status);
    return inImageFolder(kind == db::DoorKind::Tripod ? tripodPicture(state) : familyPicture(family, state));
}

QString getDoorImageResource(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door)
{
    return getDoorImageResource(alerts, door, currentStatusOf(door));
}

QImage getDoorImage(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door,
                    const std::shared_ptr<db::DoorStatus>& status)
{
    return QImage(getDoorImageResource(alerts, door, status));
}

QImage getDoorImage(core::IAlertsManager* alerts, const std::shared_ptr<db::Door>& door)
{
    return getDoorImage(alerts, door, currentStatusOf(door));
}

QString getDoorImageMask(const std::shared_ptr<db::Door>& door, const std::shared_ptr<db::DoorStatus>& status)
{
    if (!door)
        return {};
    if (door->getKind() == db::DoorKind::Tripod)
        return inImageFolder(QStringLiteral("tripod_mask.png"));
    const QString family = familyOf(door->getKind());
    if (family.isEmpty())
        return {};
    const QString state = sensorOpen(status) ? QStringLiteral("_open") : QStringLiteral("_closed");
    return inImageFolder(family + state + QStringLiteral("_mask.png"));
}

QImage getDoorMask(const std::shared_ptr<db::Door>& door, const std::shared_ptr<db::DoorStatus>& status)
{
    const QString path = getDoorImageMask(door, status);
    return path.isEmpty() ? QImage() : QImage(path);
}

QString getIconForDoorKind(db::DoorKind kind)
{
    switch (kind) {
    case db::DoorKind::Door:
        return QStringLiteral("door");
    case db::DoorKind::Bistable:
        return QStringLiteral("bistable");
    case db::DoorKind::Gate:
        return QStringLiteral("gate");
    case db::DoorKind::Tripod:
        return QStringLiteral("tripod");
    case db::DoorKind::Barrier:
        return QStringLiteral("barrier");
    default:
        return {};
    }
}

QString getDoorName(const std::shared_ptr<db::Door>& door)
{
    return door ? common::Localizer::localize(door->getName(), QStringLiteral("Door name")) : QString();
}

DoorCameras getDoorCameras(const std::shared_ptr<db::Door>& door)
{
    DoorCameras sides;
    for (const auto& [camera, relation] : door->getCameras<1>()) {
        if (!camera || !relation)
            continue;
        if (relation->getDirection() == db::DoorCameraRelationDirection::Outside) {
            sides.outsideAddress = camera->getRtspUrl();
            sides.outsideName = camera->getName();
        } else if (relation->getDirection() == db::DoorCameraRelationDirection::Inside) {
            sides.insideAddress = camera->getRtspUrl();
            sides.insideName = camera->getName();
        }
    }
    return sides;
}

QString getDoorTooltip(const std::shared_ptr<EntityManager>& manager, const std::shared_ptr<db::Door>& given)
{
    Q_ASSERT(manager);
    if (!given)
        return {};
    // A door the manager does not hold is shown as it was given.
    auto door = manager->getById<db::Door>(given->getId(), common::EntityQueryMethod::Current);
    if (!door)
        door = given;
    const auto acu = controllerOf(*door);
    const auto status = currentStatusOf(door);
    // A door kept open or closed tells the profile that keeps it.
    auto current = getKeptDoorProfile(manager, door);
    if (!current)
        current = currentProfileOrNone(manager, door);
    const auto lastSet = lastSetProfile(manager, *door);
    const bool replaced = current && lastSet && current->getId() != lastSet->getId();
    const bool sensorShown = status && door->getHasSensor();

    return HTMLTooltipBuilder::initBuilder(HTMLTooltipBuilder::PreParagraph)
        .b()
        .add(getDoorName(door))
        ._b()
        .br()
        .add(tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "ACU: ")), !acu)
        .add(acu ? acu->getName() : QString(), !acu)
        .br(!acu)
        .add(tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "Profile: ")))
        .add(localizedProfileName(lastSet ? lastSet->getName() : QStringLiteral("([Controlled])")))
        .i()
        .add(tooltipText(QT_TRANSLATE_NOOP("DoorHelper", " (Replaced with: ")), !replaced)
        .add(replaced ? localizedProfileName(current->getName()) : QString(), !replaced)
        .add(QStringLiteral(")"), !replaced)
        ._i()
        // Nothing is known of a door without status: no status lines.
        .br(!status)
        .add(tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "Relay: ")), !status)
        .add(status ? openOrClosed(status->getRelayStatus()) : QString(), !status)
        .br(!status)
        .add(tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "Sensor: ")), !sensorShown)
        .add(sensorShown ? openOrClosed(status->getSensorStatus()) : QString(), !sensorShown)
        .br(!sensorShown)
        .add(tooltipText(QT_TRANSLATE_NOOP("DoorHelper", "Current mode: ")), !status)
        .add(status ? modeDescription(status->getCurrentMode()) : QString(), !status)
        .toString();
}

} // namespace sarvik::client::doorhelper
