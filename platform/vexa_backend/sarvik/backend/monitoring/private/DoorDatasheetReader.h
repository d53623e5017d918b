#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// What one door's datasheet shows, as clones: the door (a deleted one too),
// its readers with their controllers, its zones, its door profiles with
// their assignments and week rules, the interlock, anti-passback,
// masterlock, headcount, multicard and bag-check configurations, the
// first-card users and, when asked, the access privileges of the readers
// and zones with their time profiles, grantors and subjects. No door: an
// empty set.
class DoorDatasheetReader
{
public:
    explicit DoorDatasheetReader(StoreEntityService& store);

    std::shared_ptr<common::DataSet> read(int doorId, bool withPrivileges) const;

private:
    StoreEntityService& store;
};

} // namespace sarvik::backend
