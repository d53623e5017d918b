#include "monitoring/PinnedDoorMenu.h"

#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/ISurveillancePage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/MasterlockConfigGlobal.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QCoreApplication>

#include <algorithm>

namespace sarvik::client {

using common::Privilege;
using common::SpecialPrivilege;
using db::AdminPrivilegeAccessLevel;
using Direction = db::DoorReaderRelationDirection;

namespace {

bool page(const core::IAuthContext& auth, const std::type_info& type, AdminPrivilegeAccessLevel level)
{
    return auth.requirePrivilege(Privilege(std::type_index(type)), level);
}

// The enabled controller masterlocks reached through the door's readers, by
// direction; later readers replace the numbers of earlier ones.
struct Masterlocks
{
    std::optional<int> inwards;
    std::optional<int> outwards;

    explicit Masterlocks(const db::Door& door)
    {
        for (const auto& [reader, relation] : door.getReaders<1>()) {
            const auto config = reader ? reader->getMasterlockConfig() : nullptr;
            if (!config || config->getIsDisabled() || !relation)
                continue;
            if (relation->getDirection() == Direction::In)
                inwards = config->getNumber();
            else if (relation->getDirection() == Direction::Out)
                outwards = config->getNumber();
        }
    }
    bool generic() const { return bool(inwards) != bool(outwards) || (inwards && outwards && *inwards == *outwards); }
};

void addMasterlocks(const db::Door& door, QList<PinnedDoorMenu::Entry>& entries)
{
    using Command = PinnedDoorMenu::Command;
    const Masterlocks locks(door);
    if (locks.generic()) {
        entries << PinnedDoorMenu::Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget",
                                                                     "Activate masterlock"),
                                         Command::MasterlockOn, std::nullopt}
                << PinnedDoorMenu::Entry{
                       QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Deactivate masterlock"),
                       Command::MasterlockOff, std::nullopt};
        return;
    }
    if (locks.inwards && locks.outwards) {
        entries << PinnedDoorMenu::Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget",
                                                                     "Activate masterlock inwards"),
                                         Command::MasterlockOn, Direction::In}
                << PinnedDoorMenu::Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget",
                                                                     "Deactivate masterlock inwards"),
                                         Command::MasterlockOff, Direction::In}
                << PinnedDoorMenu::Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget",
                                                                     "Activate masterlock outwards"),
                                         Command::MasterlockOn, Direction::Out}
                << PinnedDoorMenu::Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget",
                                                                     "Deactivate masterlock outwards"),
                                         Command::MasterlockOff, Direction::Out};
    }
}

// A global masterlock offered at a door, with the door's direction to its zone.
struct GlobalLock
{
    std::shared_ptr<db::MasterlockConfigGlobal> config;
    std::optional<Direction> direction;
};

bool holdsZone(const db::MasterlockConfigGlobal& config, int zoneId)
{
    const auto zones = config.getZones();
    return std::any_of(zones.begin(), zones.end(), [zoneId](const auto& zone) { return zone->getId() == zoneId; });
}

// Whether the door lies in any of the configurations, and the locks to offer.
// A configuration that locks the doors between its zones commands a door
// joining two of them without a direction; one that does not leaves such a
// door alone, as it does a door both ways to its zone.
std::pair<bool, QList<GlobalLock>> globalLocksOf(const db::Door& door, const PinnedDoorMenu::GlobalMasterlocks& configs)
{
    bool inAny = false;
    QList<GlobalLock> locks;
    for (const auto& [zone, relation] : door.getZones<1>()) {
        if (!zone)
            continue;
        for (const auto& config : configs) {
            if (!config || !holdsZone(*config, zone->getId()))
                continue;
            inAny = true;
            std::optional<Direction> direction;
            const auto towards = relation ? relation->getDirection() : db::ZoneDoorRelationDirection::Both;
            if (towards == db::ZoneDoorRelationDirection::Inside)
                direction = Direction::In;
            else if (towards == db::ZoneDoorRelationDirection::Outside)
                direction = Direction::Out;
            if (!config->getLockInternal() && !direction)
                continue;
            auto held = std::find_if(locks.rbegin(), locks.rend(),
                                     [&config](const GlobalLock& lock) { return lock.config == config; });
            if (held == locks.rend())
                locks << GlobalLock{config, direction};
            else if (config->getLockInternal())
                held->direction.reset();
            else
                locks.erase(std::next(held).base());
        }
    }
    return {inAny, locks};
}

void addGlobalMasterlocks(const db::Door& door, const PinnedDoorMenu::GlobalMasterlocks& configs,
                          QList<PinnedDoorMenu::Entry>& entries)
{
    using Command = PinnedDoorMenu::Command;
    const auto [inAny, locks] = globalLocksOf(door, configs);
    if (!inAny)
        return;
    for (const GlobalLock& lock : locks) {
        const QString name = lock.config->getName();
        entries << PinnedDoorMenu::Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget",
                                                                     "Activate masterlock - %1")
                                             .arg(name),
                                         Command::MasterlockOn, lock.direction}
                << PinnedDoorMenu::Entry{
                       QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Deactivate masterlock - %1")
                           .arg(name),
                       Command::MasterlockOff, lock.direction};
    }
}

} // namespace

