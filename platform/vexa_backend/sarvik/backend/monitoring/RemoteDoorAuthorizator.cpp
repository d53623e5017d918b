/*
 * Decides whether a caller may open, close or masterlock a door remotely. The three commands share
 * one check, which asks for a general privilege first and for a second one only when the door lies
 * in a protected zone. The zone is found by reading the door and its current zone relations
 * through the entity service, and no answer is kept here between calls.
 */
#include "sarvik/backend/monitoring/RemoteDoorAuthorizator.h"

#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AccessZone.h"

namespace sarvik::backend {

using common::AuthorizationRule;
using common::Privilege;
using common::SpecialPrivilege;

RemoteDoorAuthorizator::RemoteDoorAuthorizator(std::shared_ptr<const common::AuthorizationChecker> checker,
                                               std::shared_ptr<common::IEntityService> entityService)
    : DefaultMonitorAPIServiceAuthorizator(std::move(checker)), _entityService(std::move(entityService))
{
}

bool RemoteDoorAuthorizator::remoteOpen(const common::CallerContext& caller, int doorId, std::optional<int>)
{
    return allowDoorCommand(caller, doorId);
}

bool RemoteDoorAuthorizator::remoteClose(const common::CallerContext& caller, int doorId)
{
    return allowDoorCommand(caller, doorId);
}

bool RemoteDoorAuthorizator::remoteMasterlock(const common::CallerContext& caller, int doorId,
                                              std::optional<db::DoorReaderRelationDirection>, bool)
{
    return allowDoorCommand(caller, doorId);
}

bool RemoteDoorAuthorizator::allowDoorCommand(const common::CallerContext& caller, int doorId) const
{
    const auto full = [](const SpecialPrivilege& privilege) {
        return AuthorizationRule::privilege(Privilege::to(privilege), db::AdminPrivilegeAccessLevel::FullAccess);
    };
    // The order saves work: a caller without RemoteOpen is refused before anything is read about
    // the door, and RemoteOpenProtected never replaces RemoteOpen, it only adds to it.
    return allow(caller, full(SpecialPrivilege::RemoteOpen))
        && (!isInProtectedZone(doorId) || allow(caller, full(SpecialPrivilege::RemoteOpenProtected)));
}

bool RemoteDoorAuthorizator::isInProtectedZone(int doorId) const
{
    const auto door = _entityService->getById(db::EntityType::Door, doorId, common::EntityQueryMethod::Current);
    if (!door)
        return false;
    for (const auto& zone :
         _entityService->getAllRelation(db::HandleType::ZoneDoorRelation_ZonesHandle, door,
                                        common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)) {
        // One protected zone is enough: a door in zones 4 (open) and 9 (protected) counts as
        // protected. Entries that are null or not an AccessZone are passed over.
        const auto accessZone = std::dynamic_pointer_cast<db::AccessZone>(zone.first);
        if (accessZone && accessZone->getIsProtected())
            return true;
    }
    return false;
}

} // namespace sarvik::backend
