#pragma once

#include "sarvik/common/DefaultMonitorAPIServiceAuthorizator.h"

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::backend {

// The monitor service's rules with the backend's rule for remote door
// commands: RemoteOpen at full access, and for a door in a protected zone
// RemoteOpenProtected at full access as well.
class RemoteDoorAuthorizator : public common::DefaultMonitorAPIServiceAuthorizator
{
public:
    RemoteDoorAuthorizator(std::shared_ptr<const common::AuthorizationChecker> checker,
                           std::shared_ptr<common::IEntityService> entityService);

    bool remoteOpen(const common::CallerContext& caller, int doorId, std::optional<int> turnDirection) override;
    bool remoteClose(const common::CallerContext& caller, int doorId) override;
    bool remoteMasterlock(const common::CallerContext& caller, int doorId,
                          std::optional<db::DoorReaderRelationDirection> readerDirection, bool activate) override;

private:
    bool allowDoorCommand(const common::CallerContext& caller, int doorId) const;
    bool isInProtectedZone(int doorId) const;

    std::shared_ptr<common::IEntityService> _entityService;
};

} // namespace sarvik::backend
