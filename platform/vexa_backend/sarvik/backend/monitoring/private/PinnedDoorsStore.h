#pragma once

#include "sarvik/common/dto/DoorStatusData.h"

#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The pinned door tiles' data: the doors with what their tiles and menus
// show, the worktime terminals, the doors' live statuses, and the order of a
// monitor profile's doors.
class PinnedDoorsStore
{
public:
    explicit PinnedDoorsStore(std::shared_ptr<StoreEntityService> store);

    // The current doors (of a profile that is not built in, only its own)
    // with their monitor profiles, statuses, zones, door profiles (their own,
    // the one last sent and the built-in ones), readers (their controllers
    // and masterlocks), cameras, maps and interlock areas, and the terminals
    // with their cameras; controllers and
    // terminals without their password hashes. Throws
    // APIException(ResourceNotAvailable) for a profile that does not exist.
    std::shared_ptr<common::DataSet> read(std::optional<int> monitorProfileId) const;
    // The doors of the ids that exist, each with its current status.
    QList<common::DoorStatusData> statuses(const QList<int>& doorIds) const;
    // Only links of doors to monitor profiles. Each door named takes the
    // link the set creates for it in place of whatever link to that profile
    // is stored, so that the later of two saves holds; a door the set only
    // unlinks leaves the profile. One save at a time, across workstations.
    void saveOrder(const std::shared_ptr<common::DataSet>& changes);

private:
    QList<int> doorsShown(std::optional<int> monitorProfileId) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