bool PinnedDoorMenu::mayCommand(const db::Door& door, const core::IAuthContext& auth)
{
    const auto special = [&auth](const SpecialPrivilege& privilege) {
        return auth.requirePrivilege(Privilege::to(privilege), AdminPrivilegeAccessLevel::FullAccess);
    };
    return special(SpecialPrivilege::RemoteOpen)
        && (!inProtectedZone(door) || special(SpecialPrivilege::RemoteOpenProtected));
}

bool PinnedDoorMenu::inProtectedZone(const db::Door& door)
{
    for (const auto& [zone, relation] : door.getZones<1>()) {
        if (zone && zone->getIsProtected())
            return true;
    }
    return false;
}

bool PinnedDoorMenu::mayKeepDoorModes(const core::IAuthContext& auth)
{
    return page(auth, typeid(common::IDoorProfilePage), AdminPrivilegeAccessLevel::FullAccess);
}

bool PinnedDoorMenu::mayViewCameras(const core::IAuthContext& auth)
{
    return page(auth, typeid(common::ICamerasPage), AdminPrivilegeAccessLevel::ReadAccess)
        || page(auth, typeid(common::ISurveillancePage), AdminPrivilegeAccessLevel::ReadAccess)
        || auth.requirePrivilege(Privilege::to(SpecialPrivilege::ViewAnyCameras),
                                 AdminPrivilegeAccessLevel::FullAccess);
}

QList<PinnedDoorMenu::Entry> PinnedDoorMenu::entries(const db::Door& door, const core::IAuthContext& auth,
                                                     const GlobalMasterlocks& globalMasterlocks)
{
    const bool commands = mayCommand(door, auth);
    const bool modes = mayKeepDoorModes(auth);
    const auto status = door.getCurrentStatus();
    // Without a status nothing is known of the door's mode or profile.
    const auto operation =
        status ? std::optional(common::ACUHelper::doorModeToOperation(status->getCurrentMode())) : std::nullopt;
    const bool heldOpen = operation == db::DoorTimelineOperation::Open;
    const bool heldClosed = operation == db::DoorTimelineOperation::Closed;
    const db::DoorKind kind = door.getKind();
    const bool tripod = kind == db::DoorKind::Tripod;
    QList<Entry> entries;
    if (commands && !tripod && (!heldOpen || kind == db::DoorKind::Bistable))
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Remote open"),
                         Command::RemoteOpen, std::nullopt};
    if (commands && kind == db::DoorKind::Bistable)
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Remote close"),
                         Command::RemoteClose, std::nullopt};
    if (commands && tripod)
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Remote turn inwards"),
                         Command::RemoteTurnIn, std::nullopt}
                << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Remote turn outwards"),
                         Command::RemoteTurnOut, std::nullopt};
    if (page(auth, typeid(common::IControllersPage), AdminPrivilegeAccessLevel::ReadAccess)
        || page(auth, typeid(common::IDoorsAndMapsPage), AdminPrivilegeAccessLevel::ReadAccess))
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Door datasheet"),
                         Command::Datasheet, std::nullopt};
    if (modes && !tripod && !heldOpen && door.getInterlockConfigCount() == 0)
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Keep open"),
                         Command::KeepOpen, std::nullopt};
    if (modes && !heldClosed)
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Keep closed"),
                         Command::KeepClosed, std::nullopt};
    if (modes && status && status->getCurrentProfile() != door.getLastSetDoorProfile())
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Use door profile"),
                         Command::UseDoorProfile, std::nullopt};
    if (door.getCameraCount() >= 1 && mayViewCameras(auth))
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "View cameras"),
                         Command::ViewCameras, std::nullopt};
    if (door.getMap() && page(auth, typeid(common::IDoorsAndMapsPage), AdminPrivilegeAccessLevel::ReadAccess))
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Show on map"),
                         Command::ShowOnMap, std::nullopt};
    if (commands) {
        addMasterlocks(door, entries);
        addGlobalMasterlocks(door, globalMasterlocks, entries);
    }
    return entries;
}

std::shared_ptr<qorb::common::AsyncTask> PinnedDoorMenu::request(const Entry& entry, int doorId,
                                                                 common::IMonitorAPIService& service,
                                                                 const common::CallerContext& context)
{
    switch (entry.command) {
    case Command::RemoteOpen:
        return service.remoteOpen(doorId, context, std::nullopt);
    case Command::RemoteClose:
        return service.remoteClose(doorId, context);
    case Command::RemoteTurnIn:
        return service.remoteOpen(doorId, context, 1);
    case Command::RemoteTurnOut:
        return service.remoteOpen(doorId, context, -1);
    case Command::KeepOpen:
        return service.openPermanently(doorId, context);
    case Command::KeepClosed:
        return service.closePermanently(doorId, context);
    case Command::UseDoorProfile:
        return service.useDoorProfile(doorId, context);
    default:
        return nullptr;
    }
}

QString PinnedDoorMenu::withReason(const QString& text, const std::shared_ptr<qorb::common::AsyncTask>& failed)
{
    const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
    return error ? text + QStringLiteral("\n") + error->second : text;
}

} // namespace sarvik::client
