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
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/ISurveillancePage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"

#include <QCoreApplication>

namespace sarvik::client {

using common::Privilege;
using common::SpecialPrivilege;
using db::AdminPrivilegeAccessLevel;
using Direction = db::DoorReaderRelationDirection;

namespace {

bool inProtectedZone(const db::Door& door)
{
    for (const auto& [zone, relation] : door.getZones<1>()) {
        if (zone && zone->getIsProtected())
            return true;
    }
    return false;
}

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

} // namespace

bool PinnedDoorMenu::mayCommand(const db::Door& door, const core::IAuthContext& auth)
{
    const auto special = [&auth](const SpecialPrivilege& privilege) {
        return auth.requirePrivilege(Privilege::to(privilege), AdminPrivilegeAccessLevel::ReadAccess);
    };
    return special(SpecialPrivilege::RemoteOpen)
        && (!inProtectedZone(door) || special(SpecialPrivilege::RemoteOpenProtected));
}

bool PinnedDoorMenu::mayViewCameras(const core::IAuthContext& auth)
{
    return page(auth, typeid(common::ICamerasPage), AdminPrivilegeAccessLevel::ReadAccess)
        || page(auth, typeid(common::ISurveillancePage), AdminPrivilegeAccessLevel::ReadAccess)
        || auth.requirePrivilege(Privilege::to(SpecialPrivilege::ViewAnyCameras),
                                 AdminPrivilegeAccessLevel::FullAccess);
}

QList<PinnedDoorMenu::Entry> PinnedDoorMenu::entries(const db::Door& door, const core::IAuthContext& auth)
{
    const bool commands = mayCommand(door, auth);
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
    if (commands && !tripod && !heldOpen && door.getInterlockConfigCount() == 0)
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Keep open"),
                         Command::KeepOpen, std::nullopt};
    if (commands && !heldClosed)
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Keep closed"),
                         Command::KeepClosed, std::nullopt};
    if (commands && status && status->getCurrentProfile() != door.getLastSetDoorProfile())
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Use door profile"),
                         Command::UseDoorProfile, std::nullopt};
    if (door.getCameraCount() >= 1 && mayViewCameras(auth))
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "View cameras"),
                         Command::ViewCameras, std::nullopt};
    if (door.getMap() && page(auth, typeid(common::IDoorsAndMapsPage), AdminPrivilegeAccessLevel::ReadAccess))
        entries << Entry{QCoreApplication::translate("sarvik::client::PinnedDoorsWidget", "Show on map"),
                         Command::ShowOnMap, std::nullopt};
    if (commands)
        addMasterlocks(door, entries);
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
